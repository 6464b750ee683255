// Converts text between two encodings with iconv without ever failing: each
// character that the source does not allow (an ill-formed byte sequence) or
// that the target has no form for is handed to a replacer, which writes what
// stands for it, and is counted.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TextConverter {
public:
    // Appends what stands for the unconvertible bytes of one character.
    using Replacer = std::function<void(std::string_view bytes, std::string& out)>;

    // iconv names such as "UTF-8", "CP932" or "CP1252"; a name the system
    // does not know is a fault of the program.
    TextConverter(const char* to, const char* from);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // Appends the converted text to out; returns how many characters were
    // replaced.
    std::size_t Convert(std::string_view in, std::string& out, const Replacer& replace);

private:
    // Bytes of the source character at the position, for skipping it.
    std::size_t CharacterLength(std::string_view in, std::size_t at) const;

    // How an unconvertible character of the source is skipped: a whole UTF-8
    // sequence, a code page 932 pair, or else one byte.
    enum class Source { kUtf8, kCp932, kOther };
    void* handle_; // iconv_t
    Source source_;
};
