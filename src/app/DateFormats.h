// The program's date and time formats, fixed once from the system's regional
// settings: the long time format "hh:nn:ss" with the system's separator when
// it is ":" or ".", and a short date format whose field order follows the
// system's (year-month-day, month-day-year or day-month-year).
#pragma once

#include <string>
#include <string_view>

struct DateFormats {
    int dateOrder = 1; // 0 year-month-day, 1 month-day-year, 2 day-month-year
    char dateSeparator = '/';
    std::string shortDate = "mm/dd/yyyy";
    std::string longTime = "hh:nn:ss";

    // systemShortDate is the system's short date format in Qt's notation
    // (quoted text is skipped); an order that cannot be found gives 0 on a
    // Japanese system and 1 elsewhere.
    static DateFormats From(std::string_view systemShortDate, char dateSeparator,
                            char timeSeparator, bool japaneseSystem);
    // The same from the system locale.
    static DateFormats FromSystem();
};
