// The drawing surface of cells on any QPainter: the grid's viewport, a
// printer page or a preview image. Fonts are made once per font record and
// system colours resolve through the palette given.
#pragma once

#include "sheet/CellCanvas.h"
#include "sheet/SystemColours.h"
#include "ui/QtCellColor.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <unordered_map>

class QPainter;

// The fonts of the cell records a surface has met, kept across paints: a font
// is made again only when its record changed.
class QtFontCache {
public:
    struct Entry {
        CellFont record;
        QFont font;
        QFontMetrics metrics;
    };
    const Entry& Get(const CellFont& font);

private:
    std::unordered_map<const CellFont*, std::unique_ptr<Entry>> entries_;
};

class QtCellCanvas final : public CellCanvas {
public:
    QtCellCanvas(QPainter& painter, const SystemColours& colours, QtFontCache& fonts);

    TextExtent LineExtent(const CellFont& font, std::string_view line) override;
    void DrawText(int x, int y, const CellFont& font, CellColor colour, std::string_view line,
                  const CellRect* clip) override;
    void FillRect(const CellRect& rect, CellColor colour) override;
    void DrawLine(int x1, int y1, int x2, int y2, CellColor colour) override;
    void DrawMark(CellMark mark, const CellRect& box, bool asShape, CellColor colour) override;
    int MarkImageWidth() const override;

private:
    QColor Colour(CellColor colour) const { return ToQColor(colours_.Resolve(colour)); }

    QPainter& painter_;
    const SystemColours& colours_;
    QtFontCache& fonts_;
};
