// Feeds arbitrary bytes to the conversions at the program's borders: a path
// must come back from its text form byte for byte, and text for the terminal
// must be well-formed UTF-8 without a single control character but tab and
// line feed, whatever it was made from.
#include "base/NativePath.h"
#include "base/Utf8Text.h"
#include "text/TerminalText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckShown(const std::string& shown) {
    if (!IsValidUtf8(shown))
        std::abort();
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto c = static_cast<unsigned char>(shown[at]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            std::abort();
        // U+0080 to U+009F, the C1 controls.
        if (c == 0xC2 && at + 1 < shown.size() && static_cast<unsigned char>(shown[at + 1]) < 0xA0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (NativePath(PathFromNative(bytes)).toStdString() != bytes)
        std::abort();
    CheckShown(TerminalText(bytes));
    CheckShown(EscapeControls(bytes));
    CheckShown(TerminalText(TypedText(bytes)));
    return 0;
}
