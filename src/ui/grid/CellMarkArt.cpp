/*
 * Draws the three cell marks as vector paths with QPainter, each inside the given box and wrapped
 * in Smoothly so that antialiasing is on only for that drawing. The error and warning marks use
 * only the box's width for both axes, while the tick fits the largest centred square.
 */
#include "ui/grid/CellMarkArt.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// Runs draw with antialiasing, leaving the painter's state as it was.
template <class Draw> void Smoothly(QPainter& painter, const Draw& draw) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw();
    painter.restore();
}

} // namespace

void DrawErrorMark(QPainter& painter, const QRect& box, const QColor& fill) {
    const qreal f = box.width();
    // Integer division sets the arm thickness: a 12-pixel box gives t = 1, a 16-pixel box t = 2,
    // and t is never below 1.
    const qreal t = std::max<qreal>(1, box.width() / 8);
    const qreal h = f / 2;
    const QPointF o = box.topLeft();
    const QPolygonF cross({o + QPointF(0, t), o + QPointF(t, 0), o + QPointF(h, h - t),
                           o + QPointF(f - t, 0), o + QPointF(f, t), o + QPointF(h + t, h),
                           o + QPointF(f, f - t), o + QPointF(f - t, f), o + QPointF(h, h + t),
                           o + QPointF(t, f), o + QPointF(0, f - t), o + QPointF(h - t, h)});
    Smoothly(painter, [&] {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(cross);
    });
}

void DrawWarningMark(QPainter& painter, const QRect& box, const QColor& fill,
                     const QColor& outline) {
    const qreal f = box.width();
    // This is also integer division: a width of 12 gives a pen of 1, and 32 gives 3. Insetting the
    // corners by half the pen keeps the stroke inside the box.
    const qreal pen = box.width() / 16 + 1;
    const QPointF o = box.topLeft();
    const qreal inset = pen / 2;
    const QPolygonF triangle({o + QPointF(f / 2, inset), o + QPointF(f - inset, f - inset),
                              o + QPointF(inset, f - inset)});
    const qreal cx = f / 2;
    // The bar narrows from f/6 wide at a third of the height to f/12 at two thirds; for f = 12
    // that is from 2 pixels to 1.
    const QPolygonF bar({o + QPointF(cx - f / 12, f / 3), o + QPointF(cx + f / 12, f / 3),
                         o + QPointF(cx + f / 24, 2 * f / 3), o + QPointF(cx - f / 24, 2 * f / 3)});
    const QRectF dot(o + QPointF(cx - f / 12, 3 * f / 4), QSizeF(f / 6, f / 6));
    Smoothly(painter, [&] {
        painter.setPen(QPen(outline, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(fill);
        painter.drawPolygon(triangle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Qt::black));
        painter.drawPolygon(bar);
        painter.drawRect(dot);
    });
}

void DrawTickMark(QPainter& painter, const QRect& box, const QColor& fill) {
    const qreal side = std::min(box.width(), box.height());
    // The leftover of the longer side is split evenly. A 20×12 box gives side 12, with o 4 pixels
    // right of the left edge.
    const QPointF o(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2);
    const auto at = [&](qreal x, qreal y) { return o + QPointF(x * side, y * side); };
    const QPolygonF tick(
        {at(0.12, 0.52), at(0.40, 0.84), at(0.90, 0.24), at(0.78, 0.14), at(0.40, 0.62)});
    Smoothly(painter, [&] {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(tick);
    });
}
