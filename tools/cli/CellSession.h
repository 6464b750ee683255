// What the cell commands share: their arguments, the process-wide objects
// without the user's settings, the document the catalogue works on, the cell
// named on the command line, and running a command on it as a sheet does
// (following jumps and repeated commands).
#pragma once

#include "radio/StandaloneCatalogueHost.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppObjectsScope;

namespace cli {

// "CATEGORY INDEX [more ...] [--copy 8|10] [--destination N] [--options ...]".
struct CellArgs {
    std::string category;
    int index = 0;
    std::vector<std::string> rest; // TEXT for set, the keys for press
    std::optional<int> copy;       // 8 or 10
    int destination = 0;
    DestinationFlags flags;
};

// Reads the arguments after the command name; throws UsageError.
CellArgs ParseCellArgs(int argc, char** argv, std::size_t minRest, std::size_t maxRest);

// One run of a cell command: the process-wide objects (with settings that are
// neither read from nor written to the user's store), the document and the
// cell.
class CellSession {
public:
    // Throws UsageError for an unknown category or an index outside its rows.
    explicit CellSession(const CellArgs& args);
    ~CellSession();
    CellSession(const CellSession&) = delete;
    CellSession& operator=(const CellSession&) = delete;

    // What one command on the cell answered.
    struct Outcome {
        int answer = 0;         // the dispatcher's answer
        std::string editorText; // with answer 2: the editor's text
        bool jumped = false;    // the cell moved (a new channel starts at its frequency)
    };
    // Sends the command (or, with a text, the text entry) to the cell as a
    // sheet does: a jump moves to the target cell and a repeated command runs
    // there.
    Outcome Send(int command, const std::optional<std::string>& text = std::nullopt);
    // Chooses the item of the given value in the cell's selection list.
    void Choose(int value);

    // The cell's text as drawn, with " [W]" or " [E]" for its mark.
    std::string DrawnText();
    // The selection list the last command opened, as it would show:
    // its items in reading order, the current one marked with "*".
    std::optional<std::string> OpenedListText();
    // The value of the opened list's item with the text; nothing if none.
    std::optional<int> OpenedListValue(const std::string& text);
    std::string OpenedListItems();

    std::string CellName() const;
    StandaloneCatalogueHost& Host() { return *host_; }

private:
    cmcCellCapsule NewRequest();

    std::unique_ptr<QCoreApplication> application_; // the timers of the event manager
    QTemporaryDir lockFolder_;
    std::unique_ptr<AppObjectsScope> objects_;
    std::unique_ptr<StandaloneCatalogueHost> host_;
    cmcCellObj cell_;
    std::string argumentText_;
};

// Prints the usage error of a cell command and returns status 2.
int ReportCellUsage(const char* command, const std::string& text, const char* usage);

} // namespace cli
