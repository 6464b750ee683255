/*
 * Wraps one iconv descriptor for repeated conversions that never fail. Convert runs iconv over the
 * rest of the input and keeps whatever was produced. On an error it hands the one offending
 * character to the caller's replacer and resumes after it; CharacterLength finds that character's
 * length from the source kind chosen in the constructor. The shift state is reset at the start of
 * each call and after each replacement, and flushed at the end.
 */
#include "text/TextConverter.h"

#include "base/FatalError.h"
#include "base/Utf8Text.h"
#include "text/Cp932Bytes.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t kMaxOutputPerInputByte = 4;
constexpr std::size_t kOutputSlack = 16;

iconv_t Handle(void* handle) {
    return static_cast<iconv_t>(handle);
}

bool SameName(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

} // namespace

TextConverter::TextConverter(const char* to, const char* from)
    : handle_(iconv_open(to, from)), source_(SameName(from, "UTF-8")   ? Source::kUtf8
                                             : SameName(from, "CP932") ? Source::kCp932
                                                                       : Source::kOther) {
    if (Handle(handle_) == reinterpret_cast<iconv_t>(-1))
        FatalError(std::string("The system cannot convert text from ") + from + " to " + to + ".");
}

TextConverter::~TextConverter() {
    iconv_close(Handle(handle_));
}

std::size_t TextConverter::CharacterLength(std::string_view in, std::size_t at) const {
    switch (source_) {
    case Source::kUtf8:
        // Utf8SequenceLength gives 0 for a byte that starts no well-formed sequence; taking at
        // least 1 keeps Convert moving forward.
        return std::max<std::size_t>(Utf8SequenceLength(in, at), 1);
    case Source::kCp932:
        return IsLeadByte(static_cast<std::uint8_t>(in[at])) && at + 1 < in.size() &&
                       IsTrailByte(static_cast<std::uint8_t>(in[at + 1]))
                   ? 2
                   : 1;
    case Source::kOther:
        break;
    }
    return 1;
}

std::size_t TextConverter::Convert(std::string_view in, std::string& out, const Replacer& replace) {
    std::size_t replaced = 0;
    std::size_t at = 0;
    std::string chunk;
    iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
    while (at < in.size()) {
        // The chunk is sized for all remaining input at four output bytes each, plus slack. If
        // that still runs short, E2BIG sends the loop round again with a fresh chunk.
        chunk.resize((in.size() - at) * kMaxOutputPerInputByte + kOutputSlack);
        char* inPtr = const_cast<char*>(in.data() + at);
        std::size_t inLeft = in.size() - at;
        char* outPtr = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t result = iconv(Handle(handle_), &inPtr, &inLeft, &outPtr, &outLeft);
        // errno is saved at once, before out.append can change it.
        const int error = errno;
        out.append(chunk.data(), chunk.size() - outLeft);
        at = in.size() - inLeft;
        if (result != static_cast<std::size_t>(-1) || at >= in.size())
            break;
        if (error == E2BIG)
            continue;
        // EILSEQ (ill-formed, or no form in the target) or EINVAL (cut off at
        // the end): one character is replaced and conversion goes on.
        const std::size_t length = std::min(CharacterLength(in, at), in.size() - at);
        replace(in.substr(at, length), out);
        ++replaced;
        at += length;
        iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    chunk.resize(kOutputSlack);
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    iconv(Handle(handle_), nullptr, nullptr, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    return replaced;
}
