/*
 * Converts whole code page 932 byte texts to and from Unicode through UTF-8 with one iconv call
 * each. When any sequence fails, the result is nothing rather than a partial text.
 */
#include "text/Cp932Text.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Runs one whole-buffer conversion with glibc's iconv; false on any
// invalid or unconvertible sequence.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // The output is sized at four bytes per input byte plus 16. If that is too small, iconv fails
    // and the result is nothing.
    out.assign(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    out.resize(out.size() - outLeft);
    return true;
}

} // namespace

std::optional<QString> Cp932ToUnicode(std::string_view bytes) {
    std::string utf8;
    if (!Convert("UTF-8", "CP932", bytes, utf8))
        return std::nullopt;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> UnicodeToCp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::string bytes;
    if (!Convert("CP932", "UTF-8", std::string_view(utf8.constData(), utf8.size()), bytes))
        return std::nullopt;
    return bytes;
}
