/*
 * Measures text of several lines by splitting it at line feeds and asking a TextMetrics for each
 * line, and supplies a fixed-width line measure computed from the font height alone.
 */
#include "sheet/TextMetrics.h"

#include <algorithm>
#include <cstdlib>

TextExtent MeasureText(TextMetrics& metrics, const CellFont& font, std::string_view text) {
    TextExtent total;
    for (;;) {
        const std::size_t feed = text.find('\n');
        const TextExtent line = metrics.LineExtent(font, text.substr(0, feed));
        total.width = std::max(total.width, line.width);
        total.height += line.height;
        // A trailing line feed leaves a last empty line that still adds height: with
        // FixedTextMetrics at height -12, "ab\n" gives width 12 and height 24.
        if (feed == std::string_view::npos)
            return total;
        text.remove_prefix(feed + 1);
    }
}

TextExtent FixedTextMetrics::LineExtent(const CellFont& font, std::string_view line) {
    // The height's sign is dropped and it is clamped to 1..10000, and the width is capped at 2^30,
    // so the result always fits in int.
    const int lineHeight = std::max(1, std::min(std::abs(font.height), 10000));
    const int byteWidth = std::max(1, lineHeight / 2);
    const auto bytes = static_cast<long long>(line.size());
    return {static_cast<int>(std::min<long long>(bytes * byteWidth, 1 << 30)), lineHeight};
}
