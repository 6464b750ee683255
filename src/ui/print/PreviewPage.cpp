/*
 * Redraws one recorded preview page from scratch. The sheet is made again through the factory and
 * set up for the printer, but it is drawn onto the bitmap, so the recorded character height is
 * first converted from printer pixels to screen pixels. The frame is drawn at screen resolution.
 * The block's columns and rows are then stretched to the recorded content area and drawn.
 */
#include "ui/print/PreviewPage.h"

#include "sheet/cuiSheet.h"
#include "ui/print/PageFrame.h"

#include <QImage>
#include <QPainter>

void DrawPreviewPage(QImage& bitmap, const dst_Preview& page, const SheetFactory& factory,
                     cmcGTex& texts, const PreviewSurface& surface) {
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 0, bitmap.width() - 1, bitmap.height() - 1));

    PrintedSheet printed(factory, page.sheet, surface.printer, surface.printerPixelsPerInch,
                         &bitmap);
    // The recorded height is in printer pixels: 83 at 600 ppi becomes 83 * 96 / 600 = 13 screen
    // pixels; max(1, …) keeps a zero printer resolution from dividing by zero.
    printed.Build(page.fontHeight * surface.screenPixelsPerInch /
                  std::max(1, surface.printerPixelsPerInch));
    const PageFrame frame(printed.Sheet(), texts, surface.screenPixelsPerInch);
    frame.Draw(painter, page.frameRect);

    const PrintBlock block{page.firstCol, page.colCount, page.firstRow, page.rowCount};
    // Widths are stretched on the sheet before Extents() is read, so the extents carry them; row
    // heights are stretched in the copied extents only.
    printed.StretchColumns(block, page.contentRect.width());
    SheetExtents extents = printed.Extents();
    extents.heights = StretchedRowHeights(extents, block, page.contentRect.height());
    DrawBlock(painter, printed.Sheet(), extents, block, page.contentRect.topLeft());
}
