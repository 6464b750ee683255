/*
 * Classifies and rewrites code page 932 byte texts in place, and reads and writes nibbles of byte
 * buffers. The Replace functions walk the buffer pair by pair, so a trail byte is never judged as
 * a character of its own. Each one marks bytes through Set and ends in Finish, which with a
 * replacement of 0 has RemoveByte squeeze the zeros out and blank the tail. ToSingleByte chains
 * these around NarrowForm, which decodes pairs with iconv and finds narrow forms through Qt's
 * Unicode decomposition data.
 */
#include "text/Cp932Bytes.h"

#include <QChar>
#include <QString>

#include <iconv.h>

#include <array>
#include <cstring>

namespace {

std::uint8_t At(const char* buf, std::size_t i) {
    return static_cast<std::uint8_t>(buf[i]);
}

// Applies the replacement character; with c = 0 the marked bytes are removed.
bool Finish(char* buf, std::size_t len, char c, bool changed) {
    if (changed && c == 0)
        RemoveByte(buf, len, 0);
    return changed;
}

// A 0 always counts as a change, so that Finish runs RemoveByte even when the byte was 0 already.
void Set(char* buf, std::size_t i, char c, bool& changed) {
    if (buf[i] != c || c == 0)
        changed = true;
    buf[i] = c;
}

// One code page 932 character (1 or 2 bytes) as a UTF-16 code unit; 0 when the
// character has no single-unit Unicode form.
char16_t DecodeChar(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<char, 8> out{};
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A failure, or any output other than two bytes (such as a surrogate pair), cannot be one
    // UTF-16 unit and gives 0.
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || out.size() - outLeft != 2)
        return 0;
    return static_cast<char16_t>(static_cast<std::uint8_t>(out[0]) |
                                 (static_cast<std::uint8_t>(out[1]) << 8));
}

// The half-width kana byte of each full-width character that has a narrow
// form, taken from the code page's own single-byte kana and Unicode's narrow
// decompositions.
class NarrowKana {
public:
    // A byte is kept only when Unicode names its character the narrow form of exactly one
    // character, so there is at most one entry per byte and the entries fit the 63-slot array.
    NarrowKana() {
        for (int b = 0xA1; b <= 0xDF; ++b) {
            const char byte = static_cast<char>(b);
            const QChar narrow(DecodeChar(std::string_view(&byte, 1)));
            if (narrow.decompositionTag() != QChar::Narrow)
                continue;
            const QString wide = narrow.decomposition();
            if (wide.size() == 1)
                wide_[static_cast<std::size_t>(count_++)] = {char16_t(wide[0].unicode()),
                                                             static_cast<std::uint8_t>(b)};
        }
    }
    // The half-width byte of a full-width character, or 0.
    std::uint8_t Find(char16_t u) const {
        for (int i = 0; i < count_; ++i) {
            if (wide_[static_cast<std::size_t>(i)].first == u)
                return wide_[static_cast<std::size_t>(i)].second;
        }
        return 0;
    }

private:
    std::array<std::pair<char16_t, std::uint8_t>, 0xDF - 0xA1 + 1> wide_{};
    int count_ = 0;
};

// The single-byte form of one double-byte character, or an empty text when it
// has none.
std::string NarrowForm(std::string_view pair) {
    static const NarrowKana kana;
    char16_t u = DecodeChar(pair);
    if (u == 0)
        return {};
    if (u >= 0x3041 && u <= 0x3096) // hiragana to katakana
        u = static_cast<char16_t>(u + 0x60);
    if (u == 0x309B || u == 0x309C) // spacing sound marks to the combining ones
        u = static_cast<char16_t>(u - 2);
    const QChar ch(u);
    // Full-width ASCII decomposes to one character, such as U+FF21 to 'A'; only a single printable
    // ASCII result is accepted.
    if (ch.decompositionTag() == QChar::Wide) {
        const QString ascii = ch.decomposition();
        if (ascii.size() == 1 && ascii[0].unicode() >= 0x20 && ascii[0].unicode() <= 0x7E)
            return std::string(1, static_cast<char>(ascii[0].unicode()));
        return {};
    }
    // A voiced kana such as U+30AC decomposes canonically to U+30AB and U+3099, and each part
    // needs its own half-width byte, which gives two bytes; one part without a byte drops the
    // whole character.
    QString parts(ch);
    if (ch.decompositionTag() == QChar::Canonical)
        parts = ch.decomposition();
    std::string out;
    for (const QChar part : parts) {
        const std::uint8_t b = kana.Find(part.unicode());
        if (b == 0)
            return {};
        out += static_cast<char>(b);
    }
    return out;
}

} // namespace

