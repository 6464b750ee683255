// A document without a window: the image being edited, its file name, the
// radio identity it belongs to (destination and option flags) and the copy
// last loaded or saved. Opens and saves clone files with the document's
// checks: the image signature, coverage of the filed range, the file's
// destination, and the destination rules applied when an image is taken over
// and before it is saved.
#pragma once

#include "base/EtcData.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"

#include <QString>

#include <optional>

class cmcGTex;

class CloneDocument {
public:
    // An untitled document holding the default image of destination 0.
    CloneDocument();

    // With a text store set, failures of Open and Save are shown in a box.
    void SetMessageTexts(cmcGTex* texts) { texts_ = texts; }

    // Untitled, with the default image of the destination.
    void New(int destination, const DestinationFlags& flags = {});

    // Reads a clone file. The document takes the file's destination, or the
    // one given; a different one makes it untitled, the way keeping the
    // current destination does. The destination rules are applied to the
    // image taken over. Returns the clone-file result code; on failure the
    // document is unchanged.
    int Open(const QString& path, std::optional<int> destination = std::nullopt,
             const DestinationFlags& flags = {});

    // Applies the destination rules, then writes the image with 32 bytes per
    // line, the destination word (all option flags 0) and an empty comment.
    // On success the document takes the path and counts as saved. Returns
    // the clone-file result code; an old file survives a failed save.
    int Save(const QString& path);

    cmcEeprom& Image() { return image_; }
    const cmcEeprom& Image() const { return image_; }
    // Whether the image differs from the copy last loaded or saved.
    bool IsModified() const { return image_.Differs(saved_); }

    const QString& FileName() const { return fileName_; }
    int Destination() const { return destination_; }
    const DestinationFlags& Flags() const { return flags_; }
    // The destination the last opened file named in its extra data.
    int FileDestination() const { return fileDestination_; }
    const RadioIdentity& Identity() const { return identity_; }

private:
    RadioIdentity identity_;
    cmcEeprom image_;
    cmcEeprom saved_;
    QString fileName_;
    int destination_ = 0;
    int fileDestination_ = 0;
    DestinationFlags flags_;
    cmcGTex* texts_ = nullptr;
};
