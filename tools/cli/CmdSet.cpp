// rw6810pn-cli set: commits a text into a cell as the in-place editor would,
// or chooses the item with that text from the cell's selection list; a clone
// file given with --file is written back when its image changed.
#include "CellCommands.h"
#include "CellSession.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"

#include "sheet/cmcCellCapsule.h"
#include "text/TerminalText.h"

#include <cstdio>

namespace cli {

int RunSet(int argc, char** argv) {
    constexpr const char* kUsage = "set CATEGORY INDEX TEXT [--file FILE.qcf] [--copy 8|10] "
                                   "[--destination N] [--options marine,narrow,expand,highpower]";
    try {
        const CellArgs args = ParseCellArgs(argc, argv, 1, 1);
        CellSession session(args);
        if (!session.OpenDocument())
            return kExitDataError;
        const std::string name = session.CellName();
        const CellSession::Outcome opened = session.Send(kCmdEnter);
        if (opened.jumped) {
            std::fprintf(stderr,
                         "rw6810pn-cli set: %s is empty; a new channel starts with its "
                         "frequency (%s)\n",
                         name.c_str(), session.CellName().c_str());
            return kExitDataError;
        }
        // Typed in the terminal's encoding; the cell takes the program's.
        const std::string text = TypedText(args.rest[0]);
        if (session.View().openedList) {
            const std::optional<int> value = session.OpenedListValue(text);
            if (!value) {
                std::fprintf(stderr, "rw6810pn-cli set: %s has no item '%s'; its items: %s\n",
                             name.c_str(), EscapeControls(args.rest[0]).c_str(),
                             TerminalText(session.OpenedListItems()).c_str());
                return kExitDataError;
            }
            session.Choose(*value);
        } else if (opened.answer == kDispatchOpenEditor) {
            session.Send(0, text);
        } else {
            std::fprintf(stderr, "rw6810pn-cli set: %s takes no input\n", name.c_str());
            return kExitDataError;
        }
        if (!session.SaveDocument())
            return kExitDataError;
        std::printf("%s\n", TerminalText(session.DrawnText()).c_str());
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("set", error, kUsage);
    }
}

} // namespace cli
