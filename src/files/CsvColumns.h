// The columns of the channel lists exchanged as comma-separated files: their
// titles, in the order an export writes them, and the value tables that turn
// the coded channel settings into texts and back.
#pragma once

#include <string>
#include <string_view>

namespace CsvColumns {

enum Column : int {
    kChNo,
    kFrequency,
    kDup,
    kDupReverse,
    kOffset,
    kTxInhibit,
    kTs,
    kMode,
    kNameDisp,
    kName,
    kSkip,
    kRfPower,
    kTone,
    kRepeaterTone,
    kTsqlFrequency,
    kDtcsCode,
    kDtcsPolarity,
    kDtmf,
    kCount
};

// What an unrecognised text becomes, and is written for a code without text.
inline constexpr int kNotFound = 0xFFFF;
inline constexpr std::string_view kNotFoundText = "NOT_FOUND";

// Codes of the file that the radio has no field value for.
inline constexpr int kModeAuto = 2;
inline constexpr int kSkipPSkip = 3;
inline constexpr int kSkipOn = 1;

// "CH No", "Frequency" ... "DTMF"; empty outside the columns.
std::string_view Title(int column);

// Whether the column is written and read through a value table.
bool IsCoded(int column);

// The text of the first table entry with the code, "NOT_FOUND" when there is
// none; in the TS column the point is written as the decimal mark.
std::string CodeText(int column, int code, char decimalMark);

// The code of a text: trimmed, compared without regard to case; in the TS
// column a "," is read as "."; in the DTCS Code column a number also matches
// its code without leading zeros ("23" is "023"). A text that is none of the
// column's words may be one the sheets show for a value ("-DUP", "12.5k",
// "88.5", CsvSheetSpellings). kNotFound when neither matches.
int TextCode(int column, std::string_view text);

} // namespace CsvColumns
