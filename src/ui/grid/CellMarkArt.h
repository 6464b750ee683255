// The pictures of the cell marks, drawn in code so that they stay crisp at
// any scale: the error cross, the warning triangle and the tick of a set bit.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The width of the marks on screen, in device-independent pixels.
inline constexpr int kMarkImageWidth = 12;

// A filled diagonal cross of twelve points whose arms are box width / 8 thick.
void DrawErrorMark(QPainter& painter, const QRect& box, const QColor& fill);
// A triangle outlined with a pen of box width / 16 + 1 holding an exclamation
// mark: a bar tapering from a third to two thirds down and a dot below three
// quarters.
void DrawWarningMark(QPainter& painter, const QRect& box, const QColor& fill,
                     const QColor& outline);
// A tick of five points in the largest square centred in the box.
void DrawTickMark(QPainter& painter, const QRect& box, const QColor& fill);
