// What the commands that work on a document share: the process-wide objects
// (with settings that are never stored) and the main controller with a
// headless view, holding the document read from the clone file of "--file"
// or made from the default image of the destination.
#pragma once

#include "FileCommandArgs.h"

#include "app/HeadlessMainView.h"
#include "files/CloneDocument.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

class AppObjectsScope;
class indMain;

namespace cli {

class DocumentSession {
public:
    DocumentSession();
    ~DocumentSession();
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // Reads "--file" (the file's destination unless "--destination" is
    // given) or, without it, takes the default image of the destination.
    // Returns false when the file could not be read; its message has been
    // printed.
    bool Open(const FileCommandArgs& args);

    // The controller holding the document; valid after Open.
    indMain& Host();
    HeadlessMainView& View() { return view_; }

    // Writes the controller's image back to the file of "--file" (atomically: a
    // failed write keeps the old file) when it differs from the image read.
    // Without a file, or with nothing changed, nothing is written. Returns
    // false when the write failed; its message has been printed.
    bool SaveChanges();

private:
    std::unique_ptr<QCoreApplication> application_; // the timers of the event manager
    QTemporaryDir lockFolder_;
    std::unique_ptr<AppObjectsScope> objects_;
    CloneDocument document_;
    std::string path_;
    HeadlessMainView view_;
    bool attached_ = false;
};

} // namespace cli
