// A sheet built afresh for a printer page or a preview bitmap at a given
// character height, its extents for the page cutter, and the drawing of one
// block of it with its fixed columns and rows through the cell painter.
#pragma once

#include "sheet/PrintBlocks.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <string>

class QPainter;
class TextMetrics;
class cuiSheet;
class indMain;

// Makes the (not yet built) sheet of a sheet reference.
using SheetFactory = std::function<std::unique_ptr<cuiSheet>(const std::string& reference)>;

// The document's sheets as the main controller makes them (handlers, catalogue),
// measured with the given metrics.
SheetFactory DocumentSheetFactory(indMain& host, TextMetrics& metrics);

class PrintedSheet {
public:
    // printer marks the sheet as printed; with a bitmap, the sheet is drawn at
    // scale 1 onto it, otherwise directly at the printer's resolution.
    PrintedSheet(const SheetFactory& factory, const std::string& reference, void* printer,
                 int printerPixelsPerInch, void* bitmap);
    ~PrintedSheet();
    PrintedSheet(const PrintedSheet&) = delete;
    PrintedSheet& operator=(const PrintedSheet&) = delete;

    // Builds the sheet (again) with the character height in surface pixels.
    void Build(int fontHeight);
    cuiSheet& Sheet() { return *sheet_; }
    int FontHeight() const { return fontHeight_; }
    // Column widths, row heights, fixed counts and where a page may end.
    SheetExtents Extents() const;
    // Sets the widths of the block's columns (fixed ones included) so that
    // they fill width, each stretched or shrunk by the same factor.
    void StretchColumns(const PrintBlock& block, int width);

private:
    std::unique_ptr<cuiSheet> sheet_;
    int fontHeight_ = 0;
};

// Row heights of the block's rows (fixed ones included) stretched evenly to
// fill height; other rows keep theirs.
std::vector<int> StretchedRowHeights(const SheetExtents& extents, const PrintBlock& block,
                                     int height);

// Draws the block with the fixed columns and rows, its top left corner at
// origin; extents gives the sizes (the sheet's column widths).
void DrawBlock(QPainter& painter, cuiSheet& sheet, const SheetExtents& extents,
               const PrintBlock& block, QPoint origin);
