/*
 * Builds a QFont on each call. A line's width is its horizontal advance and its height is the
 * font's line height.
 */
#include "ui/QtTextMetrics.h"

#include "ui/QtCellFont.h"
#include "ui/UiText.h"

#include <QFontMetrics>

#include <string>

TextExtent QtTextMetrics::LineExtent(const CellFont& font, std::string_view line) {
    const QFontMetrics metrics(ToQFont(font));
    return TextExtent{metrics.horizontalAdvance(UiText(std::string(line))), metrics.height()};
}
