// The document's clone files: the settings with which the document saves and
// opens them (the radio's identity, the range from 0 to the identity's last
// address, 32 bytes per line, the digest, map revision 1 and the destination
// word) and the checks of an opened image. Used by the main window and the
// command-line tool alike.
#pragma once

#include "files/FileFailure.h"
#include "radio/image/RadioIdentity.h"

#include <QString>

class cmcEeprom;
class cmcGTex;

struct QcfOpenResult {
    int code = 0;        // clone-file result code, 0 on success
    int destination = 0; // the destination the file's extra data names
    FileFailure failure; // why the system refused the file, when it did
};

// Writes the image's filed range with the destination word of the destination
// (all option flags 0) and an empty comment. With a text store, a failure is
// also shown in a message box; with a failure record, why the system refused
// the file is kept there.
int SaveCloneFile(const QString& path, const cmcEeprom& image, const RadioIdentity& identity,
                  int destination, cmcGTex* messages, FileFailure* failure = nullptr);

// Reads the file into a zero-filled image of the same size, then checks the
// image signature (code 8 when wrong) and that the file covered exactly the
// filed range (7 or 8). On success the image becomes the one read; otherwise
// it is untouched. With a text store, a failure is also shown.
QcfOpenResult OpenCloneFile(const QString& path, cmcEeprom& image, const RadioIdentity& identity,
                            cmcGTex* messages);
