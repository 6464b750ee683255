// Printing on Qt's offscreen platform into real PDF files: page counts, the
// fixed columns and rows and the frame texts on every page (read back with
// pdftotext where it is installed), joined header groups, margins, shrinking,
// and the preview's navigation and Setting dialog.
#include "WindowTestSupport.h"
#include "app/AppObjects.h"
#include "app/HeadlessMainView.h"
#include "app/indMain.h"
#include "base/QtSettingsStorage.h"
#include "base/indEnviron.h"
#include "sheet/cuiSheet.h"
#include "text/AppMessageBox.h"
#include "text/TextStores.h"
#include "ui/QtTextMetrics.h"
#include "ui/print/PdfOutput.h"
#include "ui/print/PreviewSetting.h"
#include "ui/print/PrintedSheet.h"
#include "ui/print/PrintingDialog.h"
#include "ui/print/SheetPaginator.h"
#include "ui/print/cuiPreview.h"
#include "ui/print/cuiPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// The reference of the memory-channel sheet that most tests paginate and print.
const std::string kMemory = "[St_ColCut]GI_Sheet_MemoryCH,0,0";

// The text of each page of a PDF file; empty when pdftotext is missing.
QStringList PageTexts(const QString& pdf) {
    // Looked up on PATH; callers skip the text checks when the tool is not found.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return {};
    QProcess run;
    run.start(tool, {"-layout", pdf, "-"});
    // Waits at most one minute.
    run.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page, which is dropped below. With no output at all, the single empty piece is dropped too
    // and the list comes back empty.
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private:
    // Settings and the lock folder live in the temporary folder, and the screen size is fixed at
    // 1920 by 1080, so results do not depend on the host.
    EnvironPlatform Platform() const {
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(dir_->filePath("RW-6810P-N.conf"));
        platform.lockFolder = dir_->path();
        platform.screenSize = [] { return ScreenSize{1920, 1080}; };
        return platform;
    }

    QString Pdf(const QString& name) const { return dir_->filePath(name); }

    // A paginator on a PDF printer of the paper at 600 dpi.
    std::unique_ptr<SheetPaginator> Paginator(QPrinter& printer, int points) {
        // Every call makes a new paginator, so font size and pages are never shared between calls.
        auto paginator = std::make_unique<SheetPaginator>(DocumentSheetFactory(MainCtl(), metrics_),
                                                          GTex(), printer);
        paginator->SetFontSize(points);
        return paginator;
    }

    // The pages of the references recorded for the preview.
    std::vector<dst_Preview> Record(QPrinter& printer, int points,
                                    const std::vector<std::string>& references) {
        auto paginator = Paginator(printer, points);
        for (const std::string& reference : references)
            paginator->PaginateSheet(reference, paginator->MarginRect(), kPaginatePreview);
        return paginator->Pages();
    }

    // Runs the Print All command. The headless view records the references it was asked to print,
    // and those are returned.
    std::vector<std::string> AllSheets() {
        cmcCellCapsule request;
        MainCtl().RunCommand(CL_Menu_File_Print_All, request);
        return view_.printed;
    }

    // Recreated in init, so each test starts with an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppObjectsScope> objects_;
    HeadlessMainView view_;
    QtTextMetrics metrics_;
    RecordingPresenter presenter_;
    // The presenter that was active before init, put back in cleanup.
    MessagePresenter* previousPresenter_ = nullptr;

private Q_SLOTS:
    void init() {
        // Messages go to presenter_, so tests can read what would have been shown.
        previousPresenter_ = SetMessagePresenter(&presenter_);
        dir_ = std::make_unique<QTemporaryDir>();
        objects_ =
            std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"}, Platform());
        MainCtl().AttachView(&view_);
    }

    void cleanup() {
        // Undoes init in reverse order: the view is detached before the objects go, and the folder
        // is removed after them.
        MainCtl().DetachView(&view_);
        objects_.reset();
        dir_.reset();
        SetMessagePresenter(previousPresenter_);
    }

    void pageCountsOfTheMemorySheetAndPrintAll_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("memoryPages");
        QTest::addColumn<int>("allPages");
        // At 8 points the memory sheet takes 4 pages and all sheets take 16. At 12 points the same
        // sheets need 9 and 22 pages.
        QTest::newRow("8 points") << 8 << 4 << 16;
        QTest::newRow("12 points") << 12 << 9 << 22;
    }

    void pageCountsOfTheMemorySheetAndPrintAll() {
        QFETCH(int, points);
        QFETCH(int, memoryPages);
        QFETCH(int, allPages);
        const std::vector<std::string> all = AllSheets();
        QVERIFY(all.size() > 5);
        for (const auto& [name, references, expected] :
             {std::tuple{QString("memory.pdf"), std::vector<std::string>{kMemory}, memoryPages},
              std::tuple{QString("all.pdf"), all, allPages}}) {
            const auto printer = MakePdfPrinter(Pdf(name), QPageSize::A4);
            auto paginator = Paginator(*printer, points);
            // The last argument is true only when several sheets are printed together. The
            // returned page count is compared with the expected one.
            QCOMPARE(PrintSheets(*paginator, references, references.size() > 1), expected);
            const QStringList pages = PageTexts(Pdf(name));
            // Without pdftotext, only the page counts are checked.
            if (pages.isEmpty())
                continue;
            QCOMPARE(pages.size(), expected);
            for (const QString& page : pages) {
                // The frame texts must appear on every page, not only on the first.
                QVERIFY2(page.contains("RW-6810P-N Rev.1.0"), qPrintable(page));
                QVERIFY2(page.contains("Orvo Inc."), qPrintable(page));
            }
        }
    }

    void everyPageRepeatsFixedPartsAndStartsOnAGroupBoundary() {
        const auto printer = MakePdfPrinter(Pdf("memory.pdf"), QPageSize::A4);
        const std::vector<dst_Preview> pages = Record(*printer, 12, {kMemory});
        auto paginator = Paginator(*printer, 12);
        // Printing must give as many pages as the preview recorded at the same font size.
        QCOMPARE(PrintSheets(*paginator, {kMemory}, false), static_cast<int>(pages.size()));

        // A separate build of the same sheet, used only to read its fixed columns, fixed rows and
        // break marks.
        PrintedSheet sheet(DocumentSheetFactory(MainCtl(), metrics_), kMemory, printer.get(), 600,
                           nullptr);
        sheet.Build(100);
        const SheetExtents extents = sheet.Extents();
        QSet<int> firstCols;
        for (const dst_Preview& page : pages) {
            // A page starts either right after the fixed columns or at a column marked as a break,
            // so no joined header group is split across pages.
            QVERIFY(page.firstCol == extents.fixedCols ||
                    extents.breakBefore[static_cast<std::size_t>(page.firstCol)]);
            firstCols.insert(page.firstCol);
        }
        QVERIFY2(firstCols.size() > 1, "the sheet is wider than a page");

        const QStringList texts = PageTexts(Pdf("memory.pdf"));
        for (int i = 0; i < texts.size(); ++i) {
            const QString& text = texts[i];
            // The fixed rows (headers) and columns (channel numbers).
            QVERIFY2(text.contains("Memory CH") &&
                         text.contains(QRegularExpression("\\n\\s*CH\\s")),
                     qPrintable(text));
            // The first channel printed is the page's first row less the fixed rows. For example,
            // firstRow 53 with 3 fixed rows gives "50".
            const QString firstChannel =
                QString::number(pages[static_cast<std::size_t>(i)].firstRow - extents.fixedRows);
            QVERIFY2(text.contains(QRegularExpression("\\n\\s*" + firstChannel + "\\b")),
                     qPrintable(text));
        }
    }

    // The printing command: the main window is disabled from the printer
    // choice to the end, Print All prints a sheet per tick after the preview.
    void printAllAfterThePreviewWithTheMainWindowDisabled() {
        QWidget mainWindow;
        mainWindow.show();
        cuiPrinter printer(&mainWindow, DocumentSheetFactory(MainCtl(), metrics_), GTex(),
                           Environ());
        const QString path = Pdf("all.pdf");
        // Stands in for the printer dialog; the printer it returns writes to the PDF path.
        printer.SetPrinterChoice([&](QWidget*) { return MakePdfPrinter(path, QPageSize::A4); });
        int previewPages = 0;
        bool disabledDuringPreview = false;
        // Runs in place of the preview window. Returning true asks to print, and the runner
        // records the page count and whether the main window was disabled at that point.
        printer.SetPreviewRunner([&](cuiPreview& preview) {
            previewPages = preview.PageCount();
            disabledDuringPreview = !mainWindow.isEnabled();
            return true;
        });
        printer.PrintAll(AllSheets());
        // PrintAll returns at once and prints on timer ticks, with the main window disabled and
        // the progress dialog shown.
        QVERIFY(printer.Busy());
        QVERIFY(!mainWindow.isEnabled());
        QVERIFY(printer.Dialog()->isVisible());
        // Spins the event loop until the last tick ends the job, for at most one minute.
        QTRY_VERIFY_WITH_TIMEOUT(!printer.Busy(), 60000);
        QVERIFY(mainWindow.isEnabled());
        QVERIFY(disabledDuringPreview);
        QCOMPARE(previewPages, 16);
        const QStringList pages = PageTexts(path);
        QVERIFY(QFile::exists(path));
        if (!pages.isEmpty())
            QCOMPARE(pages.size(), previewPages);
        // A successful run shows no message.
        QVERIFY(presenter_.shown.isEmpty());
    }

    void closingThePreviewOrCancellingPrintsNothing() {
        QWidget mainWindow;
        cuiPrinter printer(&mainWindow, DocumentSheetFactory(MainCtl(), metrics_), GTex(),
                           Environ());
        const QString path = Pdf("none.pdf");
        printer.SetPrinterChoice([&](QWidget*) { return MakePdfPrinter(path, QPageSize::A4); });
        // Returning false acts as closing the preview without printing.
        printer.SetPreviewRunner([](cuiPreview&) { return false; });
        printer.PrintSheet(kMemory);
        QVERIFY(!printer.Busy());
        QVERIFY(mainWindow.isEnabled());

        // Cancel before the first tick of Print All.
        printer.SetPreviewRunner([&](cuiPreview&) {
            // Queued, so the click happens after PrintAll has shown the dialog and gone back to
            // the event loop, before the first tick prints anything.
            QTimer::singleShot(0, &printer, [&] {
                QTest::mouseClick(printer.Dialog()->CancelButton(), Qt::LeftButton);
            });
            return true;
        });
        printer.PrintAll(AllSheets());
        QTRY_VERIFY_WITH_TIMEOUT(!printer.Busy(), 60000);
        QVERIFY(mainWindow.isEnabled());
        // No PDF exists, because the job was cancelled before any sheet was printed.
        QVERIFY(!QFile::exists(path));

        // The setup cancelled: nothing happens at all.
        printer.SetPrinterChoice([](QWidget*) { return nullptr; });
        printer.PrintSheet(kMemory);
        QVERIFY(!printer.Busy());
        QVERIFY(presenter_.shown.isEmpty());
    }

    void noOutputAtAllSaysThatNoPrinterIsConnected() {
        QWidget mainWindow;
        cuiPrinter printer(&mainWindow, DocumentSheetFactory(MainCtl(), metrics_), GTex(),
                           Environ());
        printer.SetPrinterChoice(
            [&](QWidget*) { return MakePdfPrinter(Pdf("missing-folder/x.pdf"), QPageSize::A4); });
        printer.SetPreviewRunner([](cuiPreview&) { return true; });
        printer.PrintSheet(kMemory);
        QVERIFY(!printer.Busy());
        QVERIFY(mainWindow.isEnabled());
        QCOMPARE(presenter_.shown, QStringList{"No Printer is connected.\nConnect a printer."});
    }

    void marginsAt600DotsPerInch() {
        const auto printer = MakePdfPrinter(Pdf("m.pdf"), QPageSize::A4);
        // Printers from MakePdfPrinter work at 600 dpi, so the margins below are in 600-dpi
        // pixels.
        QCOMPARE(printer->logicalDpiY(), 600);
        const QRect margins = Paginator(*printer, 10)->MarginRect();
        QCOMPARE(margins.left(), 354);
        QCOMPARE(margins.top(), 236);
        // The right and bottom margins are measured from the paper's far edges.
        QCOMPARE(margins.right(), printer->width() - 119);
        QCOMPARE(margins.bottom(), printer->height() - 119);
    }

    void aBlockTooWideForThePageIsShrunk() {
        // A page so narrow that the frequency group does not fit.
        auto printer = MakePdfPrinter(Pdf("narrow.pdf"), QPageSize::A4);
        // A page 50 mm wide at A4 height.
        printer->setPageSize(QPageSize(QSizeF(50, 297), QPageSize::Millimeter));
        const std::vector<dst_Preview> pages = Record(*printer, 12, {kMemory});
        QVERIFY(!pages.empty());
        // Blocks that fit keep the 12-point font (100 pixels at 600 dpi); the
        // frequency group does not fit and is printed smaller.
        const auto shrunk = std::count_if(pages.begin(), pages.end(), [](const dst_Preview& page) {
            // 12 points at 600 dpi is 12 × 600 / 72 = 100 pixels, so a smaller height marks a
            // shrunk block.
            return page.fontHeight < 100;
        });
        QVERIFY(shrunk > 0);
        QVERIFY(shrunk < static_cast<long>(pages.size()));
    }

    void previewPagesThroughKeysAndPageBox() {
        const auto printer = MakePdfPrinter(Pdf("p.pdf"), QPageSize::A4);
        auto paginator = Paginator(*printer, 12);
        paginator->PaginateSheet(kMemory, paginator->MarginRect(), kPaginatePreview);
        QVERIFY(paginator->Pages().size() >= 3);
        // Keeps only three pages, so the last page has index 2.
        paginator->Pages().resize(3);
        cuiPreview preview(nullptr, *paginator, Environ());
        preview.ShowPage(0);
        preview.show();
        QLineEdit* box = preview.PageBox();
        box->setFocus();

        // From page 0, two PageDowns reach page 2. A third stays on the last page, and the box
        // shows the 1-based number "3".
        QTest::keyClick(box, Qt::Key_PageDown);
        QTest::keyClick(box, Qt::Key_PageDown);
        QCOMPARE(preview.CurrentPage(), 2);
        QTest::keyClick(box, Qt::Key_PageDown);
        QCOMPARE(preview.CurrentPage(), 2);
        QCOMPARE(box->text(), QString("3"));

        preview.ShowPage(0);
        box->selectAll();
        // The box takes digits only, so "9x9" becomes "99". Return on a number past the end goes
        // to the last page.
        QTest::keyClicks(box, "9x9");
        QCOMPARE(box->text(), QString("99"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(preview.CurrentPage(), 2);
        QCOMPARE(box->text(), QString("3"));

        // Zoomed, Up and Down turn pages.
        preview.ZoomButton()->setChecked(true);
        // Up goes back from page 2 to page 1.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(preview.CurrentPage(), 1);
        // Turning pages never asks to print.
        QVERIFY(!preview.PrintRequested());
    }

    void settingFiveStoresTwelvePointsAndPaginatesAgain() {
        const auto printer = MakePdfPrinter(Pdf("s.pdf"), QPageSize::A4);
        auto paginator = Paginator(*printer, 8);
        paginator->PaginateSheet(kMemory, paginator->MarginRect(), kPaginatePreview);
        const std::size_t pagesAt8 = paginator->Pages().size();
        cuiPreview preview(nullptr, *paginator, Environ());
        preview.ShowPage(1);
        preview.show();
        // Queued, so it runs inside the modal dialog's loop that the click below opens, and it
        // picks the fifth choice.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<PreviewSetting*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // At 8 points, the choice "1" is selected.
            QCOMPARE(dialog->Choice()->currentText(), QString("1"));
            dialog->Choice()->setCurrentIndex(4);
            QCOMPARE(dialog->Choice()->currentText(), QString("5"));
            dialog->accept();
        });
        QTest::mouseClick(preview.SettingButton(), Qt::LeftButton);
        // The setting is stored in the environment and the paginator, and the sheet is paginated
        // again into more pages than at 8 points.
        QCOMPARE(Environ().FontSizePrinter(), 12);
        QCOMPARE(paginator->FontSize(), 12);
        QVERIFY(paginator->Pages().size() > pagesAt8);
        // 12 × 600 / 72 = 100 pixels.
        QCOMPARE(paginator->Pages().front().fontHeight, 12 * 600 / 72);
        // After paginating again, the preview goes back to the first page.
        QCOMPARE(preview.CurrentPage(), 0);
        // Focus returns to the page box when the window is active; on the offscreen platform it
        // may not be.
        QVERIFY(preview.PageBox()->hasFocus() || !preview.isActiveWindow());
    }
};

QTEST_MAIN(PrintTest)
#include "test_print.moc"
