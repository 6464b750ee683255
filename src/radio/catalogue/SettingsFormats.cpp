/*
 * Builds and parses the settings texts that need more than a list item or a number. The bank-link
 * text and the dialog-word pair turn flag bits into letters or into the dialog's bit order. The
 * display-channel pair shows scan edges such as " 1B" and reads them back. RecentCaption makes
 * menu captions in which "&" shows literally.
 */
#include "radio/catalogue/SettingsFormats.h"

#include "radio/encodings/NumberEntry.h"
#include "text/Cp932Bytes.h"

#include <algorithm>
#include <cctype>

namespace SettingsFormats {

namespace {

inline constexpr int kDialogTopBit = 26;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Bank A is bit 0: bits 0b101 give "A_C_______".
std::string BankLinkText(std::uint16_t bits) {
    std::string text;
    for (int bank = 0; bank < kBankLinkBits; ++bank)
        text += (bits >> bank) & 1 ? static_cast<char>('A' + bank) : '_';
    return text;
}

// Moves bit i-1 of bits to bit 26-i of the word: with bits 0b11, bank A lands on bit 25 and bank B
// on bit 24, giving 0x03000000. FromDialogWord undoes it for the same count.
std::uint32_t ToDialogWord(std::uint16_t bits, int count) {
    std::uint32_t word = 0;
    for (int i = 1; i <= count; ++i) {
        if ((bits >> (i - 1)) & 1)
            word |= 1u << (kDialogTopBit - i);
    }
    return word;
}

std::uint16_t FromDialogWord(std::uint32_t word, int count) {
    std::uint16_t bits = 0;
    for (int i = 1; i <= count; ++i) {
        if ((word >> (kDialogTopBit - i)) & 1)
            bits = static_cast<std::uint16_t>(bits | (1u << (i - 1)));
    }
    return bits;
}

// Channel 203 gives pair 1 and the odd offset "B", so " 1B"; channel 200 gives " 0A".
std::string DisplayChannelText(int channel) {
    if (channel < 200)
        return std::to_string(channel);
    const int pair = (channel - 200) / 2;
    std::string text;
    text += pair >= 10 ? static_cast<char>('0' + pair / 10 % 10) : ' ';
    text += static_cast<char>('0' + pair % 10);
    text += (channel - 200) % 2 == 0 ? 'A' : 'B';
    return text;
}

// Spaces are dropped and letters upper-cased first, so "1 b" becomes "1B", which selects 200 + 2 x
// 1 + 1 = 203 (capped at last). A text of any other shape goes to NumberEntry unchanged.
std::optional<int> ParseDisplayChannel(std::string_view typed, int last) {
    std::string text;
    for (const char c : typed) {
        if (c != ' ')
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const char end = text.empty() ? '\0' : text.back();
    if ((end == 'A' || end == 'B') && (text.size() == 2 || text.size() == 3) &&
        std::all_of(text.begin(), text.end() - 1, IsDigit)) {
        const int digits = std::stoi(text.substr(0, text.size() - 1));
        return std::clamp(200 + 2 * digits + (end == 'B' ? 1 : 0), 0, last);
    }
    return NumberEntry(0, last).Parse(typed);
}

// With number 0, "a&b" gives "&1 a&&b". A lead byte's following byte is copied without the "&"
// check.
std::string RecentCaption(int number, std::string_view entry) {
    std::string escaped;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < entry.size()) {
            escaped += c;
            escaped += entry[++i];
            continue;
        }
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    return "&" + std::to_string(number + 1) + " " + escaped;
}

} // namespace SettingsFormats
