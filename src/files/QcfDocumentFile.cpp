/*
 * Saves and opens clone files through cmcQcfFile with the document's settings. Configure sets the
 * format version, image, model words and digest shared by both ways, and FiledRange gives the one
 * range from 0 to the identity's last address. Opening reads into a scratch copy, which is
 * assigned to the caller's image only after every check passes.
 */
#include "files/QcfDocumentFile.h"

#include "base/EtcData.h"
#include "files/QcfMessages.h"
#include "files/cmcQcfFile.h"
#include "radio/image/cmcEeprom.h"

#include <string>

namespace {

constexpr std::int32_t kBytesPerLine = 32;
constexpr std::int32_t kMapRevision = 1;
constexpr int kHighestDestination = 16;

void Configure(cmcQcfFile& file, cmcEeprom& image, const RadioIdentity& identity, bool digestOn) {
    file.SetFormatVersion(1);
    file.SetImage(&image);
    file.SetModel(identity.modelWord, identity.extraWord);
    file.SetDigest(digestOn, std::string(identity.digestSeed));
}

AddressRangeList FiledRange(const RadioIdentity& identity) {
    return {AddressRange{0, identity.lastAddress}};
}

} // namespace

int SaveCloneFile(const QString& path, const cmcEeprom& image, const RadioIdentity& identity,
                  int destination, cmcGTex* messages, FileFailure* failure) {
    // The writer takes a pointer to a non-const image, so it is handed a copy of the const image.
    cmcEeprom scratch(image);
    cmcQcfFile file;
    Configure(file, scratch, identity, true);
    file.SetComment({});
    file.SetBytesPerLine(kBytesPerLine);
    file.SetMapRevision(kMapRevision);
    file.SetExtraData(static_cast<std::int32_t>(EncodeEtcData(destination, DestinationFlags{})));
    file.SetMessageTexts(messages);
    const int code = file.Write(path, FiledRange(identity));
    if (failure)
        *failure = file.Failure();
    return code;
}

QcfOpenResult OpenCloneFile(const QString& path, cmcEeprom& image, const RadioIdentity& identity,
                            cmcGTex* messages) {
    cmcEeprom scratch(image);
    // Zero-filled, so bytes the file does not cover read as 0 rather than as the caller's old
    // data.
    scratch.Fill(0);
    cmcQcfFile file;
    Configure(file, scratch, identity, false);
    file.SetMapRevisionHandler([](std::int32_t revision) { return revision == kMapRevision; });
    // Accepts only a word whose decoded destination code is present and at most 16; that code
    // becomes the destination the result reports.
    file.SetExtraDataHandler([](std::int32_t extraData, std::int32_t, std::int32_t& destination) {
        const DecodedEtcData decoded = DecodeEtcData(static_cast<std::uint32_t>(extraData));
        if (!decoded.destinationCode || *decoded.destinationCode > kHighestDestination)
            return false;
        destination = *decoded.destinationCode;
        return true;
    });
    file.SetMessageTexts(messages);

    QcfOpenResult result;
    result.code = file.Read(path);
    result.failure = file.Failure();
    if (result.code != QcfResult::kOk)
        return result;
    result.destination = file.DestinationFound();
    // A true answer of CheckImageSignature sets code kData; only an image that passes goes on to
    // the coverage check.
    if (CheckImageSignature(scratch, true))
        result.code = QcfResult::kData;
    else
        result.code = file.CheckCoverage(FiledRange(identity));
    if (result.code != QcfResult::kOk) {
        if (messages)
            ShowQcfError(*messages, result.code);
        return result;
    }
    image.Assign(scratch);
    return result;
}
