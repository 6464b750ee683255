// rw6810pn-cli press: sends keys to a cell as the grid would and shows what
// each key opened and the cell's text at the end; a clone file given with
// --file is written back when its image changed.
#include "CellCommands.h"
#include "CellSession.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"

#include "sheet/cmcCellCapsule.h"
#include "text/TerminalText.h"

#include <climits>
#include <cstdio>
#include <string>

namespace cli {

namespace {

int KeyCommand(const std::string& key) {
    if (key == "space")
        return ' ';
    if (key == "backspace")
        return 8;
    if (key == "enter")
        return kCmdEnter;
    if (key == "f2")
        return FunctionKeyCommand(2);
    if (key.size() == 1 && key[0] > ' ' && key[0] < 127)
        return static_cast<unsigned char>(key[0]);
    throw UsageError{"unknown key '" + key +
                     "' (use a character, space, backspace, enter, f2 or .)"};
}

} // namespace

int RunPress(int argc, char** argv) {
    constexpr const char* kUsage = "press CATEGORY INDEX KEY... [--file FILE.qcf] [--copy 8|10] "
                                   "[--destination N] [--options marine,narrow,expand,highpower]";
    try {
        const CellArgs args = ParseCellArgs(argc, argv, 1, INT_MAX);
        std::vector<int> commands;
        for (const std::string& key : args.rest)
            commands.push_back(KeyCommand(key));
        CellSession session(args);
        if (!session.OpenDocument())
            return kExitDataError;
        for (const int command : commands) {
            const CellSession::Outcome outcome = session.Send(command);
            if (outcome.jumped)
                std::printf("jump: %s\n", session.CellName().c_str());
            if (outcome.answer == kDispatchOpenEditor)
                std::printf("editor: %s\n", TerminalText(outcome.editorText).c_str());
            if (const std::optional<std::string> list = session.OpenedListText())
                std::printf("list: %s\n", TerminalText(*list).c_str());
        }
        if (!session.SaveDocument())
            return kExitDataError;
        std::printf("%s\n", TerminalText(session.DrawnText()).c_str());
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("press", error, kUsage);
    }
}

} // namespace cli
