// The grid on Qt's offscreen platform: cells drawn into images and checked by
// their pixels (joined cells, right lines, the lower right line, the dimmed
// tail of a text, clipping, palette changes), and keys sent to the grid and
// its editor (cursor keys, selection lists, the disabled top page, typing a
// frequency into the real catalogue).
#include "FolderPlatform.h"
#include "ScriptedPresenter.h"
#include "StandaloneCatalogueHost.h"
#include "TestOverlay.h"
#include "app/AppObjects.h"
#include "app/SheetHandlerServices.h"
#include "app/SheetReference.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/editing/ChannelEditCommands.h"
#include "radio/image/ChannelCodec.h"
#include "sheet/TextMetrics.h"
#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"
#include "ui/UiText.h"
#include "ui/grid/GridEditor.h"
#include "ui/grid/GridPopupMenu.h"
#include "ui/grid/QtCellCanvas.h"
#include "ui/grid/cuiFBitsR.h"
#include "ui/grid/cuiFlector.h"
#include "ui/grid/cuiGrid.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A sheet of drawing cases: a header joined over six columns, right lines
// before a joined cell and in the last column, a row 20 pixels high with a
// lower right line, a bound cell with a dimmed tail and a too-long text; a
// channel page, a selection list and a page without selectable cells.
const TestOverlay& Overlay() {
    static const TestOverlay overlay({
        "#GI_Sheet_Paint_Style",
        "",
        "#GI_Sheet_Paint_BasicCell",
        "{($Basic)}",
        "#GI_Sheet_Paint_Cells",
        "{($Hd)}Frequency|{($Hd)+}|{($Hd)+}|{($Hd)+}|{($Hd)+}|{($Hd)+}|{($Hd)}",
        "{($X)}AAAA|{($X)}BBBB|{($X)+}|{($X)}CCCC|{($X)}DDDD|{($X)}EEEE|{($X)}FFFF",
        "{($Q)}Q|{($Nl)(%CL_Mch_Name[0])}ABCDEFGH|{($X)}|{($X)}|{($X)}|{($X)}|{($X)}",
        "{($Nw)}WWWWWWWWWWWWWWWW|{($X)}|{($X)}|{($X)}|{($X)}|{($X)}|{($X)}",
        "#",
        "#GI_Sheet_Test_Style",
        "(FixedCols=1)(FixedRows=1)(MultiSelect=Line)(ColSizing)",
        "#GI_Sheet_Test_BasicCell",
        "{($Basic)(%CT_Conv.)}",
        "#GI_Sheet_Test_Cells",
        "{($Hd)(@ch0=0)}CH\t|{($Hd)}Freq\t|{($Hd)}Name",
        ":(LoopFrom 5)",
        "{($Hd)(%CL_Misc_ChNo_0Base[@ch0])}000\t|{($eWh)(%CL_Mch_Freq[@ch0])}999.999999"
        "\t|{($eWh)(%CL_Mch_Name[@ch0])}WWWWWW",
        ":(LoopTo)",
        "#",
        "#GI_Sheet_Sel_Test_Style",
        "",
        "#GI_Sheet_Sel_Test_BasicCell",
        "{($Basic)}",
        "#GI_Sheet_Sel_Test_Cells",
        "{($eWh)(%Flex0[0])}OFF",
        "{($eWh)(%Flex0[1])}ON",
        "{($eWh)(%Flex0[2])}AUTO",
        "#",
        "#GI_Sheet_Top_Style",
        "(TitleString=Top)",
        "#GI_Sheet_Top_BasicCell",
        "{($Basic)}",
        "#GI_Sheet_Top_Cells",
        "{($Nl)}Model|{($Nl)}TR-6810P-N",
        "#",
        "#GI_CellWidthRegList",
        "GI_Sheet_Other:other",
        "#",
        "#GI_AppInd_Button_OkCancel",
        "OK",
        "Cancel",
        "#",
        "#CellModel_Basic",
        "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)",
        "#CellModel_Hd",
        "<-HX(Color=clGray)(Font=,,clWhite,,,fsBold,)",
        "#CellModel_X",
        "<-WHX",
        "#CellModel_Q",
        "<-WHQ(Font=,,,-18,,,)",
        "#CellModel_Nl",
        "<-WH",
        "#CellModel_Nw",
        "<-H",
        "#CellModel_eWh",
        "S<-WHB",
        "#",
    });
    return overlay;
}

