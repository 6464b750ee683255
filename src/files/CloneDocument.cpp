/*
 * Keeps one clone image in memory with the identity it belongs to, and carries it through New,
 * Open and Save. New fills a default image for a destination. Open reads a file into a scratch
 * image and adopts it only when reading succeeds. Save applies the destination rules to the live
 * image before writing it. saved_ is the copy IsModified compares against; it is set wherever the
 * document becomes titled.
 */
#include "files/CloneDocument.h"

#include "files/QcfDocumentFile.h"
#include "files/cmcQcfFile.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/DestinationRules.h"

CloneDocument::CloneDocument() {
    New(0);
}

void CloneDocument::New(int destination, const DestinationFlags& flags) {
    destination_ = destination;
    fileDestination_ = destination;
    flags_ = flags;
    image_.Resize(EepromMap::kImageSize);
    FillDefaultImage(image_, destination);
    saved_ = image_;
    fileName_.clear();
}

int CloneDocument::Open(const QString& path, std::optional<int> destination,
                        const DestinationFlags& flags) {
    // Reading into a separate image leaves image_, saved_ and fileName_ as they were when the file
    // is rejected.
    cmcEeprom scratch;
    scratch.Resize(EepromMap::kImageSize);
    const QcfOpenResult result = OpenCloneFile(path, scratch, identity_, texts_);
    if (result.code != QcfResult::kOk)
        return result.code;
    fileDestination_ = result.destination;
    destination_ = destination.value_or(result.destination);
    flags_ = flags;
    ApplyDestinationRules(scratch, destination_, flags_);
    image_ = scratch;
    // A file taken over for another destination gets no file name, so a later Save must be given a
    // path; saved_ keeps only its size matched to the image.
    if (destination_ == fileDestination_) {
        fileName_ = path;
        saved_ = image_;
    } else {
        fileName_.clear();
        saved_.Resize(image_.Size());
    }
    return QcfResult::kOk;
}

int CloneDocument::Save(const QString& path) {
    // The rules are applied to image_ itself, so after a successful save saved_ equals exactly
    // what was written.
    ApplyDestinationRules(image_, destination_, flags_);
    const int code = SaveCloneFile(path, image_, identity_, destination_, texts_);
    if (code == QcfResult::kOk) {
        fileName_ = path;
        saved_ = image_;
    }
    return code;
}
