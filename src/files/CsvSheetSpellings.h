// The texts the channel sheets show for the coded settings of a channel
// file's columns ("-DUP", "12.5k", "88.5", "Mid-L"), which an import takes
// as well as the file's own words; an export never writes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace CsvSheetSpellings {

struct Spelling {
    std::string text;
    int code; // the column's file code (CsvColumns::TextCode of its word)
};

// Every text the sheets show for the column's values, on either power
// variant; empty for a column that is not coded.
std::span<const Spelling> Spellings(int column);

// The code of the sheet's text equal to the key without regard to case;
// CsvColumns::kNotFound when the sheets show no such text in the column.
int Code(int column, std::string_view key);

} // namespace CsvSheetSpellings