// Answers drawing requests with a script's text and records commands.
struct TestDispatcher {
    std::vector<int> commands;
    // The items chosen in selection lists (mode 2) and the texts entered.
    std::vector<int> chosen;
    std::vector<std::string> entered;
    std::string text = "ABCDE";
    int normalLength = 3;

    static int Dispatch(void* context, cmcCellCapsule& request, int interactive) {
        auto& self = *static_cast<TestDispatcher*>(context);
        if (interactive && request.mode == kModeTextEntered) {
            self.entered.push_back(request.inputText);
            return kDispatchNothing;
        }
        if (interactive && request.mode == kModeListChoice) {
            self.chosen.push_back(request.parent->cell->index);
            return kDispatchNothing;
        }
        if (interactive) {
            self.commands.push_back(request.command);
            return kDispatchNothing;
        }
        request.outputText = self.text;
        request.normalLength = static_cast<std::uint8_t>(self.normalLength);
        return kDispatchNothing;
    }
};

int Grey(QRgb pixel) {
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

// The darkest grey level inside a rectangle of the image.
int Darkest(const QImage& image, const QRect& area) {
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, Grey(image.pixel(x, y)));
    return darkest;
}

bool AnyPixel(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

constexpr QRgb kGreyLine = qRgb(0x80, 0x80, 0x80);

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private:
    SheetServices Services() {
        SheetServices services;
        services.metrics = &metrics_;
        return services;
    }

    // The request of a page cell, as the catalogue gets it.
    static cmcCellCapsule RequestFor(cuiSheet& page, int col, int row) {
        cmcCellCapsule request;
        request.sheet = &page;
        request.cell = page.CellAt(col, row).cell;
        request.rect = page.CellRectangle(col, row);
        return request;
    }

    std::unique_ptr<cuiSheet> Make(const std::string& key, bool list = false) {
        auto sheet =
            std::make_unique<cuiSheet>(Services(), nullptr, kNoCategory, 0, store_, key, nullptr);
        sheet->SetDispatcher(&TestDispatcher::Dispatch, &dispatcher_);
        sheet->SetListMode(list);
        sheet->Show();
        return sheet;
    }

    // A window holding a grid that shows the sheet.
    cuiGrid* Host(cuiSheet& sheet, QSize size = QSize(800, 300)) {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* grid = new cuiGrid(window_.get());
        layout->addWidget(grid);
        window_->resize(size);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            return nullptr;
        grid->SetSheet(&sheet);
        grid->setFocus();
        return grid;
    }

    // The memory-channel sheet of channels 0 to 99 over the host's document.
    std::unique_ptr<cuiSheet> MemorySheet(StandaloneCatalogueHost& host, indActiveCell& active,
                                          cmcEvMan* events) {
        SheetServices services = Services();
        services.evMan = events;
        auto sheet = CreateSheet("[St_ColCut]GI_Sheet_MemoryCH,0,0", services,
                                 DocumentSheetHandlerServices(host, events), english_, nullptr);
        sheet->SetDispatcher(&CatalogueDispatch, &active);
        sheet->Show();
        return sheet;
    }

    // The cell of the category and index.
    static CellPos Find(cuiSheet& sheet, int category, int index) {
        for (int row = 0; row < sheet.RowCount(); ++row)
            for (int col = 0; col < sheet.ColCount(); ++col) {
                const cmcCellObj& cell = *sheet.CellAt(col, row).cell;
                if (cell.category == category && cell.index == index)
                    return {col, row};
            }
        return {};
    }

    static std::vector<std::string> Asked(const ScriptedPresenter& presenter) {
        std::vector<std::string> texts;
        for (const ScriptedPresenter::Shown& shown : presenter.shown)
            texts.push_back(shown.text);
        return texts;
    }

    static QImage Shot(cuiGrid& grid) {
        grid.viewport()->repaint();
        return grid.viewport()->grab().toImage();
    }

    QTemporaryDir dir_;
    std::unique_ptr<AppObjectsScope> objects_;
    cmcGTex store_;
    cmcGTex english_;
    FixedTextMetrics metrics_;
    TestDispatcher dispatcher_;
    std::unique_ptr<QWidget> window_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"},
                                                     FolderPlatform(dir_, ScreenSize{1920, 1080}));
        QVERIFY(store_.SetSource(&Overlay().source));
        QVERIFY(english_.SetSource(&kOverlayEnglish));
    }

    void cleanup() {
        window_.reset();
        dispatcher_ = TestDispatcher{};
    }

    void cleanupTestCase() { objects_.reset(); }

    // The header runs on over its five joined cells: no right line between
    // them, its text reaches past the first column, one line after the last.
    void joinedHeaderIsDrawnOnceAcrossSixColumns() {
        auto sheet = Make("GI_Sheet_Paint");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        const QImage image = Shot(*grid);
        const QRect first = grid->CellArea(0, 0);
        const QRect last = grid->CellArea(5, 0);
        const int y = first.center().y();
        for (int col = 0; col < 5; ++col) {
            const QRect cell = grid->CellArea(col, 0);
            QCOMPARE(image.pixel(cell.right(), first.top() + 1), kGreyLine);
        }
        QCOMPARE(image.pixel(last.right(), y), qRgb(255, 255, 255));
        const QRect second = grid->CellArea(1, 0);
        QVERIFY(
            AnyPixel(image, second.adjusted(0, 2, 0, -2), [](QRgb p) { return Grey(p) > 0xC0; }));
        // Nothing of the text again at the start of the later columns.
        const QRect fourth = grid->CellArea(3, 0);
        QVERIFY(!AnyPixel(image, QRect(fourth.left(), first.top() + 2, 8, first.height() - 4),
                          [](QRgb p) { return Grey(p) > 0xC0; }));
    }

    // A cell before a joined one and the last column draw no right line; a
    // lower right line starts 14 pixels down a 20-pixel row.
    void rightLines() {
        auto sheet = Make("GI_Sheet_Paint");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        const QImage image = Shot(*grid);
        const QRect beforeJoin = grid->CellArea(1, 1);
        const QRect joined = grid->CellArea(2, 1);
        const QRect lastCol = grid->CellArea(6, 1);
        const int y = beforeJoin.top() + 2;
        QCOMPARE(image.pixel(beforeJoin.right(), y), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(joined.right(), y), kGreyLine);
        QCOMPARE(image.pixel(lastCol.right(), y), qRgb(255, 255, 255));

        const QRect lower = grid->CellArea(0, 2);
        QCOMPARE(lower.height(), 20);
        QCOMPARE(image.pixel(lower.right(), lower.top() + 13), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(lower.right(), lower.top() + 14), kGreyLine);
        QCOMPARE(image.pixel(lower.right(), lower.bottom()), kGreyLine);
    }

    // normalLength 3 on "ABCDE": "ABC" in the font colour, "DE" in silver;
    // 255 keeps the whole line in the font colour.
    void dimmedTailOfAText() {
        for (const int normal : {3, 255}) {
            dispatcher_.normalLength = normal;
            auto sheet = Make("GI_Sheet_Paint");
            cuiGrid* grid = Host(*sheet);
            QVERIFY(grid);
            const QImage image = Shot(*grid);
            const QRect cell = grid->CellArea(1, 2);
            const QFontMetrics metrics(grid->font());
            QtFontCache fonts;
            const QFontMetrics& cellMetrics = fonts.Get(*sheet->BaseCell().EffectiveFont()).metrics;
            const int x0 = cell.left() + 4;
            const int split = x0 + cellMetrics.horizontalAdvance("ABC");
            const int end = x0 + cellMetrics.horizontalAdvance("ABCDE");
            const QRect head(x0, cell.top() + 1, split - x0 - 1, cell.height() - 2);
            const QRect tail(split + 1, cell.top() + 1, end - split - 2, cell.height() - 2);
            QVERIFY2(Darkest(image, head) < 80, "the head is in the font colour");
            if (normal == 3) {
                QVERIFY2(Darkest(image, tail) >= 0xA0, "the tail is silver");
                QVERIFY2(Darkest(image, tail) < 0xF0, "the tail is drawn");
            } else {
                QVERIFY2(Darkest(image, tail) < 80, "the tail is in the font colour");
            }
            window_.reset();
        }
    }

    // A text wider than its cell leaves everything outside the cell alone.
    void tooWideTextIsClipped() {
        auto sheet = Make("GI_Sheet_Paint");
        SheetCellPainter painter(*sheet);
        QImage image(300, 40, QImage::Format_RGB32);
        const QRgb marker = qRgb(255, 0, 255);
        image.fill(marker);
        QtFontCache fonts;
        {
            QPainter qp(&image);
            QtCellCanvas canvas(qp, painter.Colours(), fonts);
            painter.DrawCell(canvas, 0, 3, CellRect{10, 10, 49, 28}, true);
        }
        QVERIFY(AnyPixel(image, QRect(10, 10, 40, 19), [](QRgb p) { return Grey(p) < 80; }));
        QVERIFY(!AnyPixel(image, QRect(50, 0, 250, 40), [&](QRgb p) { return p != marker; }));
        QVERIFY(!AnyPixel(image, QRect(0, 0, 10, 40), [&](QRgb p) { return p != marker; }));
    }

    // The next cell drawn after a palette change uses its colours and tints.
    void paletteChangeReachesTheNextCell() {
        auto sheet = Make("GI_Sheet_Paint");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        const QRect cell = grid->CellArea(3, 1);
        const QPoint inside(cell.right() - 3, cell.bottom() - 2);
        for (const QColor base : {QColor(200, 230, 250), QColor(250, 240, 200)}) {
            QPalette palette = grid->palette();
            palette.setColor(QPalette::Base, base);
            palette.setColor(QPalette::Text, QColor(0, 0, 0));
            grid->setPalette(palette);
            QCOMPARE(QColor(Shot(*grid).pixel(inside)), base);
            const int tintRed = (7 * base.red() + 0 + 4) / 8;
            QCOMPARE(static_cast<int>(grid->Painter()->SelectedLineTint() & 0xFF), tintRed);
        }
    }

    // Keys on the grid: Up and Down with exactly Ctrl held belong to the
    // menus' short cuts; Left on the leftmost selectable cell tells the
    // catalogue and stays; Down on the last item wraps in a list without
    // scroll bars and stays on the last row of a page.
    void cursorKeys() {
        const struct {
            const char* sheet;
            bool list;
            CellPos from;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            CellPos to;
            std::vector<int> commands;
        } cases[] = {
            {"GI_Sheet_Test", false, {1, 3}, Qt::Key_Up, Qt::ControlModifier, {1, 3}, {}},
            {"GI_Sheet_Test", false, {1, 3}, Qt::Key_Down, Qt::ControlModifier, {1, 3}, {}},
            {"GI_Sheet_Test", false, {1, 3}, Qt::Key_Up, Qt::NoModifier, {1, 2}, {}},
            {"GI_Sheet_Test",
             false,
             {1, 2},
             Qt::Key_Left,
             Qt::NoModifier,
             {1, 2},
             {kCmdLeftBlocked}},
            {"GI_Sheet_Test", false, {1, 5}, Qt::Key_Down, Qt::NoModifier, {1, 5}, {}},
            {"GI_Sheet_Sel_Test", true, {0, 2}, Qt::Key_Down, Qt::NoModifier, {0, 0}, {}},
        };
        for (const auto& c : cases) {
            auto sheet = Make(c.sheet, c.list);
            cuiGrid* grid = Host(*sheet);
            QVERIFY(grid);
            grid->SetScrollBarsShown(!c.list);
            QVERIFY(sheet->SelectCell(c.from.col, c.from.row));
            dispatcher_.commands.clear();
            QTest::keyClick(grid, c.key, c.modifiers);
            QCOMPARE(sheet->Current(), c.to);
            QCOMPARE(dispatcher_.commands, c.commands);
            window_.reset();
        }
    }

    // The start of an input-method composition is sent once to the current
    // cell, so that the catalogue can open the editor for composed text.
    void compositionStartIsSentOnce() {
        auto sheet = Make("GI_Sheet_Test");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        QVERIFY(sheet->SelectCell(1, 2));
        dispatcher_.commands.clear();
        for (const char* preedit : {"k", "ka"}) {
            QInputMethodEvent composing(QString::fromLatin1(preedit), {});
            QApplication::sendEvent(grid, &composing);
        }
        QCOMPARE(dispatcher_.commands, std::vector<int>{kCmdCompositionStart});
    }

    // With ColSizing a header border dragged sizes its column, held at ten
    // pixels at the least; a double click on it fits the column to its texts.
    void columnSizingInTheHeader() {
        auto sheet = Make("GI_Sheet_Test");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        const auto border = [&] {
            const QRect header = grid->CellArea(1, 0);
            return QPoint(header.right() + 1, header.center().y());
        };
        const int before = sheet->ColumnWidth(1);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border());
        QTest::mouseMove(grid->viewport(), border() + QPoint(30, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border());
        QCOMPARE(sheet->ColumnWidth(1), before + 30);
        QCOMPARE(grid->Geometry().ColumnWidth(1), before + 30);

        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border());
        QTest::mouseMove(grid->viewport(), border() - QPoint(500, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border());
        QCOMPARE(sheet->ColumnWidth(1), 10);

        // The bound cells show "ABCDE" in the test; the widest text wins.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, border());
        const int fitted =
            metrics_.LineExtent(*sheet->BaseCell().EffectiveFont(), "ABCDE").width + 8;
        QCOMPARE(sheet->ColumnWidth(1), fitted);
    }

    // A page without selectable cells is shown disabled.
    void topPageIsDisabled() {
        auto sheet = Make("GI_Sheet_Top");
        cuiGrid* grid = Host(*sheet);
        QVERIFY(grid);
        QVERIFY(!grid->isEnabled());
        auto page = Make("GI_Sheet_Test");
        grid->SetSheet(page.get());
        QVERIFY(grid->isEnabled());
        grid->SetSheet(nullptr);
    }

    // A selection list opens under its cell on the current value; Escape
    // closes it without a choice, Enter chooses the item under the cursor.
    void selectionList() {
        auto page = Make("GI_Sheet_Test");
        cuiGrid* grid = Host(*page);
        QVERIFY(grid);
        QVERIFY(page->SelectCell(1, 2));
        const auto open = [&] {
            return QPointer<cuiFlector>(cuiFlector::Open(
                RequestFor(*page, 1, 2), Flex0, 1, window_.get(), "GI_Sheet_Sel_Test", Services()));
        };
        QPointer<cuiFlector> list = open();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->Sheet().Current(), (CellPos{0, 1}));
        const QRect cell = grid->CellArea(1, 2);
        const QPoint cellGlobal = grid->viewport()->mapToGlobal(cell.bottomLeft());
        QCOMPARE(list->geometry().topLeft(), cellGlobal + QPoint(8, 1));

        QTest::keyClick(&list->Grid(), Qt::Key_Down);
        QTest::keyClick(&list->Grid(), Qt::Key_Escape);
        QTRY_VERIFY(!list);
        QVERIFY(dispatcher_.chosen.empty());

        list = open();
        QTest::keyClick(&list->Grid(), Qt::Key_Down);
        QTest::keyClick(&list->Grid(), Qt::Key_Return);
        QCOMPARE(dispatcher_.chosen, std::vector<int>{2});
        QTRY_VERIFY(!list);
    }

    // Below the cell when there is room, above it when not, at the work
    // area's bottom and right when neither fits.
    void selectionListPlacement() {
        const QRect work(0, 0, 1000, 800);
        const struct {
            QRect cell;
            QSize size;
            QPoint topLeft;
        } cases[] = {
            {QRect(100, 100, 60, 20), QSize(100, 300), QPoint(108, 120)},
            {QRect(100, 600, 60, 20), QSize(100, 300), QPoint(108, 300)},
            {QRect(100, 250, 60, 20), QSize(100, 600), QPoint(108, 200)},
            {QRect(950, 100, 40, 20), QSize(100, 300), QPoint(900, 120)},
            {QRect(950, 250, 40, 20), QSize(100, 600), QPoint(850, 200)},
        };
        for (const auto& c : cases)
            QCOMPARE(cuiFlector::Placement(c.cell, c.size, work).topLeft(), c.topLeft);
    }

    // Bank link A to J: ten columns labelled by letters; a toggled bit is
    // written back when the user clicks elsewhere, and Cancel discards it.
    void flagBitsDialog() {
        auto page = Make("GI_Sheet_Test");
        cuiGrid* grid = Host(*page);
        QVERIFY(grid);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const std::uint32_t bankA = 1u << 25;
        const std::uint32_t bankB = 1u << 24;
        const auto open = [&](const FlagBitsRequest& bits) {
            return QPointer<cuiFBitsR>(
                cuiFBitsR::Open(RequestFor(*page, 1, 2), bits, window_.get(), Services()));
        };
        const FlagBitsRequest bankLink{
            .value = bankA, .firstBit = 1, .lastBit = 10, .labelKind = 3};

        QPointer<cuiFBitsR> dialog = open(bankLink);
        QVERIFY(QTest::qWaitForWindowActive(dialog.data()));
        QString labels;
        for (int col = 0; col < dialog->Sheet().ColCount(); ++col)
            labels += UiText(dialog->Sheet().CellAt(col, 1).cell->text.value_or(""));
        QCOMPARE(labels, QString("ABCDEFGHIJ"));
        // The layout's rows: a thin fixed row, the labels, a thin row and
        // the bits; bank B sits in the second bit column, after a pillar.
        QVERIFY(dialog->Sheet().SelectCell(3, 3));
        QTest::keyClick(&dialog->Grid(), Qt::Key_Space);
        QCOMPARE(dialog->Value(), bankA | bankB);
        window_->activateWindow();
        QTRY_VERIFY(!dialog);
        QCOMPARE(dispatcher_.entered, std::vector<std::string>{std::to_string(bankA | bankB)});

        dispatcher_.entered.clear();
        dialog = open(bankLink);
        QVERIFY(QTest::qWaitForWindowActive(dialog.data()));
        QVERIFY(dialog->Sheet().SelectCell(3, 3));
        QTest::keyClick(&dialog->Grid(), Qt::Key_Space);
        QTest::mouseClick(&dialog->CancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        window_->activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(dispatcher_.entered.empty());
    }

    // With the NMEA labels, no bit set disables OK until one is set again.
    void flagBitsNeedOneToFourSentences() {
        auto page = Make("GI_Sheet_Test");
        cuiGrid* grid = Host(*page);
        QVERIFY(grid);
        QPointer<cuiFBitsR> dialog = cuiFBitsR::Open(
            RequestFor(*page, 1, 2),
            FlagBitsRequest{.value = 1u << 25, .firstBit = 1, .lastBit = 6, .labelKind = 4},
            window_.get(), Services());
        QVERIFY(dialog->OkButton().isEnabled());
        QVERIFY(dialog->Sheet().SelectCell(1, 3));
        QTest::keyClick(&dialog->Grid(), Qt::Key_Space);
        QVERIFY(!dialog->OkButton().isEnabled());
        QTest::keyClick(&dialog->Grid(), Qt::Key_Space);
        QVERIFY(dialog->OkButton().isEnabled());
        QTest::mouseClick(&dialog->OkButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QCOMPARE(dispatcher_.entered, std::vector<std::string>{std::to_string(1u << 25)});
    }

    // Typing a frequency into channel 0 of the memory-channel sheet and
    // pressing Enter writes it into the document's image.
    void typedFrequencyChangesTheImage() {
        StandaloneCatalogueHost host(0, DestinationFlags{});
        indActiveCell active{&host};
        auto sheet = MemorySheet(host, active, nullptr);
        cuiGrid* grid = Host(*sheet, QSize(1200, 600));
        QVERIFY(grid);
        const CellPos frequency = Find(*sheet, CL_Mch_Freq, 0);
        QVERIFY(frequency.col >= 0);
        QVERIFY(sheet->SelectCell(frequency.col, frequency.row));
        const cmcEeprom before = host.WorkingImage();

        QTest::keyClick(grid, '1');
        QVERIFY(grid->Editor()->isVisible());
        QVERIFY(grid->Editor()->hasFocus());
        QVERIFY(grid->CellArea(frequency.col, frequency.row).contains(grid->Editor()->geometry()));
        // Shift pressed alone, as before a capital letter, stays in the editor.
        QTest::keyClick(grid->Editor(), Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(grid->Editor()->isVisible());
        QTest::keyClicks(grid->Editor(), "47.5");
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        QVERIFY(!grid->Editor()->isVisible());
        QVERIFY(!host.WorkingImage().Equals(before));
        cmcCellObj cell = *sheet->CellAt(frequency.col, frequency.row).cell;
        QCOMPARE(QString::fromStdString(CellResultText(host, cell, 0)), QString("147.500000"));
    }

    // The channel pop-up menu of a memory cell, and its short cuts on a
    // multi-selection: three channels copied with Ctrl+C, pasted with Ctrl+V
    // over used ones after the question, then deleted with Del.
    void channelEditingFromThePopupMenuAndItsShortCuts() {
        StandaloneCatalogueHost host(0, DestinationFlags{});
        cmcEvMan events;
        host.SetEvents(&events);
        datClipCh clipboard;
        ChannelEditCommands editing(host.WorkingImage(), clipboard, english_, &events);
        host.SetChannelEditor(&editing);
        indActiveCell active{&host};
        ScriptedPresenter presenter(english_);
        auto sheet = MemorySheet(host, active, &events);
        cuiGrid* grid = Host(*sheet, QSize(1200, 700));
        QVERIFY(grid);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));

        // Channels 0 to 2 and 10 in use, on frequencies of their own.
        const auto typeFrequency = [&](int channel, const char* text) {
            const CellPos cell = Find(*sheet, CL_Mch_Freq, channel);
            QVERIFY(sheet->SelectCell(cell.col, cell.row));
            sheet->ExecuteCommand(cell.col, cell.row, 0, 0, std::string(text));
        };
        typeFrequency(0, "145.1");
        typeFrequency(1, "145.2");
        typeFrequency(2, "145.3");
        typeFrequency(10, "150");
        const auto frequencyOf = [&](int channel) {
            cmcCellObj cell = *sheet
                                   ->CellAt(Find(*sheet, CL_Mch_Freq, channel).col,
                                            Find(*sheet, CL_Mch_Freq, channel).row)
                                   .cell;
            return QString::fromStdString(CellResultText(host, cell, 0));
        };

        const CellPos first = Find(*sheet, CL_Mch_Freq, 0);
        grid->setFocus();
        QVERIFY(sheet->SelectCell(first.col, first.row));
        QCOMPARE(grid->PopupMenu().Name(), std::string("GI_PMenu_Channel_6810SP"));
        QStringList captions;
        for (QAction* action : grid->PopupMenu().Menu()->actions())
            if (!action->isSeparator())
                captions << action->text();
        QVERIFY(captions.contains("&Copy") && captions.contains("&Paste") &&
                captions.contains("De&lete"));

        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(sheet->Selection().Active());
        QTRY_VERIFY(window_->isActiveWindow() && grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // Paste is enabled once the menus hear of the copy (event 9).
        const auto pasteEnabled = [&] {
            for (QAction* action : grid->PopupMenu().Menu()->actions())
                if (action->text() == "&Paste")
                    return action->isEnabled();
            return false;
        };
        QTRY_VERIFY(pasteEnabled());

        const CellPos target = Find(*sheet, CL_Mch_Freq, 9);
        QVERIFY(sheet->SelectCell(target.col, target.row));
        presenter.answers = {MsgAnswer::kOk};
        QTRY_VERIFY(window_->isActiveWindow() && grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QTRY_COMPARE(Asked(presenter),
                     std::vector<std::string>{english_.GetEntry("GI_AppMess_Conv_Overwrite")});
        QCOMPARE(frequencyOf(9), QString("145.100000"));
        QCOMPARE(frequencyOf(10), QString("145.200000"));
        QCOMPARE(frequencyOf(11), QString("145.300000"));

        presenter.Clear();
        presenter.answers = {MsgAnswer::kOk};
        QVERIFY(sheet->SelectCell(target.col, target.row));
        QTRY_VERIFY(window_->isActiveWindow() && grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Delete);
        QCoreApplication::processEvents();
        QTRY_COMPARE(Asked(presenter),
                     std::vector<std::string>{english_.GetEntry("GI_AppMess_Conv_Delete")});
        QCOMPARE(frequencyOf(9), QString("145.200000"));
    }
};

QTEST_MAIN(GridTest)
#include "test_grid.moc"
