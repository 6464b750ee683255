/*
 * Runs a print command from start to end. Run gets a printer from choosePrinter_, builds a
 * SheetPaginator on it, records the sheets' pages for the preview, and lets runPreview_ decide
 * whether to print. On Print it shows the printing dialog and gives the paginator a PrintDocument
 * and a cancel test that pumps events. One sheet is then printed at once, while Print All is
 * handed to task_, whose PrintAllTick prints one sheet per period. EndDocument closes the document
 * and reports a failure; Finish releases the printer, paginator and dialog and re-enables the main
 * window, so Busy turns false again.
 */
#include "ui/print/cuiPrinter.h"

#include "base/indEnviron.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"
#include "ui/UiText.h"
#include "ui/print/PdfOutput.h"
#include "ui/print/PrintDocument.h"
#include "ui/print/PrintingDialog.h"
#include "ui/print/SheetPaginator.h"
#include "ui/print/cuiPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace {

// Period in milliseconds set on task_ for Print All; each tick prints at most one sheet.
constexpr int kPrintAllTickMs = 50;
// Pause in milliseconds after the printing dialog is first shown and events are processed, before
// pagination takes the thread.
constexpr int kDialogSettleMs = 10;

// Vertical logical DPI of the primary screen, rounded to an integer (95.6 gives 96); 96 when Qt
// reports no primary screen.
int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

cuiPrinter::cuiPrinter(QWidget* mainWindow, SheetFactory factory, cmcGTex& texts,
                       indEnviron& environ)
    : QObject(mainWindow), mainWindow_(mainWindow), factory_(std::move(factory)), texts_(texts),
      environ_(environ), task_(cmcTask::Create()) {
    // These defaults can be replaced through SetPrinterChoice and SetPreviewRunner; the choice
    // lambda captures this.
    choosePrinter_ = [this](QWidget* parent) { return ChooseSystemPrinter(parent); };
    runPreview_ = [](cuiPreview& preview) { return preview.ShowPreview(); };
    // Run starts the ticks with SetPeriod(kPrintAllTickMs), and PrintAllTick ends them with
    // SetPeriod(-1).
    task_->SetCallback([this](cmcTask&) { PrintAllTick(); });
}

cuiPrinter::~cuiPrinter() {
    // Stops the ticks, so PrintAllTick cannot be called on a destroyed object.
    task_->Stop();
}

void cuiPrinter::PrintSheet(const std::string& reference) {
    Run({reference}, false);
}

void cuiPrinter::PrintAll(const std::vector<std::string>& references) {
    Run(references, true);
}

// The system's printers through its setup dialog; without any, a PDF file
// the user names.
std::unique_ptr<QPrinter> cuiPrinter::ChooseSystemPrinter(QWidget* parent) {
    // The application title is the caption of both the PDF offer and the file dialog.
    const std::string caption = texts_.GetLine("GI_Sys_AppTitle", 0);
    // With no installed printer, a PDF file is offered instead; declining the offer or cancelling
    // the file dialog returns nullptr, which Run treats as stop.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (AppMessageBox(texts_.GetEntry("GI_Sys_Printer_PdfOffer"), caption,
                          MsgStyle::kOkCancel | MsgStyle::kIconQuestion) != MsgAnswer::kOk)
            return nullptr;
        const QString path =
            QFileDialog::getSaveFileName(parent, UiText(caption), QDir::homePath(),
                                         UiText(texts_.GetLine("GI_Sys_Printer_PdfFilter", 0)));
        if (path.isEmpty())
            return nullptr;
        // Appends .pdf unless the name already ends with it in any letter case: "report" becomes
        // "report.pdf", while "Report.PDF" stays as it is.
        return MakePdfPrinter(path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf",
                              LocalePaper());
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Full page makes printer coordinates start at the paper corner and not at the printable area.
    printer->setFullPage(true);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Whatever copy count was chosen in the dialog, one copy is printed.
    printer->setCopyCount(1);
    return printer;
}

