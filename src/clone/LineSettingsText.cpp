/*
 * Turns a comma-separated line-setting string into LineSettings, reading the fields by position
 * and keeping the defaults for fields that are absent.
 */
#include "clone/LineSettingsText.h"

#include "base/PortNumber.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

// A comma byte (0x2C) is never the second byte of a code page 932 character,
// so every comma separates fields.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // There is always at least one field: "" gives one empty field, and "9600,,8" gives three
        // fields with an empty middle one.
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

SerialParity ParityOf(std::string_view field) {
    // Only the first non-space character counts, so " even" reads as E and a blank field means no
    // parity.
    const auto letter = std::find_if_not(field.begin(), field.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c));
    });
    if (letter == field.end())
        return SerialParity::kNone;
    switch (std::toupper(static_cast<unsigned char>(*letter))) {
    case 'O':
        return SerialParity::kOdd;
    case 'E':
        return SerialParity::kEven;
    case 'M':
        return SerialParity::kMark;
    case 'S':
        return SerialParity::kSpace;
    default:
        return SerialParity::kNone;
    }
}

} // namespace

LineSettings ParseLineSettings(std::string_view text) {
    LineSettings settings;
    const std::vector<std::string_view> fields = SplitFields(text);
    // ParsePortNumber reads a decimal number the way atoi does.
    settings.baud = static_cast<unsigned>(std::max(ParsePortNumber(fields[0]), 0));
    if (fields.size() > 1)
        settings.parity = ParityOf(fields[1]);
    if (fields.size() > 2)
        settings.dataBits = std::clamp(ParsePortNumber(fields[2]), 4, 8);
    if (fields.size() > 3) {
        // The whole field is compared, so " 2" or "2.0" keeps one stop bit.
        if (fields[3] == "1.5")
            settings.stopBits = SerialStopBits::kOneAndHalf;
        else if (fields[3] == "2")
            settings.stopBits = SerialStopBits::kTwo;
    }
    return settings;
}
