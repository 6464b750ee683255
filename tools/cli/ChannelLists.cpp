/*
 * Converts between channel indices and the labels the channel sheets show, and maps indices and
 * ranges onto the four list sheets. ChannelLabel supplies every label, and ChannelIndexOf searches
 * those labels back, so the two always agree.
 */
#include "ChannelLists.h"

#include "FileCommandArgs.h"

#include "app/SheetHandlerServices.h"
#include "radio/catalogue/ChannelListText.h"
#include "radio/image/MemoryMap.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

constexpr int kFirstChannelSheet = 0;
constexpr int kLastChannelSheet = 3;
// The call channel's row label in its sheet.
constexpr std::string_view kCallChannelLabel = "C";

} // namespace

// Upper-cases the label, then tries every index from 0 to the call channel in turn, so "1a" finds
// the index whose label is "1A".
std::optional<int> ChannelIndexOf(std::string_view label) {
    std::string upper(label);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (int index = 0; index <= MemoryMap::kCallChannel; ++index) {
        if (ChannelLabel(index) == upper)
            return index;
    }
    return std::nullopt;
}

std::string ChannelLabel(int index) {
    // The call channel is tested first, so it keeps "C" even if it lies at or after
    // kScanEdgeFirst. Indices from kScanEdgeFirst on are labelled by their offset from that first
    // scan edge.
    if (index == MemoryMap::kCallChannel)
        return std::string(kCallChannelLabel);
    if (index >= MemoryMap::kScanEdgeFirst)
        return ChannelListText::ScanEdge(index - MemoryMap::kScanEdgeFirst);
    return ChannelListText::NumberFrom0(index);
}

std::string ChannelLabel(int first, int last) {
    return first == last ? ChannelLabel(first) : ChannelLabel(first) + "-" + ChannelLabel(last);
}

// Tries sheets 0 to 3 in order and returns the first whose group contains the index.
int ChannelSheetOf(int index) {
    for (int sheet = kFirstChannelSheet; sheet <= kLastChannelSheet; ++sheet) {
        const ChannelGroup group = ChannelGroupOfSheet(sheet);
        if (index >= group.first && index <= group.last)
            return sheet;
    }
    return -1;
}

ChannelRange ChannelListRows(int sheetNumber) {
    const ChannelGroup group = ChannelGroupOfSheet(sheetNumber);
    return {sheetNumber, group.first, group.last};
}

ChannelRange ParseChannelRange(const std::string& argument, const std::string& text) {
    // The search starts at position 1, so a leading '-' is never taken as the separator; "-5" goes
    // whole to ChannelIndexOf and fails.
    const std::size_t dash = text.find('-', 1);
    const std::optional<int> first = ChannelIndexOf(text.substr(0, dash));
    const std::optional<int> last =
        dash == std::string::npos ? first : ChannelIndexOf(text.substr(dash + 1));
    if (!first || !last)
        throw UsageError{argument +
                         " takes a channel number as the sheets show it (0 to 199, "
                         "1A to 3B, C) or two joined by '-', not '" +
                         text + "'"};
    const int sheet = ChannelSheetOf(*first);
    // Both ends must fall in one list, so "99-100" spans sheets 0 and 1 and throws, and an index
    // no sheet holds gives -1 on that side.
    if (sheet != ChannelSheetOf(*last))
        throw UsageError{argument + " '" + text +
                         "' spans two channel lists (0-99, 100-199, 1A-3B, C)"};
    // Ordered here so that "12-10" yields first 10 and last 12.
    return {sheet, std::min(*first, *last), std::max(*first, *last)};
}

} // namespace cli
