// The program's date and time formats from the system's short date format
// and separators.
#include "app/DateFormats.h"

#include <gtest/gtest.h>

namespace {

TEST(DateFormats, FieldOrderSeparatorsAndFallbacks) {
    struct Case {
        const char* systemFormat;
        char dateSeparator;
        char timeSeparator;
        bool japanese;
        int order;
        const char* shortDate;
        const char* longTime;
    };
    const Case cases[] = {
        {"yyyy-MM-dd", '-', ':', false, 0, "yyyy-mm-dd", "hh:nn:ss"},
        {"M/d/yy", '/', ':', false, 1, "mm/dd/yyyy", "hh:nn:ss"},
        {"dd.MM.yyyy", '.', '.', false, 2, "dd.mm.yyyy", "hh.nn.ss"},
        // Quoted text is skipped; an unknown separator becomes "/".
        {"'d' d MMM yyyy", ' ', ':', false, 2, "dd/mm/yyyy", "hh:nn:ss"},
        // No order to be found: year first on a Japanese system only.
        {"EEEE", '/', ':', true, 0, "yyyy/mm/dd", "hh:nn:ss"},
        {"EEEE", '/', ':', false, 1, "mm/dd/yyyy", "hh:nn:ss"},
        // Any other time separator becomes ":".
        {"d/M/yyyy", '/', 'h', false, 2, "dd/mm/yyyy", "hh:nn:ss"},
    };
    for (const Case& c : cases) {
        const DateFormats formats =
            DateFormats::From(c.systemFormat, c.dateSeparator, c.timeSeparator, c.japanese);
        EXPECT_EQ(formats.dateOrder, c.order) << c.systemFormat;
        EXPECT_EQ(formats.shortDate, c.shortDate) << c.systemFormat;
        EXPECT_EQ(formats.longTime, c.longTime) << c.systemFormat;
    }
}

} // namespace