void cuiPrinter::Run(const std::vector<std::string>& references, bool all) {
    // A second command while one runs is ignored; printer_ stays set from here until Finish, and
    // Busy tests exactly that.
    if (Busy())
        return;
    printer_ = choosePrinter_(mainWindow_);
    if (!printer_)
        return;
    // An unusable printer is released at once, so Busy does not stay true, and the user is told.
    if (!printer_->isValid()) {
        printer_.reset();
        NoPrinter();
        return;
    }
    if (mainWindow_)
        mainWindow_->setEnabled(false);
    dialog_ = std::make_unique<PrintingDialog>(mainWindow_, texts_);
    paginator_ = std::make_unique<SheetPaginator>(factory_, texts_, *printer_);
    paginator_->SetFontSize(environ_.FontSizePrinter());
    paginator_->SetScreenPixelsPerInch(ScreenPixelsPerInch());
    paginator_->SetPrintAll(all);
    // The margins are read once and used for both the preview pages and the printed pages.
    margins_ = paginator_->MarginRect();

    bool print = false;
    {
        // Scoped, so the preview window is destroyed before printing starts; the sheets are
        // paginated in preview mode after it is built and before runPreview_ shows it.
        cuiPreview preview(nullptr, *paginator_, environ_);
        for (const std::string& reference : references)
            paginator_->PaginateSheet(reference, margins_, kPaginatePreview);
        print = runPreview_(preview);
    }
    if (!print) {
        Finish();
        return;
    }

    // Showing the dialog and draining the event queue lets it be painted before pagination blocks
    // the thread.
    dialog_->show();
    QCoreApplication::processEvents();
    QThread::msleep(kDialogSettleMs);
    // The paginator calls this test to learn whether to stop; processing events here is what lets
    // the dialog's Cancel button be clicked during a long sheet.
    paginator_->SetCancelTest([this] {
        QCoreApplication::processEvents();
        return dialog_->Cancelled();
    });
    document_ = std::make_unique<PrintDocument>(*printer_);
    paginator_->SetDocument(document_.get());
    if (!all) {
        // PrintSheet passes exactly one reference, so front() is that sheet, and it is printed
        // synchronously.
        paginator_->PaginateSheet(references.front(), margins_, kPaginatePrint);
        EndDocument();
        Finish();
        return;
    }
    // Print All keeps its own copy of the list and returns; from here each tick prints sheet
    // nextSheet_.
    allSheets_ = references;
    nextSheet_ = 0;
    task_->SetPeriod(kPrintAllTickMs);
}

void cuiPrinter::PrintAllTick() {
    // A tick that arrives while no document is open does nothing.
    if (!document_)
        return;
    // The same test runs before and after the sheet, so the run ends on the tick of the last
    // sheet: with 3 sheets, tick 3 prints index 2, nextSheet_ becomes 3, and the second test falls
    // through to the end.
    if (nextSheet_ < allSheets_.size() && !dialog_->Cancelled() && !document_->Failed())
        paginator_->PaginateSheet(allSheets_[nextSheet_++], margins_, kPaginatePrint);
    if (nextSheet_ < allSheets_.size() && !dialog_->Cancelled() && !document_->Failed())
        return;
    task_->SetPeriod(-1);
    EndDocument();
    Finish();
}

void cuiPrinter::EndDocument() {
    // The document is detached from the paginator before it is destroyed; the failure flag is read
    // before End, so it is still known after the document is gone.
    paginator_->SetDocument(nullptr);
    const bool failed = document_->Failed();
    document_->End();
    document_.reset();
    if (failed)
        NoPrinter();
}

void cuiPrinter::Finish() {
    allSheets_.clear();
    nextSheet_ = 0;
    dialog_.reset();
    // The paginator was built on *printer_, so it is released before the printer; releasing
    // printer_ makes Busy false.
    paginator_.reset();
    printer_.reset();
    if (mainWindow_) {
        mainWindow_->setEnabled(true);
        mainWindow_->activateWindow();
    }
}

void cuiPrinter::NoPrinter() {
    AppMessageBox(texts_.GetEntry("GI_Sys_Printer_NoPrinter"), texts_.GetLine("GI_Sys_AppTitle", 0),
                  MsgStyle::kOk | MsgStyle::kIconError);
}
