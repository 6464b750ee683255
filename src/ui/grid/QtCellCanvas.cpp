/*
 * Implements the sheet's CellCanvas on a QPainter. Text is measured and drawn with fonts from a
 * shared QtFontCache, and colours resolve through the given system colours. Lines and rectangles
 * are drawn as filled rectangles.
 */
#include "ui/grid/QtCellCanvas.h"

#include "ui/QtCellFont.h"
#include "ui/UiText.h"
#include "ui/grid/CellMarkArt.h"

#include <QPainter>

#include <string>

namespace {

QRect ToQRect(const CellRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

QString ShownText(std::string_view line) {
    // Plain ASCII, the common case, needs no code page conversion.
    for (const char c : line) {
        // A single byte at 0x80 or above sends the whole line through the code page conversion.
        if (static_cast<unsigned char>(c) >= 0x80)
            return UiText(std::string(line));
    }
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

const QtFontCache::Entry& QtFontCache::Get(const CellFont& font) {
    // Entries are keyed by the record's address and rebuilt when the stored copy no longer equals
    // the record, so a font edited in place gets a fresh QFont on its next use.
    std::unique_ptr<Entry>& entry = entries_[&font];
    if (!entry || !(entry->record == font)) {
        const QFont qfont = ToQFont(font);
        entry = std::make_unique<Entry>(Entry{font, qfont, QFontMetrics(qfont)});
    }
    return *entry;
}

QtCellCanvas::QtCellCanvas(QPainter& painter, const SystemColours& colours, QtFontCache& fonts)
    : painter_(painter), colours_(colours), fonts_(fonts) {}

TextExtent QtCellCanvas::LineExtent(const CellFont& font, std::string_view line) {
    const QtFontCache::Entry& entry = fonts_.Get(font);
    return TextExtent{entry.metrics.horizontalAdvance(ShownText(line)), entry.metrics.height()};
}

void QtCellCanvas::DrawText(int x, int y, const CellFont& font, CellColor colour,
                            std::string_view line, const CellRect* clip) {
    const QtFontCache::Entry& entry = fonts_.Get(font);
    if (clip) {
        // The painter's state is saved only when there is a clip, and it is restored right after
        // drawing, so the clip does not reach later drawing.
        painter_.save();
        painter_.setClipRect(ToQRect(*clip), Qt::IntersectClip);
    }
    painter_.setFont(entry.font);
    painter_.setPen(Colour(colour));
    // y is the top of the line; adding the ascent gives the baseline that drawText expects.
    painter_.drawText(QPoint(x, y + entry.metrics.ascent()), ShownText(line));
    if (clip)
        painter_.restore();
}

void QtCellCanvas::FillRect(const CellRect& rect, CellColor colour) {
    painter_.fillRect(ToQRect(rect), Colour(colour));
}

void QtCellCanvas::DrawLine(int x1, int y1, int x2, int y2, CellColor colour) {
    // Lines are horizontal or vertical: filled pixel by pixel, both ends in.
    painter_.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2))),
                      Colour(colour));
}

void QtCellCanvas::DrawMark(CellMark mark, const CellRect& box, bool asShape, CellColor colour) {
    const QRect area = ToQRect(box);
    switch (mark) {
    case CellMark::Tick:
        DrawTickMark(painter_, area, Colour(colour));
        break;
    case CellMark::Error:
        // Drawn as a shape, the marks use black and white instead of their colours.
        DrawErrorMark(painter_, area, asShape ? QColor(Qt::black) : QColor(0xD0, 0x20, 0x20));
        break;
    case CellMark::Warning:
        DrawWarningMark(painter_, area, asShape ? QColor(Qt::white) : QColor(0xF5, 0xC2, 0x18),
                        asShape ? QColor(Qt::black) : QColor(0x80, 0x60, 0x00));
        break;
    }
}

int QtCellCanvas::MarkImageWidth() const {
    return kMarkImageWidth;
}
