// Stored texts outside the channel records: bank names, DTMF memories and the
// clone comment.
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/DtmfCodec.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"

#include <array>
#include <optional>
#include <string>

namespace {

// Reads exactly width raw bytes, padding included, so the cell shows the field as stored.
std::string ReadText(const cmcEeprom& image, std::int32_t address, int width) {
    std::string text;
    for (int i = 0; i < width; ++i)
        text += static_cast<char>(image.GetByte(address + i));
    return text;
}

// Writes text.size() bytes. Names and comments come back from the codec already padded to the
// field width, so the whole field is overwritten.
void WriteText(cmcEeprom& image, std::int32_t address, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        image.SetByte(address + static_cast<std::int32_t>(i), static_cast<std::uint8_t>(text[i]));
}

// Guards the row index before it picks an address, so an index outside 0..count-1 does nothing.
bool IsRow(int index, int count) {
    return index >= 0 && index < count;
}

// Bank names A-J: 6 characters of the name set.
int BankName(CatalogueContext& cx) {
    // Rows beyond the bank count answer kDispatchNothing without touching the image.
    if (!IsRow(cx.index, MemoryMap::kBankCount))
        return kDispatchNothing;
    const std::int32_t address = MemoryMap::BankNameAddress(cx.index);
    std::optional<std::string> entered;
    const int answer =
        FieldHelpers::TextField(cx, ReadText(cx.image, address, MemoryMap::kBankNameWidth),
                                MemoryMap::kBankNameWidth, entered);
    // Only an entered text changes the image. The name is normalised to the name set first, and
    // that stored form, not the typed one, goes back to the cell.
    if (entered) {
        const std::string name = ChannelNameCodec::EnterName(*entered, MemoryMap::kBankNameWidth);
        WriteText(cx.image, address, name);
        cx.request.outputText = name;
    }
    return answer;
}

// DTMF memories d0-dF: up to 24 digits in bytes 0-11, their number in byte 15.
int DtmfCode(CatalogueContext& cx) {
    if (!IsRow(cx.index, MemoryMap::kDtmfCount))
        return kDispatchNothing;
    // The digit bytes and the length byte at kDtmfLengthOffset are read separately and decoded
    // together.
    const std::int32_t address = MemoryMap::DtmfMemoryAddress(cx.index);
    std::array<std::uint8_t, MemoryMap::kDtmfDigitBytes> bytes{};
    cx.image.ReadBlock(address, bytes.data(), MemoryMap::kDtmfDigitBytes);
    const std::string shown = DtmfCodec::Text(
        bytes.data(), bytes.size(), cx.image.GetByte(address + MemoryMap::kDtmfLengthOffset));
    std::optional<std::string> entered;
    const int answer = FieldHelpers::TextField(cx, shown, DtmfCodec::kMaxDigits, entered);
    // Enter gives both the packed digit bytes and the length. Both are written, and the cell shows
    // the text decoded again from them, so it matches what is stored.
    if (entered) {
        const DtmfCodec::Code code = DtmfCodec::Enter(*entered);
        cx.image.WriteBlock(address, code.bytes.data(),
                            static_cast<std::int32_t>(code.bytes.size()));
        cx.image.SetByte(address + MemoryMap::kDtmfLengthOffset, code.length);
        cx.request.outputText = DtmfCodec::Text(code.bytes.data(), code.bytes.size(), code.length);
    }
    return answer;
}

// The clone comment: 16 characters stored as typed.
int CloneComment(CatalogueContext& cx) {
    const std::int32_t address = MemoryMap::kCloneComment;
    const int width = MemoryMap::kCloneCommentWidth;
    std::optional<std::string> entered;
    const int answer =
        FieldHelpers::TextField(cx, ReadText(cx.image, address, width), width, entered);
    if (entered) {
        // EnterFreeText keeps double-byte characters whole and blanks control characters, so the
        // comment fills exactly width bytes.
        const std::string comment = ChannelNameCodec::EnterFreeText(*entered, width);
        WriteText(cx.image, address, comment);
        cx.request.outputText = comment;
    }
    return answer;
}

// Maps each catalogue category to its handler. The array is static, so the span returned below
// stays valid for the whole program.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Bank_Name, &BankName},
    CategoryActionEntry{CL_DTMF_Memory_Code, &DtmfCode},
    CategoryActionEntry{CL_Common_CloneComment, &CloneComment},
};

} // namespace

std::span<const CategoryActionEntry> StoredItemActions() {
    return kActions;
}
