// The frame of a printed page: the sheet's title top left, the program's name
// top right and the maker's name bottom right, each with a black bar towards
// the middle; what lies between is the content area. The same on paper and in
// the preview, at the surface's resolution.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class cmcGTex;
class cuiSheet;

class PageFrame {
public:
    // The frame of the sheet's pages: its title, the program's and the
    // maker's names, and the sheet's font face at the frame size.
    PageFrame(cuiSheet& sheet, cmcGTex& texts, int pixelsPerInch);

    // The content area inside frame (the margin rectangle).
    QRect Content(const QRect& frame) const;
    void Draw(QPainter& painter, const QRect& frame) const;

    const QFont& Font() const { return font_; }

private:
    int TextHeight() const;
    int BarHeight() const;

    QString title_;
    QString program_;
    QString maker_;
    QFont font_;
};
