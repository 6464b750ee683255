/*
 * Shared low-level text scanners for the mark-up readers. Each one walks its input byte by byte.
 * ScanGroups treats a lead byte, as judged by IsLeadByte, as the start of a two-byte character.
 * ReadEntryLines is the only one that copies text: it turns the store's entry text into separate
 * line strings.
 */
#include "sheet/MarkupText.h"

#include "text/Cp932Bytes.h"
#include "text/cmcGTex.h"

#include <climits>
#include <cstdint>

int ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping inside the loop keeps value from growing past int64 on long digit strings. For
        // example, "99999999999" reads as 2147483647 and "-99999999999" as -2147483647.
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<std::uint8_t>(text.front()) <= 0x20)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<std::uint8_t>(text.back()) <= 0x20)
        text.remove_suffix(1);
    return text;
}

void ScanGroups(std::string_view line, const std::function<void(std::string_view)>& each) {
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsLeadByte(static_cast<std::uint8_t>(line[i]))) {
            // Stepping over the trail byte keeps a second byte that equals '(' or ')' from opening
            // or closing a group, inside a group or outside one.
            ++i;
        } else if (open == std::string_view::npos) {
            if (line[i] == '(')
                open = i + 1;
        } else if (line[i] == ')') {
            each(line.substr(open, i - open));
            open = std::string_view::npos;
        }
    }
}

std::vector<std::string> ReadEntryLines(cmcGTex& store, std::string_view key) {
    const std::string entry = store.GetEntry(key);
    std::vector<std::string> lines;
    if (entry.empty()) {
        // An entry without value lines reads its terminating "#" line here.
        if (!store.GetLine(key, 0).starts_with('#'))
            lines.emplace_back();
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = entry.find('\n', start);
        // When no feed is left, substr with npos reads to the end, so the last piece is kept. For
        // example, "a\nb\n" gives "a", "b" and a trailing empty line.
        lines.emplace_back(entry.substr(start, feed - start));
        if (feed == std::string::npos)
            break;
        start = feed + 1;
    }
    return lines;
}
