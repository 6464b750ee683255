// Feeds arbitrary overlays and keys to the overlay store: look-ups must either
// answer or end through the fatal-error path, never read out of bounds.
#include "FatalCatcher.h"
#include "TestOverlay.h"
#include "text/cmcGTex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FatalCatcher catcher;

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
    const TestOverlay overlay(std::vector<std::string>(lines.begin() + 1, lines.end()));

    cmcGTex store;
    store.SetSource(&overlay.source);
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
        } catch (const FatalErrorThrown&) {
        }
        key.clear();
        ++n;
    }
    return 0;
}
