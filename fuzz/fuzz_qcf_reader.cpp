// Feeds arbitrary file contents to the clone-file reader: it must answer with
// a result code, never read or write outside the image, and leave the image
// exactly as it was whenever it fails.
#include "base/EtcData.h"
#include "files/cmcQcfFile.h"
#include "radio/image/cmcEeprom.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cmcEeprom original = [] {
        cmcEeprom image;
        image.Resize(EepromMap::kImageSize);
        for (std::int32_t a = 0; a < image.Size(); ++a)
            image.SetByte(a, static_cast<std::uint8_t>(a * 13 + 1));
        return image;
    }();

    cmcEeprom image(original);
    cmcQcfFile file;
    file.SetImage(&image);
    file.SetModel(0x3251, 3);
    file.SetMapRevisionHandler([](std::int32_t revision) { return revision == 1; });
    file.SetExtraDataHandler([](std::int32_t extra, std::int32_t, std::int32_t& destination) {
        const DecodedEtcData decoded = DecodeEtcData(static_cast<std::uint32_t>(extra));
        if (!decoded.destinationCode || *decoded.destinationCode > 16)
            return false;
        destination = *decoded.destinationCode;
        return true;
    });
    const AddressRangeList cloned = {{0, EepromMap::kClonedLast}};
    const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int code = file.ReadContents(contents, size % 2 == 0 ? &cloned : nullptr);
    if (code < 0 || code > 10)
        std::abort();
    if (code != 0 && image.Differs(original))
        std::abort();
    if (code == 0) {
        for (std::int32_t a = 0; a < image.Size(); ++a) {
            if (!file.IsLoaded(a) && image.GetByte(a) != original.GetByte(a))
                std::abort();
        }
    }
    return 0;
}
