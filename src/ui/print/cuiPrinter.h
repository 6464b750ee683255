// Runs the printing of the open sheet (Print) or of a list of sheets (Print
// All): the printer setup (or a PDF file when the system has no printer), the
// preview, then the pages on the printer with the printing dialog; Print All
// prints one sheet per 50 ms tick so that Cancel stays responsive. The main
// window is disabled from the setup to the end.
#pragma once

#include "base/cmcTask.h"
#include "ui/print/PrintedSheet.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;
class PrintDocument;
class PrintingDialog;
class SheetPaginator;
class cmcGTex;
class cuiPreview;
class indEnviron;

class cuiPrinter final : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the main window.
    cuiPrinter(QWidget* mainWindow, SheetFactory factory, cmcGTex& texts, indEnviron& environ);
    ~cuiPrinter() override;

    void PrintSheet(const std::string& reference);
    void PrintAll(const std::vector<std::string>& references);
    // A command is running (preview or printing).
    bool Busy() const { return printer_ != nullptr; }

    // The printer a command prints on, nullptr to stop: by default the
    // system's printer setup dialog, or the offer of a PDF file when the
    // system has no printer.
    using PrinterChoice = std::function<std::unique_ptr<QPrinter>(QWidget* parent)>;
    void SetPrinterChoice(PrinterChoice choice) { choosePrinter_ = std::move(choice); }
    // Shows the preview; true when the user pressed Print. By default modal.
    using PreviewRunner = std::function<bool(cuiPreview& preview)>;
    void SetPreviewRunner(PreviewRunner runner) { runPreview_ = std::move(runner); }

    PrintingDialog* Dialog() const { return dialog_.get(); }

private:
    void Run(const std::vector<std::string>& references, bool all);
    void PrintAllTick();
    void EndDocument();
    void Finish();
    void NoPrinter();
    std::unique_ptr<QPrinter> ChooseSystemPrinter(QWidget* parent);

    QWidget* mainWindow_;
    SheetFactory factory_;
    cmcGTex& texts_;
    indEnviron& environ_;
    PrinterChoice choosePrinter_;
    PreviewRunner runPreview_;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<SheetPaginator> paginator_;
    std::unique_ptr<PrintingDialog> dialog_;
    std::unique_ptr<PrintDocument> document_;
    std::vector<std::string> allSheets_;
    std::size_t nextSheet_ = 0;
    QRect margins_;
    cmcTaskPtr task_;
};
