/*
 * Reads the list that maps sheet keys to the names under which their column widths are kept, and
 * computes the limits and printer scaling applied to those widths. ReadColumnWidthNames parses the
 * whole list from the store. SheetKeyOfCallText pulls a sheet key out of a call text, and
 * ColumnWidthNameOf looks that key up in the parsed list.
 */
#include "sheet/ColumnWidthMemory.h"

#include "text/cmcGTex.h"

#include <algorithm>
#include <cmath>

// Each line is split at its first colon, so "a:b:c" gives key "a" and name "b:c". Lines without a
// colon are skipped, and an empty entry yields an empty list.
std::vector<ColumnWidthEntry> ReadColumnWidthNames(cmcGTex& store) {
    std::vector<ColumnWidthEntry> names;
    const std::string entry = store.GetEntry(kCellWidthRegListKey);
    std::string_view rest = entry;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // When no newline is left, rest becomes empty and the loop ends after this line.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        names.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))});
    }
    return names;
}

// For example, "[H]Sheet1,2" gives "Sheet1". A '[' with no ']' gives an empty key, and text
// without a comma is returned whole.
std::string_view SheetKeyOfCallText(std::string_view callText) {
    if (callText.starts_with('[')) {
        const std::size_t close = callText.find(']');
        callText =
            close == std::string_view::npos ? std::string_view() : callText.substr(close + 1);
    }
    return callText.substr(0, callText.find(','));
}

std::optional<std::string> ColumnWidthNameOf(const std::vector<ColumnWidthEntry>& names,
                                             std::string_view sheetKey) {
    // This is a linear scan, so with duplicate keys the first line wins.
    for (const ColumnWidthEntry& entry : names) {
        if (entry.sheetKey == sheetKey)
            return entry.name;
    }
    return std::nullopt;
}

int ColumnWidthUpperClamp(std::optional<int> clientWidthLessFixed, bool loading) {
    if (loading || !clientWidthLessFixed)
        return kMaxColumnWidth;
    // The client width is clamped as well: 300 stays 300, 5 becomes 10 and 900 becomes 650.
    return std::clamp(*clientWidthLessFixed, kMinColumnWidth, kMaxColumnWidth);
}

int PrinterColumnWidth(int stored, int printerFontPoints, int printerPixelsPerInch,
                       int screenPixelsPerInch, int fontSizePercentage) {
    const double screenFont = fontSizePercentage * 16.0 / 100.0;
    // A zero percentage or screen ppi would divide by zero, so the stored width is returned
    // unscaled.
    if (screenFont <= 0.0 || screenPixelsPerInch <= 0)
        return stored;
    // Example: stored 80, 10 points, 600 printer ppi, 96 screen ppi and 100% give 1 × 6.25 × 16 /
    // 16 = 6.25, so the result is 500.
    const double factor = (printerFontPoints / 10.0) *
                          (static_cast<double>(printerPixelsPerInch) / screenPixelsPerInch) * 16.0 /
                          screenFont;
    return static_cast<int>(std::lround(stored * factor));
}
