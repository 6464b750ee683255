// Byte-level helpers for code page 932 texts: lead and trail byte tests,
// position classification, replacing or removing kinds of characters, the
// single-byte mapping and nibble access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 0x81 to 0x9F or 0xE0 to 0xEF.
constexpr bool IsLeadByte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}
// 0x40 to 0x7E or 0x80 to 0xFC.
constexpr bool IsTrailByte(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
// 0x20 to 0x7E.
constexpr bool IsPrintableAscii(std::uint8_t b) {
    return b >= 0x20 && b <= 0x7E;
}
// 0xA1 to 0xDF.
constexpr bool IsHalfWidthKana(std::uint8_t b) {
    return b >= 0xA1 && b <= 0xDF;
}

// What the byte at position i is, found by walking from the start of the text:
// a lead byte always takes the byte after it as its trail byte.
enum ByteKindValue : int { kSingleByte = 0, kLeadByte = 1, kTrailByte = 2 };
int ByteKind(std::string_view text, std::size_t i);

// Every byte that is not printable ASCII, not half-width kana and not part of
// a lead/trail pair becomes c (a lead byte with an invalid trail byte: both
// bytes; a lead byte as the last byte: that byte). With c = 0 the bytes are
// removed instead (see RemoveByte). Returns whether anything changed.
bool ReplaceInvalid(char* buf, std::size_t len, char c);
// Both bytes of every double-byte character (and a lead byte as the last
// byte) become c; c = 0 removes them. Returns whether anything changed.
bool ReplaceDoubleByte(char* buf, std::size_t len, char c);
// Every half-width kana byte becomes c; c = 0 removes them. Returns whether
// anything changed.
bool ReplaceHalfWidthKana(char* buf, std::size_t len, char c);
// Squeezes out the single bytes equal to c and fills the freed tail with
// blanks.
void RemoveByte(char* buf, std::size_t len, char c);

// Makes the text single-byte: invalid bytes removed, full-width ASCII and
// kana (hiragana too) mapped to their half-width forms, voiced kana to a kana
// and its sound mark, every other double-byte character removed; the result
// is cut to len and its tail filled with blanks.
void ToSingleByte(char* buf, std::size_t len);

// Every single-byte "&" doubled, so that a menu caption shows it literally.
std::string DoubleAmpersands(std::string_view text);

// Nibble i of a byte buffer: even i the high nibble, odd i the low nibble.
int GetNibble(const std::uint8_t* buf, std::size_t i);
void SetNibble(std::uint8_t* buf, std::size_t i, int v);

// lo <= a <= hi, compared unsigned.
constexpr bool InRange(std::uint32_t a, std::uint32_t lo, std::uint32_t hi) {
    return lo <= a && a <= hi;
}
