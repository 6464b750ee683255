/*
 * Starts from the application font, so any field the record leaves unset keeps the platform
 * default. Only the face, size, style flags and pitch are changed.
 */
#include "ui/QtCellFont.h"

#include "ui/UiText.h"

#include <QApplication>

#include <cstdlib>

QFont ToQFont(const CellFont& font) {
    QFont result = QApplication::font();
    if (font.face != kDefaultFaceName && font.face != kJapaneseDefaultFaceName &&
        !font.face.empty())
        result.setFamily(UiText(font.face));
    // Example: a height of -12 asks for 12 pixels. A non-negative height sets a point size only
    // when Size() is positive.
    if (font.height < 0)
        result.setPixelSize(std::abs(font.height));
    else if (font.Size() > 0)
        result.setPointSize(font.Size());
    result.setBold(font.style & kFsBold);
    result.setItalic(font.style & kFsItalic);
    result.setUnderline(font.style & kFsUnderline);
    result.setStrikeOut(font.style & kFsStrikeOut);
    if (font.pitch == FontPitch::Fixed) {
        result.setFixedPitch(true);
        result.setStyleHint(QFont::Monospace);
    }
    return result;
}
