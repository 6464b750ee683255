// rw6810pn-cli set: does what typing a text into a cell and pressing Enter
// does in a sheet. A cell that opens the in-place editor takes the text as
// its editor's new text; a list cell with a typed rule (tone and DTCS cells:
// a typed digit opens the editor) takes it through that rule; any other list
// cell takes the item with exactly that text. What the cell did not take as
// typed (a snapped or clamped number, a cut name, a text it ignored) is said
// on standard error, and with --strict nothing is saved (status 1). A clone
// file given with --file is written back when its image changed. It prints
// the cell's new text as get does (--raw: exactly as drawn).
#include "CellCommands.h"
#include "CellResult.h"
#include "CellSession.h"
#include "CellValueText.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "SheetNames.h"

#include "sheet/cmcCellCapsule.h"
#include "text/TerminalText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace cli {

namespace {

// A character key that may open the editor with itself typed (not space or
// backspace, which step a list cell's value, and not Enter).
bool IsTypedKey(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > ' ' && code < 127;
}

// Types the text into the cell as a user does on a list cell: its first
// character as a key, the rest into the editor that key opened, then commits.
// False, with nothing changed, when the first key opens no editor.
bool TypeIntoListCell(CellSession& session, const std::string& text) {
    if (text.empty() || !IsTypedKey(text[0]))
        return false;
    const CellSession::Outcome typed = session.Send(static_cast<unsigned char>(text[0]));
    if (typed.answer != kDispatchOpenEditor)
        return false;
    CellEditor editor = CellSession::EditorOf(typed);
    editor.Type(std::string_view(text).substr(1));
    session.Send(0, editor.Text());
    return true;
}

std::optional<double> WholeNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0')
        return std::nullopt;
    return value;
}

// Whether the cell shows what was typed: the same text in any letter case,
// or the same number in another format ("146.52" as "146.520000", "25" as
// "025").
bool TakenAsGiven(const std::string& typed, const std::string& shown) {
    const std::string a = Trimmed(typed);
    const std::string b = Trimmed(shown);
    if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) ==
                   std::toupper(static_cast<unsigned char>(y));
        }))
        return true;
    const std::optional<double> x = WholeNumber(a);
    const std::optional<double> y = WholeNumber(b);
    return x && y && std::fabs(*x - *y) < 1e-9;
}

} // namespace

int RunSet(int argc, char** argv) {
    constexpr const char* kUsage = "set CATEGORY INDEX TEXT [--file FILE.qcf] [--strict] [--raw]\n"
                                   "       [--copy 8|10] [--destination N] "
                                   "[--options marine,narrow,expand,highpower]\n"
                                   "  prints the cell's new text as get does (--raw: exactly as "
                                   "the sheet draws it)";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(set CL_Mch_Freq 0 146.52 --file mine.qcf)",
                                         R"(set CL_Mch_TONE_Freq 0 88 --file mine.qcf)"});
    try {
        const CellArgs args = ParseCellArgs(argc, argv, 1, 1, {"--strict", "--raw"});
        CellSession session(args);
        if (!session.OpenDocument())
            return kExitDataError;
        const std::string name = session.CellName();
        const std::string before = session.CellText();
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
        if (const std::optional<HeadlessMainView::OpenedList> list = session.View().openedList) {
            if (!TypeIntoListCell(session, text)) {
                session.View().openedList = list;
                const std::optional<int> value = session.OpenedListValue(text);
                if (!value) {
                    std::fprintf(stderr, "rw6810pn-cli set: %s has no item '%s'; its items: %s\n",
                                 name.c_str(), EscapeControls(args.rest[0]).c_str(),
                                 TerminalText(session.OpenedListItems()).c_str());
                    return kExitDataError;
                }
                session.Choose(*value);
            }
        } else if (opened.answer == kDispatchOpenEditor) {
            CellEditor editor = CellSession::EditorOf(opened);
            editor.SelectAll();
            editor.Type(text);
            session.Send(0, editor.Text());
        } else {
            std::fprintf(stderr, "rw6810pn-cli set: %s takes no input\n", name.c_str());
            return kExitDataError;
        }
        // What the cell did not take as given is said; --strict refuses it.
        const std::string after = session.CellText();
        if (!TakenAsGiven(text, after)) {
            const std::string typed = EscapeControls(args.rest[0]);
            const std::string shown = TerminalText(CellValueText(session.Category(), after));
            std::fprintf(stderr, "rw6810pn-cli set: %s %s '%s' for '%s'\n", name.c_str(),
                         after == before ? "keeps" : "stores", shown.c_str(), typed.c_str());
            if (args.document.Has("--strict")) {
                std::fprintf(stderr, "rw6810pn-cli set: nothing saved (--strict)\n");
                return kExitDataError;
            }
        }
        if (!session.SaveDocument())
            return kExitDataError;
        PrintCellResult(
            session, args.document.Has("--raw") ? CellTextForm::kRaw : CellTextForm::kValue, false);
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("set", error, kUsage);
    }
}

} // namespace cli
