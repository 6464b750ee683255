// What the commands that work on a document share: the process-wide objects
// (with settings that are never stored) and the document itself, read from
// the clone file of "--file" or made from the default image of the
// destination, with a catalogue host editing a copy of its image.
#pragma once

#include "FileCommandArgs.h"

#include "files/CloneDocument.h"
#include "radio/catalogue/StandaloneCatalogueHost.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

class AppObjectsScope;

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

    // The catalogue host working on the document's image; valid after Open.
    StandaloneCatalogueHost& Host() { return *host_; }

    // Writes the host's image back to the file of "--file" (atomically: a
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
    std::unique_ptr<StandaloneCatalogueHost> host_;
};

} // namespace cli
