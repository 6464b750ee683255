/*
 * For each sheet, PaginateSheet builds it at the setting's point size converted to printer pixels
 * and skips it if it does not take part. It then frames the page and cuts the sheet into blocks
 * that fit the content area. Each block is shrunk when needed, then drawn on the document given by
 * SetDocument and/or recorded as a dst_Preview in screen pixels for the preview to redraw. The
 * cancel test is asked before each block, and a page the document refuses ends the sheet.
 */
#include "ui/print/SheetPaginator.h"

#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"
#include "ui/print/PageFrame.h"
#include "ui/print/PrintDocument.h"

#include <QPagedPaintDevice>

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kShrinkSteps = 3;

} // namespace

SheetPaginator::SheetPaginator(SheetFactory factory, cmcGTex& texts, QPagedPaintDevice& device)
    : factory_(std::move(factory)), texts_(texts), device_(device) {}

QRect SheetPaginator::MarginRect() const {
    const CellRect rect = PageMarginRect(device_.width(), device_.height(), device_.logicalDpiY(),
                                         texts_.GetLine("GI_Sys_Printer_Margins", 0));
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
}

int SheetPaginator::PaginateSheet(const std::string& reference, const QRect& margins,
                                  unsigned mode) {
    const int ppi = device_.logicalDpiY();
    PrintedSheet printed(factory_, reference, &device_, ppi, nullptr);
    // 10 points on a 600 ppi device: 10 * 600 / 72 = 83 pixels.
    const int normalHeight = fontSize_ * ppi / kPointsPerInch;
    printed.Build(normalHeight);
    cuiSheet& sheet = printed.Sheet();
    // Print All and a normal print ask the sheet different questions; a sheet that answers no has
    // 0 pages.
    if (printAll_ ? !sheet.IsPrintableAll() : !sheet.IsPrintable())
        return 0;

    const PageFrame frame(sheet, texts_, ppi);
    const QRect content = frame.Content(margins);
    SheetExtents extents = printed.Extents();
    int pages = 0;
    for (const PrintBlock& block : CutIntoBlocks(extents, content.width(), content.height())) {
        if (cancelled_ && cancelled_())
            break;
        // A previous block may have shrunk the font; each block starts again from the normal
        // height, so one crowded block does not shrink the pages after it.
        if (printed.FontHeight() != normalHeight) {
            printed.Build(normalHeight);
            extents = printed.Extents();
        }
        BlockSize size = MeasureBlock(extents, block);
        // At most kShrinkSteps rebuilds: the font height is scaled by the factor and the block is
        // measured again. A block that still does not fit after the last step is used at that
        // size.
        for (int step = 0; step < kShrinkSteps; ++step) {
            const double factor = ShrinkFactor(size, content.width(), content.height());
            if (factor >= 1.0)
                break;
            printed.Build(static_cast<int>(printed.FontHeight() * factor));
            extents = printed.Extents();
            size = MeasureBlock(extents, block);
        }
        if (mode & kPaginatePrint) {
            // With no document, or a page the device refused, the loop stops; the page that failed
            // is not counted.
            QPainter* painter = document_ ? document_->NextPage() : nullptr;
            if (!painter)
                break;
            frame.Draw(*painter, margins);
            DrawBlock(*painter, sheet, extents, block, content.topLeft());
        }
        // The font height actually used and the measured block size are recorded, so the preview
        // can rebuild this page as printed.
        if (mode & kPaginatePreview)
            pages_.push_back(
                Record(reference, margins, content, block, size, printed.FontHeight()));
        ++pages;
    }
    return pages;
}

QRect SheetPaginator::ToScreen(const QRect& rect) const {
    const int ppi = device_.logicalDpiY();
    const auto scaled = [&](int v) {
        // Scales printer pixels to screen pixels through long long. Right and bottom are scaled
        // from the edge past them and then stepped back, so neighbouring rectangles stay adjacent.
        // At 600 to 96 ppi, left 600 and right 1199 become 96 and 191.
        return static_cast<int>(static_cast<long long>(v) * screenPixelsPerInch_ / ppi);
    };
    return QRect(QPoint(scaled(rect.left()), scaled(rect.top())),
                 QPoint(scaled(rect.right() + 1) - 1, scaled(rect.bottom() + 1) - 1));
}

dst_Preview SheetPaginator::Record(const std::string& reference, const QRect& margins,
                                   const QRect& content, const PrintBlock& block, BlockSize size,
                                   int fontHeight) const {
    dst_Preview page;
    page.sheet = reference;
    page.frameRect = ToScreen(margins);
    // Only the block's measured size is kept, not the whole content area, so the preview stretches
    // the block to the area it takes on paper.
    page.contentRect = ToScreen(QRect(content.topLeft(), QSize(size.width, size.height)));
    page.firstCol = block.firstCol;
    page.firstRow = block.firstRow;
    page.colCount = block.colCount;
    page.rowCount = block.rowCount;
    page.fontHeight = fontHeight;
    return page;
}
