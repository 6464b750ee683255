/*
 * Lays out and draws the page frame. The text height comes from the frame font, and the bar height
 * is a tenth of it plus one. The header and footer bands are sized from these two values. Content
 * and Draw use the same bands, so the content never overlaps the text or the bars.
 */
#include "ui/print/PageFrame.h"

#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPointsPerInch = 72;

} // namespace

PageFrame::PageFrame(cuiSheet& sheet, cmcGTex& texts, int pixelsPerInch)
    : title_(UiText(sheet.GetTitle()).trimmed()),
      program_(UiText(texts.GetLine("GI_Sys_AppTitleRev", 0))),
      maker_(UiText(texts.GetLine("GI_Sys_Maker", 0))) {
    const CellFont* sheetFont = sheet.BaseCell().EffectiveFont();
    // The sheet's font face with its style cleared; a sheet with no font uses a default CellFont.
    CellFont record = sheetFont ? *sheetFont : CellFont{};
    record.style = 0;
    font_ = ToQFont(record);
    // Frame points, at least 1, are converted to pixels: 9 points at 600 pixels per inch gives 75
    // pixels.
    const int points = std::max(1, std::atoi(texts.GetLine("GI_Sys_Printer_FrameFont", 0).c_str()));
    font_.setPixelSize(std::max(1, points * pixelsPerInch / kPointsPerInch));
}

int PageFrame::TextHeight() const {
    return QFontMetrics(font_).height();
}

// A tenth of the text height, and one more.
int PageFrame::BarHeight() const {
    // A text height of 40 gives a bar height of 5.
    return static_cast<int>(TextHeight() * 0.1) + 1;
}

QRect PageFrame::Content(const QRect& frame) const {
    const int h = TextHeight();
    const int c = BarHeight();
    // Each band is the text height, one bar and five bars' worth of gap: with h 40 and c 5, the
    // content starts 70 pixels below the frame's top. The bottom is capped at the top, so the
    // rectangle never turns inside out.
    const int top = frame.top() + h + c + 5 * c;
    const int bottom = frame.bottom() - 1 - h - c - 5 * c;
    return QRect(QPoint(frame.left(), top), QPoint(frame.right(), std::max(top, bottom)));
}

void PageFrame::Draw(QPainter& painter, const QRect& frame) const {
    const QFontMetrics metrics(font_);
    const int h = TextHeight();
    const int c = BarHeight();
    // Save and restore keep the caller's font and pen.
    painter.save();
    painter.setFont(font_);
    painter.setPen(Qt::black);
    // Right-aligned text ends one pixel inside the frame.
    const int rightEnd = frame.right() - 1;
    painter.drawText(QPoint(frame.left(), frame.top() + metrics.ascent()), title_);
    painter.drawText(
        QPoint(rightEnd - metrics.horizontalAdvance(program_), frame.top() + metrics.ascent()),
        program_);
    // The header bar lies directly under the title line.
    painter.fillRect(QRect(frame.left(), frame.top() + h, frame.width(), c), Qt::black);

    const int makerTop = frame.bottom() - h; // its last pixel row one above the margin
    painter.drawText(
        QPoint(rightEnd - metrics.horizontalAdvance(maker_), makerTop + metrics.ascent()), maker_);
    painter.fillRect(QRect(frame.left(), makerTop - c, frame.width(), c), Qt::black);
    painter.restore();
}
