// rw6810pn-cli press: sends keys to a cell as the grid and its in-place
// editor would, and prints the cell's text at the end as get does; with
// --verbose, what each key opened is traced on standard error. Once a key
// has opened the editor, character keys edit its text at the caret,
// backspace deletes, enter commits the text as text entry and escape closes
// the editor without committing. A clone file given with --file is
// written back when its image changed.
#include "CellCommands.h"
#include "CellResult.h"
#include "CellSession.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"

#include "sheet/cmcCellCapsule.h"
#include "text/TerminalText.h"

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace cli {

namespace {

constexpr int kKeyBackspace = 8;
// Escape reaches no cell: the grid only closes its editor with it.
constexpr int kKeyEscape = 27;

int KeyCommand(const std::string& key) {
    if (key == "space")
        return ' ';
    if (key == "backspace")
        return kKeyBackspace;
    if (key == "enter")
        return kCmdEnter;
    if (key == "escape")
        return kKeyEscape;
    if (key == "f2")
        return FunctionKeyCommand(2);
    if (key.size() == 1 && key[0] > ' ' && key[0] < 127)
        return static_cast<unsigned char>(key[0]);
    throw UsageError{"unknown key '" + key +
                     "' (use a character, space, backspace, enter, escape, f2 or .)"};
}

// The trace of --verbose: what a key opened, or the editor's text after it.
class KeyTrace {
public:
    explicit KeyTrace(bool on) : on_(on) {}
    void Line(const char* what, const std::string& cp932) const {
        if (on_)
            std::fprintf(stderr, "%s: %s\n", what, TerminalText(cp932).c_str());
    }

private:
    bool on_;
};

// A key while the editor is open; F2 does nothing there.
void EditorKey(CellEditor& editor, int command) {
    if (command == kKeyBackspace)
        editor.Backspace();
    else if (command < 128)
        editor.Type(std::string(1, static_cast<char>(command)));
}

} // namespace

int RunPress(int argc, char** argv) {
    constexpr const char* kUsage =
        "press CATEGORY INDEX KEY... [--file FILE.qcf] [--verbose] [--copy 8|10]\n"
        "       [--destination N] [--options marine,narrow,expand,highpower]\n"
        "  prints the cell's text at the end as get does; --verbose traces on standard\n"
        "  error what each key opened (\"jump:\", \"editor:\", \"list:\")";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage,
                                {R"(press CL_Mch_Name 0 f2 backspace A enter --file mine.qcf)"});
    try {
        const CellArgs args = ParseCellArgs(argc, argv, 1, INT_MAX, {"--verbose"});
        const KeyTrace trace(args.document.Has("--verbose"));
        std::vector<int> commands;
        for (const std::string& key : args.rest)
            commands.push_back(KeyCommand(key));
        CellSession session(args);
        if (!session.OpenDocument())
            return kExitDataError;
        std::optional<CellEditor> editor;
        for (const int command : commands) {
            if (editor && command != kCmdEnter && command != kKeyEscape) {
                EditorKey(*editor, command);
                trace.Line("editor", editor->Text());
                continue;
            }
            if (command == kKeyEscape) {
                editor.reset();
                continue;
            }
            CellSession::Outcome outcome;
            if (editor) {
                const std::string text = editor->Text();
                editor.reset();
                outcome = session.Send(0, text);
            } else {
                outcome = session.Send(command);
            }
            if (outcome.jumped)
                trace.Line("jump", session.CellName());
            if (outcome.answer == kDispatchOpenEditor) {
                trace.Line("editor", outcome.editorText);
                editor = CellSession::EditorOf(outcome);
            }
            if (const std::optional<std::string> list = session.OpenedListText())
                trace.Line("list", *list);
        }
        if (!session.SaveDocument())
            return kExitDataError;
        PrintCellResult(session, CellTextForm::kValue, false);
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("press", error, kUsage);
    }
}

} // namespace cli
