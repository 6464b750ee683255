/*
 * Translates the coded columns of channel files between their codes and texts. There are three
 * kinds of coded column. Most use the small fixed tables below. The two tone columns use
 * ToneCodec's tone texts with "Hz" added. The DTCS code column uses ToneCodec's codes. Writing
 * always uses a column's first matching table word. Reading tries the file's own words first and
 * then the sheet spellings.
 */
#include "files/CsvColumns.h"

#include "files/CsvSheetSpellings.h"
#include "files/CsvText.h"
#include "radio/encodings/ToneCodec.h"

#include <array>
#include <span>

namespace CsvColumns {

namespace {

// One word of a coded column and the file code it stands for; several words may share a code.
struct Entry {
    std::string_view text;
    int code;
};

// Indexed by Column, so Title(kTs) is "TS"; the size kCount keeps the list and the enum the same
// length.
constexpr std::array<std::string_view, kCount> kTitles = {
    "CH No",       "Frequency",     "Dup",
    "Dup Reverse", "Offset",        "TX Inhibit",
    "TS",          "Mode",          "Name Disp",
    "Name",        "SKIP",          "RF Power",
    "TONE",        "Repeater Tone", "TSQL Frequency",
    "DTCS Code",   "DTCS Polarity", "DTMF",
};

constexpr Entry kDupTable[] = {{"OFF", 0}, {"DUP-", 1}, {"DUP+", 2}};
constexpr Entry kOffOnTable[] = {{"OFF", 0}, {"ON", 1}};
constexpr Entry kTsTable[] = {{"5kHz", 0},    {"6.25kHz", 1}, {"10kHz", 2},
                              {"12.5kHz", 3}, {"15kHz", 4},   {"20kHz", 5},
                              {"25kHz", 6},   {"30kHz", 7},   {"50kHz", 8}};
constexpr Entry kModeTable[] = {{"FM", 0}, {"FM-N", 1}, {"Auto", kModeAuto}};
constexpr Entry kSkipTable[] = {{"OFF", 0}, {"SKIP", kSkipOn}, {"PSKIP", kSkipPSkip}};
constexpr Entry kPowerTable[] = {{"High", 0}, {"Low", 1}, {"Mid", 2}, {"Mid-H", 3}};
// "TSQL-R" and "TSQL R" both read as 5; CodeText(kTone, 5, '.') writes the first of them,
// "TSQL-R".
constexpr Entry kToneModeTable[] = {{"OFF", 0},     {"TONE", 1},   {"TSQL", 2},
                                    {"DTCS(T)", 3}, {"DTCS", 4},   {"TSQL-R", 5},
                                    {"TSQL R", 5},  {"DTCS-R", 6}, {"DTCS R", 6}};
constexpr Entry kPolarityTable[] = {{"BOTH N", 0}, {"TN-RR", 1}, {"TR-RN", 2}, {"BOTH R", 3}};
constexpr Entry kDtmfTable[] = {{"OFF", 0}, {"DTMF", 1}};

// An empty span means the column has no fixed table; IsCoded and the lookup loops rely on that
// rather than on a separate flag.
std::span<const Entry> FixedTable(int column) {
    switch (column) {
    case kDup:
        return kDupTable;
    case kDupReverse:
    case kTxInhibit:
    case kNameDisp:
        return kOffOnTable;
    case kTs:
        return kTsTable;
    case kMode:
        return kModeTable;
    case kSkip:
        return kSkipTable;
    case kRfPower:
        return kPowerTable;
    case kTone:
        return kToneModeTable;
    case kDtcsPolarity:
        return kPolarityTable;
    case kDtmf:
        return kDtmfTable;
    default:
        return {};
    }
}

bool IsToneColumn(int column) {
    return column == kRepeaterTone || column == kTsqlFrequency;
}

// The codec's tone text with "Hz" appended: the file's word carries the unit, while the sheet
// spelling is the bare text.
std::string ToneEntryText(int index) {
    return ToneCodec::ToneText(index) + "Hz";
}

// A text of digits only, as a number; -1 otherwise.
int DigitsValue(std::string_view text) {
    // At most six digits keeps value * 10 + digit well inside int; "023" gives 23, "2a" gives -1.
    if (text.empty() || text.size() > 6)
        return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The code of a trimmed text among the file's own words; kNotFound when none
// matches.
int TableCode(int column, std::string_view key) {
    if (IsToneColumn(column)) {
        for (int index = 0; index < ToneCodec::kToneCount; ++index) {
            if (CsvText::EqualsIgnoringCase(key, ToneEntryText(index)))
                return index;
        }
        return kNotFound;
    }
    if (column == kDtcsCode) {
        // A key of digits matches by number as well as by exact text, so "23" finds the entry
        // whose text is "023".
        const int number = DigitsValue(key);
        for (int index = 0; index < ToneCodec::kDtcsCount; ++index) {
            if (key == ToneCodec::DtcsText(index) || number == ToneCodec::DtcsCode(index))
                return index;
        }
        return kNotFound;
    }
    // The first case-blind match wins; a column without a table falls through to kNotFound.
    for (const Entry& entry : FixedTable(column)) {
        if (CsvText::EqualsIgnoringCase(key, entry.text))
            return entry.code;
    }
    return kNotFound;
}

} // namespace

std::string_view Title(int column) {
    return column >= 0 && column < kCount ? kTitles[static_cast<std::size_t>(column)]
                                          : std::string_view{};
}

bool IsCoded(int column) {
    return !FixedTable(column).empty() || IsToneColumn(column) || column == kDtcsCode;
}

std::string CodeText(int column, int code, char decimalMark) {
    // A tone or DTCS code outside its codec's range is written as "NOT_FOUND" rather than indexing
    // past the codec.
    if (IsToneColumn(column)) {
        return code >= 0 && code < ToneCodec::kToneCount ? ToneEntryText(code)
                                                         : std::string(kNotFoundText);
    }
    if (column == kDtcsCode) {
        return code >= 0 && code < ToneCodec::kDtcsCount ? ToneCodec::DtcsText(code)
                                                         : std::string(kNotFoundText);
    }
    for (const Entry& entry : FixedTable(column)) {
        if (entry.code != code)
            continue;
        std::string text(entry.text);
        // Only the TS words contain a point; with a "," mark, "12.5kHz" is written as "12,5kHz".
        if (column == kTs) {
            for (char& c : text) {
                if (c == '.')
                    c = decimalMark;
            }
        }
        return text;
    }
    return std::string(kNotFoundText);
}

int TextCode(int column, std::string_view text) {
    std::string key(CsvText::Trim(text));
    // The reverse of CodeText's mark substitution: "12,5kHz" becomes "12.5kHz" before the lookup,
    // whatever the decimal mark.
    if (column == kTs) {
        for (char& c : key) {
            if (c == ',')
                c = '.';
        }
    }
    const int code = TableCode(column, key);
    // Sheet spellings are consulted only when no file word matches.
    return code != kNotFound ? code : CsvSheetSpellings::Code(column, key);
}

} // namespace CsvColumns
