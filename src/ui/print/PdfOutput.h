// Printing without dialogs: the PDF printer the window falls back to when the
// system has no printer and that the command-line tool writes with, and the
// printing of a list of sheets in one document.
#pragma once

#include <QPageSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class SheetPaginator;

// The resolution PDF pages are laid out at.
inline constexpr int kPdfPixelsPerInch = 600;

// A printer writing a PDF file of portrait pages of the size, one copy,
// coordinates from the paper's corner.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, QPageSize::PageSizeId size);

// The paper the system's locale uses by default: Letter where it measures in
// inches (the United States and some others), else A4.
QPageSize::PageSizeId LocalePaper();

// Prints the sheets in one document on the paginator's device (Print All
// when all); returns the number of pages, or -1 when the device could not be
// printed on.
int PrintSheets(SheetPaginator& paginator, const std::vector<std::string>& references, bool all);
