// What the cell commands share: their arguments, the document the catalogue
// works on (a clone file or a default image), the cell named on the command
// line, and running a command on it as a sheet does (following jumps and
// repeated commands).
#pragma once

#include "CellEditor.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"

#include "app/indMain.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// "CATEGORY INDEX [more ...] [--file FILE.qcf] [--copy 8|10] [--destination N]
// [--options ...]".
struct CellArgs {
    std::string category;
    int index = 0;
    std::vector<std::string> rest; // TEXT for set, the keys for press
    std::optional<int> copy;       // 8 or 10
    FileCommandArgs document;      // --file, --destination, --options, flags
};

// Reads the arguments after the command name, with the command's own flags
// (kept in document); throws UsageError.
CellArgs ParseCellArgs(int argc, char** argv, std::size_t minRest, std::size_t maxRest,
                       const std::vector<std::string>& flags);

// One run of a cell command: the document and the cell.
class CellSession {
public:
    // Throws UsageError for an unknown category or an index outside its rows.
    explicit CellSession(const CellArgs& args);
    CellSession(const CellSession&) = delete;
    CellSession& operator=(const CellSession&) = delete;

    // Reads the document; false when its file could not be read (the
    // message has been printed). Comes before any command on the cell.
    bool OpenDocument();
    // Writes a changed image back to the document's file; false when that
    // failed (the message has been printed).
    bool SaveDocument() { return document_.SaveChanges(); }

    // What one command on the cell answered.
    struct Outcome {
        int answer = 0; // the dispatcher's answer
        // With answer 2: the editor's text, caret or selection, and limit.
        std::string editorText;
        int selStart = 0;
        int selLength = 0;
        int maxLength = 0;
        bool jumped = false; // the cell moved (a new channel starts at its frequency)
    };
    // Sends the command (or, with a text, the text entry) to the cell as a
    // sheet does: a jump moves to the target cell and a repeated command runs
    // there.
    Outcome Send(int command, const std::optional<std::string>& text = std::nullopt);
    // The editor an outcome with answer 2 opened.
    static CellEditor EditorOf(const Outcome& outcome);
    // Chooses the item of the given value in the cell's selection list.
    void Choose(int value);

    // The cell's text exactly as drawn, without its mark.
    std::string CellText();
    // The cell as the sheet draws it: its text exactly as drawn and its marks.
    struct Drawn {
        std::string text;
        bool warning = false;
        bool error = false;
    };
    Drawn Draw();
    // The cell's category and index, where a jump may have moved them.
    int Category() const { return cell_.category; }
    int Index() const { return cell_.index; }
    // The selection list the last command opened, as it would show:
    // its items in reading order, the current one marked with "*".
    std::optional<std::string> OpenedListText();
    // The value of the opened list's item with the text; nothing if none.
    std::optional<int> OpenedListValue(const std::string& text);
    std::string OpenedListItems();

    std::string CellName() const;
    indMain& Host() { return document_.Host(); }
    HeadlessMainView& View() { return document_.View(); }

private:
    cmcCellCapsule NewRequest();
    cmcCellCapsule Drawing();

    DocumentSession document_;
    FileCommandArgs documentArgs_;
    indMain* host_ = nullptr;
    cmcCellObj cell_;
    std::string argumentText_;
};

} // namespace cli
