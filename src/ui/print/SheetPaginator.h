// Cuts sheets into printed pages: builds each sheet for the printer at the
// printer font size, frames the pages, cuts the sheet into blocks that fit
// (shrinking the font of a block that does not, up to three times) and then,
// by the mode, prints the pages and/or records them for the preview.
#pragma once

#include "ui/print/PrintedSheet.h"
#include "ui/print/dst_Preview.h"

#include <QRect>

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class PrintDocument;
class cmcGTex;

enum PaginateMode : unsigned {
    kPaginateCount = 0,   // count the pages only
    kPaginatePrint = 1,   // draw them on the running document
    kPaginatePreview = 2, // record them for the preview
};

// The printer font size of the setting, in points.
inline constexpr int kMinPrinterFontSize = 8;
inline constexpr int kMaxPrinterFontSize = 12;

class SheetPaginator {
public:
    // device: the printer whose resolution and pages are used.
    SheetPaginator(SheetFactory factory, cmcGTex& texts, QPagedPaintDevice& device);

    void SetFontSize(int points) { fontSize_ = points; }
    int FontSize() const { return fontSize_; }
    void SetScreenPixelsPerInch(int ppi) { screenPixelsPerInch_ = ppi; }
    int ScreenPixelsPerInch() const { return screenPixelsPerInch_; }
    // Print All asks each sheet whether it takes part in printing all.
    void SetPrintAll(bool on) { printAll_ = on; }
    // Asked before every page; the page loop stops when it answers yes.
    void SetCancelTest(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }
    // The running document pages are printed on (print mode).
    void SetDocument(PrintDocument* document) { document_ = document; }

    // The margin rectangle of the device's pages from "GI_Sys_Printer_Margins".
    QRect MarginRect() const;
    // Returns the number of pages of the sheet; a sheet with nothing to
    // print has none.
    int PaginateSheet(const std::string& reference, const QRect& margins, unsigned mode);

    // The pages recorded in preview mode.
    std::vector<dst_Preview>& Pages() { return pages_; }
    const SheetFactory& Factory() const { return factory_; }
    cmcGTex& Texts() { return texts_; }
    QPagedPaintDevice& Device() { return device_; }

private:
    dst_Preview Record(const std::string& reference, const QRect& margins, const QRect& content,
                       const PrintBlock& block, BlockSize size, int fontHeight) const;
    QRect ToScreen(const QRect& rect) const;

    SheetFactory factory_;
    cmcGTex& texts_;
    QPagedPaintDevice& device_;
    int fontSize_ = 10;
    int screenPixelsPerInch_ = 96;
    bool printAll_ = false;
    std::function<bool()> cancelled_;
    PrintDocument* document_ = nullptr;
    std::vector<dst_Preview> pages_;
};
