/*
 * Normalises typed text into fixed-width fields. Names are mapped character by character into the
 * radio's name set. Free text is cut by whole code page 932 characters, padded, and has its
 * control bytes blanked.
 */
#include "radio/encodings/ChannelNameCodec.h"

namespace ChannelNameCodec {

namespace {

bool InRange(unsigned char c, unsigned char first, unsigned char last) {
    return c >= first && c <= last;
}

// First byte of a code page 932 double-byte character.
bool IsLeadByte(unsigned char c) {
    return InRange(c, 0x81, 0x9F) || InRange(c, 0xE0, 0xFC);
}

} // namespace

// Lower-case letters are outside the set; ToNameCharacter converts them rather than blanking them.
bool IsNameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || InRange(u, '0', '9') || InRange(u, 'A', 'Z') || InRange(u, 0x21, 0x2F) ||
           InRange(u, 0x3A, 0x40) || InRange(u, 0x5B, 0x5E);
}

char ToNameCharacter(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return IsNameCharacter(c) ? c : ' ';
}

std::string EnterName(std::string_view typed, std::size_t width) {
    std::string name(typed.substr(0, width));
    name.resize(width, ' ');
    for (char& c : name)
        c = ToNameCharacter(c);
    return name;
}

std::string EnterFreeText(std::string_view typed, std::size_t width) {
    std::size_t length = 0;
    // Counts whole characters while they fit. With width 16, 15 single bytes followed by a
    // double-byte pair stop at 15, leaving one pad space. A lone lead byte at the very end counts
    // as one byte.
    while (length < typed.size()) {
        const std::size_t size =
            IsLeadByte(static_cast<unsigned char>(typed[length])) && length + 1 < typed.size() ? 2
                                                                                               : 1;
        if (length + size > width)
            break;
        length += size;
    }
    std::string text(typed.substr(0, length));
    text.resize(width, ' ');
    // Control characters are never trail bytes, and the radio shows none.
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = ' ';
    }
    return text;
}

} // namespace ChannelNameCodec
