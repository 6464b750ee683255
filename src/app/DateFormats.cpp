/*
 * Derives the program's date and time formats from the system's Qt locale. FromSystem reads the
 * short date and long time formats and takes a separator from each with SeparatorOf. From then
 * maps the field order found by FieldOrder to one of three fixed short-date patterns and puts the
 * date separator in place of '/'.
 */
#include "app/DateFormats.h"

#include "base/SystemLanguage.h"

#include <QLocale>

#include <algorithm>

namespace {

// The order of the first y, M and d fields outside quoted text, as a text
// such as "ymd"; fields that do not occur are left out.
std::string FieldOrder(std::string_view format) {
    std::string order;
    bool quoted = false;
    for (const char c : format) {
        // An apostrophe toggles the quoted state, and the apostrophe itself is never a field.
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // Both M and m count as the month field. For example, "dd.MM.yyyy" gives "dmy".
        const char field = c == 'y' || c == 'Y'   ? 'y'
                           : c == 'M' || c == 'm' ? 'm'
                           : c == 'd'             ? 'd'
                                                  : 0;
        if (field && order.find(field) == std::string::npos)
            order += field;
    }
    return order;
}

// The first character of the format that is none of the fields' letters and
// not quoted: the system's separator.
char SeparatorOf(std::string_view format, std::string_view letters, char fallback) {
    bool quoted = false;
    for (const char c : format) {
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        // Spaces are skipped as well, so "dd.MM.yyyy" with the letters "yMdm" gives '.'.
        if (!quoted && letters.find(c) == std::string_view::npos && c != ' ')
            return c;
    }
    return fallback;
}

} // namespace

DateFormats DateFormats::From(std::string_view systemShortDate, char dateSeparator,
                              char timeSeparator, bool japaneseSystem) {
    DateFormats formats;
    // Only '.' changes the time format; any other separator keeps "hh:nn:ss".
    if (timeSeparator == '.')
        formats.longTime = "hh.nn.ss";
    // A date separator other than '-', '.' or '/' falls back to '/'.
    formats.dateSeparator =
        dateSeparator == '-' || dateSeparator == '.' || dateSeparator == '/' ? dateSeparator : '/';
    const std::string order = FieldOrder(systemShortDate);
    if (order == "ymd") {
        formats.dateOrder = 0;
        formats.shortDate = "yyyy/mm/dd";
    } else if (order == "mdy") {
        formats.dateOrder = 1;
        formats.shortDate = "mm/dd/yyyy";
    } else if (order == "dmy") {
        formats.dateOrder = 2;
        formats.shortDate = "dd/mm/yyyy";
    } else {
        // Reached when the order is partial or unknown, for example "yyyy" alone, which gives just
        // "y".
        formats.dateOrder = japaneseSystem ? 0 : 1;
        formats.shortDate = japaneseSystem ? "yyyy/mm/dd" : "mm/dd/yyyy";
    }
    // For example, the day-month-year order with '.' becomes "dd.mm.yyyy".
    std::replace(formats.shortDate.begin(), formats.shortDate.end(), '/', formats.dateSeparator);
    return formats;
}

DateFormats DateFormats::FromSystem() {
    const QLocale locale = QLocale::system();
    const std::string date = locale.dateFormat(QLocale::ShortFormat).toStdString();
    const std::string time = locale.timeFormat(QLocale::LongFormat).toStdString();
    return From(date, SeparatorOf(date, "yMdm", '/'), SeparatorOf(time, "hHmsapAPtz", ':'),
                SystemPrimaryLanguage() == kJapanesePrimaryLanguage);
}
