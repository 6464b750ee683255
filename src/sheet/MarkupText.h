// Small scanners shared by the mark-up readers: decimal numbers, trimming,
// parenthesised option groups and reading an entry's lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class cmcGTex;

// A decimal number with leading blanks and an optional sign, read up to the
// first non-digit; text that is not a number reads as 0. The magnitude is
// clamped to INT_MAX.
int ParseDecimal(std::string_view text);

// Blanks and control characters (bytes up to 0x20) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

// Calls each(option) for the text between every "(" and the next ")"; text
// outside groups is ignored, and there is neither escape nor nesting. An
// unclosed group is dropped.
void ScanGroups(std::string_view line, const std::function<void(std::string_view)>& each);

// The value lines of an entry up to the line that begins with "#". A missing
// key is fatal (the store's rule).
std::vector<std::string> ReadEntryLines(cmcGTex& store, std::string_view key);
