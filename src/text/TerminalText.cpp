/*
 * Prepares text for a terminal and reads text typed there. Code page 932 bytes are converted to
 * UTF-8 with each unconvertible byte written as "\xNN", and the result then goes through the same
 * control escaping as UTF-8 text. The one-line variant also escapes tab and line feed. Typed UTF-8
 * is converted the other way, and each character that cannot be converted becomes one blank.
 */
#include "text/TerminalText.h"

#include "base/Utf8Text.h"
#include "text/TextConverter.h"

#include <cstdio>

namespace {

void AppendEscape(unsigned value, std::string& out) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", value);
    out += text;
}

bool IsC0OrDelete(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// The C1 controls U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
bool IsC1At(std::string_view utf8, std::size_t at) {
    return static_cast<unsigned char>(utf8[at]) == 0xC2 && at + 1 < utf8.size() &&
           static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
}

} // namespace

std::string TerminalText(std::string_view cp932) {
    TextConverter converter("UTF-8", "CP932");
    std::string utf8;
    converter.Convert(cp932, utf8, [](std::string_view bytes, std::string& out) {
        for (const char byte : bytes)
            AppendEscape(static_cast<unsigned char>(byte), out);
    });
    return EscapeControls(utf8);
}

std::string EscapeControls(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = Utf8SequenceLength(utf8, at);
        // A byte that starts no well-formed sequence is escaped alone, and the walk resumes at the
        // next byte.
        if (length == 0 || IsC0OrDelete(c)) {
            AppendEscape(c, shown);
            ++at;
        } else if (IsC1At(utf8, at)) {
            // The escape shows the control's own code point, which equals its second UTF-8 byte:
            // U+0085 is written "\x85".
            AppendEscape(static_cast<unsigned char>(utf8[at + 1]), shown);
            at += length;
        } else {
            shown.append(utf8.substr(at, length));
            at += length;
        }
    }
    return shown;
}

std::string EscapeControlsInLine(std::string_view utf8) {
    std::string line;
    for (const char c : EscapeControls(utf8)) {
        if (c == '\t' || c == '\n')
            AppendEscape(static_cast<unsigned char>(c), line);
        else
            line += c;
    }
    return line;
}

std::string TypedText(std::string_view utf8) {
    TextConverter converter("CP932", "UTF-8");
    std::string cp932;
    converter.Convert(utf8, cp932, [](std::string_view, std::string& out) { out += ' '; });
    return cp932;
}
