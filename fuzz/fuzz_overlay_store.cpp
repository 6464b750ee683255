// Feeds arbitrary overlays and keys to the overlay store: look-ups must either
// answer or end through the fatal-error path, never read out of bounds.
#include "app/FatalError.h"
#include "text/cmcGTex.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Fatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = [] {
        SetFatalErrorHandler([](const std::string& text) { throw Fatal(text); });
        return true;
    }();
    (void)installed;

    // First line: the keys to ask for, separated by spaces; the rest is the overlay.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\0') {
            line += c;
        }
    }
    lines.push_back(line);
    std::vector<const char*> pointers;
    for (std::size_t i = 1; i < lines.size(); ++i)
        pointers.push_back(lines[i].c_str());
    const OverlaySource source{pointers.data(), pointers.size()};

    cmcGTex store;
    store.SetSource(&source);
    std::string key;
    int n = 0;
    for (std::size_t i = 0; i <= lines[0].size(); ++i) {
        if (i < lines[0].size() && lines[0][i] != ' ') {
            key += lines[0][i];
            continue;
        }
        try {
            store.GetLine(key, n % 4);
            store.GetEntry(key);
        } catch (const Fatal&) {
        }
        key.clear();
        ++n;
    }
    return 0;
}
