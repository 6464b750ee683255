// The channel lists that the channels command edits, each shown by one sheet
// of the tree (sheet numbers 0 to 3: memory channels 0-99 and 100-199, the
// program scan edges, the call channel), and their channel numbers as those
// sheets show them: 0 to 199, 1A to 3B and C.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// A block of rows of one list.
struct ChannelRange {
    int sheetNumber = 0;
    int first = 0;
    int last = 0;
};

// The memory-kind index of a channel number; nothing for a text that no
// channel sheet shows (letters in either case).
std::optional<int> ChannelIndexOf(std::string_view label);
// The channel number of an index, and of a block ("10-12", or "10" alone).
std::string ChannelLabel(int index);
std::string ChannelLabel(int first, int last);

// The list holding a channel number, -1 for none.
int ChannelSheetOf(int index);
// The rows of the list of the sheet number.
ChannelRange ChannelListRows(int sheetNumber);

// "N" or "A-B" (either order) within one list; a usage error (UsageError)
// names the argument.
ChannelRange ParseChannelRange(const std::string& argument, const std::string& text);

} // namespace cli
