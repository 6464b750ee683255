/*
 * Makes a PDF printer, picks the paper for the system locale, and prints sheets through a
 * paginator. PrintSheets lends the paginator a PrintDocument while paginating, then finishes the
 * document and returns the page count, or -1 on failure.
 */
#include "ui/print/PdfOutput.h"

#include "ui/print/PrintDocument.h"
#include "ui/print/SheetPaginator.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, QPageSize::PageSizeId size) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(kPdfPixelsPerInch);
    // A full page with zero margins makes the page rectangle the whole sheet of paper.
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF()));
    printer->setCopyCount(1);
    printer->setCreator(QStringLiteral("rw6810pn"));
    return printer;
}

QPageSize::PageSizeId LocalePaper() {
    // Letter under the US imperial measurement system, A4 under every other.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

int PrintSheets(SheetPaginator& paginator, const std::vector<std::string>& references, bool all) {
    PrintDocument document(paginator.Device());
    paginator.SetDocument(&document);
    paginator.SetPrintAll(all);
    const QRect margins = paginator.MarginRect();
    for (const std::string& reference : references)
        paginator.PaginateSheet(reference, margins, kPaginatePrint);
    // The document is detached before End, so the paginator cannot add to a finished document.
    paginator.SetDocument(nullptr);
    const bool started = document.Pages() > 0;
    const bool ended = document.End();
    // A failed document, or pages that could not be ended, give -1; with no pages, End's result is
    // not checked and 0 is returned.
    if (document.Failed() || (started && !ended))
        return -1;
    return document.Pages();
}
