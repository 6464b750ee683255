// Feeds arbitrary bytes as a channel file to the importer: the first byte
// picks the sheet, the separators, the power variant and the encoding of
// files that are not UTF-8. A refused file must leave the image
// exactly as it was; an accepted one must leave only well-formed channels,
// which export again without fault.
#include "base/Utf8Text.h"
#include "files/CsvEncoding.h"
#include "files/cmcLoadFile.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/cmcEeprom.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

const cmcEeprom& Original() {
    static const cmcEeprom original = [] {
        cmcEeprom image;
        image.Resize(EepromMap::kImageSize);
        FillDefaultImage(image, 3);
        return image;
    }();
    return original;
}

// The channels 0-206 of the original image, decoded once.
const std::vector<datCh>& OriginalChannels() {
    static const std::vector<datCh> channels = [] {
        std::vector<datCh> decoded;
        for (int index = 0; index <= 206; ++index)
            decoded.push_back(ChannelCodec::Decode(Original(), kKindMemory, index));
        return decoded;
    }();
    return channels;
}

// One importer per power variant: preparing the radio's defaults is the
// costly part of setting one up.
cmcLoadFile& LoadFile(bool highPower) {
    static cmcLoadFile files[2];
    static bool ready[2] = {false, false};
    if (!ready[highPower]) {
        DestinationFlags flags;
        flags.highPower = highPower ? 1 : 0;
        files[highPower].SetRadio(3, flags);
        ready[highPower] = true;
    }
    return files[highPower];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const int sheet = choice & 3;
    const bool highPower = (choice >> 4) & 1;

    cmcEeprom image(Original());
    cmcLoadFile& file = LoadFile(highPower);
    file.SetImage(&image);
    file.SetSheet(sheet, sheet == 1 ? 100 : 0);
    file.SetSeparators(CsvSeparators::From((choice & 4) ? ',' : '.', (choice & 8) ? ';' : ','));
    file.SetEightBitEncoding((choice & 0x20) ? "CP932" : "CP1252");
    const ImportReport report =
        file.ImportContents(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (report.status != ImportReport::Status::kDone) {
        if (image.Differs(Original()))
            std::abort();
        return 0;
    }
    const int first[] = {0, 100, 200, 206};
    const int count[] = {100, 100, 6, 1};
    for (int index = 0; index <= 206; ++index) {
        const datCh ch = ChannelCodec::Decode(image, kKindMemory, index);
        const bool inSheet = index >= first[sheet] && index < first[sheet] + count[sheet];
        if (!inSheet) {
            datCh before = OriginalChannels()[static_cast<std::size_t>(index)];
            before.image = ch.image;
            if (!(ch == before))
                std::abort();
            continue;
        }
        if (!ch.inUse)
            continue;
        if (ch.rxHz < 136000000 || ch.rxHz > 174000000 || ch.tuningStep > 8 || ch.toneMode > 6 ||
            ch.toneIndex >= 50 || ch.tsqlIndex >= 50 || ch.dtcsIndex >= 104 || ch.mode > 1 ||
            ch.offsetHz > 60000000 || (!highPower && ch.power == 3))
            std::abort();
        for (const char c : ch.name) {
            if (!ChannelNameCodec::IsNameCharacter(c))
                std::abort();
        }
    }
    // The export is UTF-8 with a byte-order mark, as import reads it back.
    const std::string exported = file.ExportText();
    if (!exported.starts_with(kUtf8ByteOrderMark) || !IsValidUtf8(exported))
        std::abort();
    return 0;
}
