// What the commands that work on a document share: the process-wide objects
// (with settings that are never stored) and the main controller with a
// headless view, holding the document read from a clone file or made from
// the default image of the destination.
#pragma once

#include "FileCommandArgs.h"

#include "app/HeadlessMainView.h"
#include "app/indMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class AppObjectsScope;
class cmcLoadFile;

namespace cli {

class DocumentSession {
public:
    DocumentSession();
    ~DocumentSession();
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // Reads the clone file (with its own destination unless "--destination"
    // is given, which then wins and fits the image to it) or, with an empty
    // path, takes the default image of the destination. Returns false when
    // the file could not be read; its message has been printed.
    bool Open(const std::string& path, const FileCommandArgs& args);
    // The same for the file of "--file", if any.
    bool Open(const FileCommandArgs& args);

    // The controller holding the document; valid after Open.
    indMain& Host();
    HeadlessMainView& View() { return view_; }

    // Writes a changed document back to the file it was read from
    // (atomically: a failed write keeps the old file). Without a file, or
    // with nothing changed, nothing is written. Returns false when the write
    // failed; its message has been printed.
    bool SaveChanges();
    // Writes the document to the path; false when that failed (printed).
    bool SaveAs(const std::string& path);

    // The document's sheets that the sheet checks mark.
    std::vector<SheetMark> CheckMarks();
    // Points the loader at the document's image and radio, at the sheet on
    // its page and at the separators.
    void AimLoadFile(cmcLoadFile& file, int sheet, const CsvSeparators& separators);

private:
    std::unique_ptr<QCoreApplication> application_; // the timers of the event manager
    QTemporaryDir lockFolder_;
    std::unique_ptr<AppObjectsScope> objects_;
    std::string path_;
    HeadlessMainView view_;
    bool attached_ = false;
};

} // namespace cli