// Walking whole pairs makes the byte after any lead byte a trail byte whatever its value: for 'A'
// followed by a pair, i = 2 is a trail byte. An i at or past the end gives kSingleByte.
int ByteKind(std::string_view text, std::size_t i) {
    std::size_t at = 0;
    while (at < text.size() && at < i) {
        if (IsLeadByte(static_cast<std::uint8_t>(text[at])) && at + 1 < text.size()) {
            if (at + 1 == i)
                return kTrailByte;
            at += 2;
        } else {
            ++at;
        }
    }
    if (at < text.size() && IsLeadByte(static_cast<std::uint8_t>(text[at])))
        return kLeadByte;
    return kSingleByte;
}

bool ReplaceInvalid(char* buf, std::size_t len, char c) {
    bool changed = false;
    for (std::size_t i = 0; i < len; ++i) {
        const std::uint8_t b = At(buf, i);
        if (IsLeadByte(b)) {
            // A lead byte whose next byte is no trail byte takes that byte with it, so the next
            // byte is never checked on its own.
            if (i + 1 < len && IsTrailByte(At(buf, i + 1))) {
                ++i;
                continue;
            }
            Set(buf, i, c, changed);
            if (i + 1 < len)
                Set(buf, ++i, c, changed);
        } else if (!IsPrintableAscii(b) && !IsHalfWidthKana(b)) {
            Set(buf, i, c, changed);
        }
    }
    return Finish(buf, len, c, changed);
}

bool ReplaceDoubleByte(char* buf, std::size_t len, char c) {
    bool changed = false;
    for (std::size_t i = 0; i < len; ++i) {
        if (!IsLeadByte(At(buf, i)))
            continue;
        Set(buf, i, c, changed);
        if (i + 1 < len)
            Set(buf, ++i, c, changed);
    }
    return Finish(buf, len, c, changed);
}

bool ReplaceHalfWidthKana(char* buf, std::size_t len, char c) {
    bool changed = false;
    for (std::size_t i = 0; i < len; ++i) {
        // Skipping the byte after a lead byte keeps a trail byte in the kana range from being
        // replaced.
        if (IsLeadByte(At(buf, i)))
            ++i;
        else if (IsHalfWidthKana(At(buf, i)))
            Set(buf, i, c, changed);
    }
    return Finish(buf, len, c, changed);
}

void RemoveByte(char* buf, std::size_t len, char c) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < len; ++i) {
        // A lead byte and the byte after it are copied together even when that byte equals c. With
        // c = 0, the bytes 'A', 0, 'B' become 'A', 'B', blank.
        if (IsLeadByte(At(buf, i)) && i + 1 < len) {
            buf[out++] = buf[i];
            buf[out++] = buf[++i];
        } else if (buf[i] != c) {
            buf[out++] = buf[i];
        }
    }
    std::memset(buf + out, ' ', len - out);
}

void ToSingleByte(char* buf, std::size_t len) {
    ReplaceInvalid(buf, len, 0);
    std::string mapped;
    mapped.reserve(len);
    for (std::size_t i = 0; i < len; ++i) {
        if (!IsLeadByte(At(buf, i)) || i + 1 >= len) {
            mapped += buf[i];
            continue;
        }
        const std::string_view pair(buf + i, 2);
        const std::string narrow = NarrowForm(pair);
        mapped += narrow.empty() ? std::string(pair) : narrow;
        ++i;
    }
    ReplaceDoubleByte(mapped.data(), mapped.size(), 0);
    // A pair mapped to one byte makes mapped shorter than len, and the rest of buf is blanked.
    const std::size_t keep = mapped.size() < len ? mapped.size() : len;
    std::memcpy(buf, mapped.data(), keep);
    std::memset(buf + keep, ' ', len - keep);
}

std::string DoubleAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pair bytes are copied untouched, so only a standalone '&' is doubled: "a&b" becomes
        // "a&&b".
        if (IsLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if (text[i] == '&')
            out += '&';
        out += text[i];
    }
    return out;
}

int GetNibble(const std::uint8_t* buf, std::size_t i) {
    // Nibble i is in byte i / 2, so i = 3 is the low nibble of byte 1.
    const std::uint8_t b = buf[i / 2];
    return (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
}

void SetNibble(std::uint8_t* buf, std::size_t i, int v) {
    std::uint8_t& b = buf[i / 2];
    // Only the chosen nibble changes, and v keeps just its low four bits: v = 0x1A stores 0xA.
    const auto nibble = static_cast<std::uint8_t>(v & 0x0F);
    b = (i % 2 == 0) ? static_cast<std::uint8_t>((b & 0x0F) | (nibble << 4))
                     : static_cast<std::uint8_t>((b & 0xF0) | nibble);
}
