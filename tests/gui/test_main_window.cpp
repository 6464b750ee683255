// The main window and the Initial Setup dialog on Qt's offscreen platform,
// with real settings files in a temporary folder.
#include "WindowTestSupport.h"
#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/EventIds.h"
#include "base/QtSettingsStorage.h"
#include "base/SingleInstanceLock.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/PortMap.h"
#include "sheet/cuiSheet.h"
#include "text/AppMessageBox.h"
#include "ui/CompareWindow.h"
#include "ui/DebugLogWindow.h"
#include "ui/EepromWindow.h"
#include "ui/QtTextMetrics.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/grid/GridEditor.h"
#include "ui/grid/cuiGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// Each test builds application objects on a settings folder from WindowTestSettings, starts
// TForm1, and inspects the Initial Setup dialog, the main window, the service windows or the
// settings file. init routes message boxes to a RecordingPresenter, which records each message
// text and answers with presenter_.answer, and cleanup puts the earlier presenter back. Where a
// test reads what the application wrote, the objects and form live in an inner block, so they are
// destroyed before the file or a new scope is read. Some tests store a destination first, and
// those start straight into the main window; the others start in the setup dialog.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QString SettingsPath() const { return dir_->SettingsPath(); }
    EnvironPlatform Platform() const { return dir_->Platform(); }
    // The splitter width is stored along with the destination, 200 by default; the narrow-pane
    // test passes 5.
    void StoreSettingsWithDestination(int splitter = 200) { dir_->StoreWithDestination(splitter); }

    // Returns null once the dialog is hidden or closed, which lets tests wait for it to disappear.
    static TForm2* SetupDialog() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<TForm2*>(w); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    std::unique_ptr<WindowTestSettings> dir_;
    RecordingPresenter presenter_;
    MessagePresenter* previousPresenter_ = nullptr;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<WindowTestSettings>();
        QVERIFY(dir_->IsValid());
        // The previous presenter is kept so cleanup can restore it.
        previousPresenter_ = SetMessagePresenter(&presenter_);
        presenter_.shown.clear();
        // Each test starts with Ok as the answer and an empty record, unless it changes them.
        presenter_.answer = MsgAnswer::kOk;
    }

    void cleanup() {
        SetMessagePresenter(previousPresenter_);
        dir_.reset();
    }

    void firstRunShowsSetupThenMainWindowOnCancel() {
        {
            AppObjectsScope objects({"rw6810pn"}, Platform());
            TForm1 form;
            form.Start();
            TForm2* dialog = SetupDialog();
            QVERIFY(dialog);
            QVERIFY(!form.isVisible());
            QCOMPARE(dialog->windowTitle(), QString("Initial Setup"));
            // Focus arrives through events, so the check is retried rather than made once.
            QTRY_VERIFY(dialog->PortBox()->hasFocus());
            QCOMPARE(dialog->font().pixelSize(), 12); // the dialog's font specification
            QCOMPARE(dialog->CancelButton()->text(), QString("Cancel"));
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
            QTRY_VERIFY(form.isVisible());
            QCOMPARE(form.windowTitle(), QString("Untitled - RW-6810P-N"));
            QTRY_VERIFY(!SetupDialog());
        }
        // No destination was chosen: the next start asks again.
        AppObjectsScope objects({"rw6810pn"}, Platform());
        // Cancel stored no destination, so a fresh scope on the same folder still reports that
        // setup is needed.
        QCOMPARE(Environ().SetupState(), indEnviron::kSetupNeeded);
    }

    void storedDestinationOpensMainWindowAndCloseWritesSettings() {
        // With a destination already stored, Start skips the setup dialog.
        StoreSettingsWithDestination();
        {
            AppObjectsScope objects({"rw6810pn"}, Platform());
            TForm1 form;
            form.Start();
            QVERIFY(form.isVisible());
            QVERIFY(!SetupDialog());
            QCOMPARE(form.windowTitle(), QString("Untitled - RW-6810P-N"));
            QCOMPARE(form.size(), QSize(800, 600));
            QCOMPARE(form.font().pixelSize(), 17); // the base cell's font
            form.move(300, 200);
            // A true result means the close was accepted, and closing is what writes the window's
            // place.
            QVERIFY(form.close());
        }
        // The file is read after the inner block ends, so it holds the 800 x 600 size and the 300,
        // 200 place that the close wrote.
        QSettings file(SettingsPath(), QSettings::IniFormat);
        QCOMPARE(file.value("Global/BBT").toString(), QString("753951"));
        QCOMPARE(file.value("Window Position/Width").toInt(), 800);
        QCOMPARE(file.value("Window Position/Height").toInt(), 600);
        QCOMPARE(file.value("Window Position/Left").toInt(), 300);
        QCOMPARE(file.value("Window Position/Top").toInt(), 200);
    }

    void serviceKeysOpenTheComparisonAndTheLog() {
        StoreSettingsWithDestination();
        AppObjectsScope objects({"rw6810pn"}, Platform());
        TForm1 form;
        form.Start();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Ctrl+Alt+Shift+C opens the compare window as a child of the form, so it is found with
        // findChild once the key has been handled.
        QTest::keyClick(&form, Qt::Key_C,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(form.findChild<CompareWindow*>());
        auto* compare = form.findChild<CompareWindow*>();
        QTRY_VERIFY(compare->isVisible());
        QCOMPARE(compare->windowTitle(), QString("Debug compare"));
        // Right after a snapshot nothing differs, so the list is empty.
        QTest::mouseClick(compare->SnapshotButton(), Qt::LeftButton);
        QCOMPARE(compare->Lines()->toPlainText(), QString());
        const std::uint8_t old = MainCtl().CurrentImage().GetByte(0x1480);
        // XOR with 0xFF flips every bit, so the new byte always differs from the old one; for
        // example, 0x12 becomes 0xED.
        MainCtl().CurrentImage().SetByte(0x1480, static_cast<std::uint8_t>(old ^ 0xFF));
        // The compare window updates its lines only when the image-changed event is sent.
        EvMan().Send(EventId::kImageChanged, 0, 0);
        QCOMPARE(compare->Lines()->toPlainText(),
                 QString::asprintf("1480 : %02X -> %02X", old, old ^ 0xFF));

        compare->close();
        // Key clicks need the form to be the active window again after the service window closes,
        // so the test waits for that.
        form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QTest::keyClick(&form, Qt::Key_D,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(form.findChild<DebugLogWindow*>());
        auto* log = form.findChild<DebugLogWindow*>();
        // A diagnostic-log event appends its text to the log window.
        EvMan().SendText(EventId::kDiagnosticLog, 0, 0, "E4 frame 0x1480");
        QCOMPARE(log->Lines()->toPlainText(), QString("E4 frame 0x1480"));

        // The memory image: a byte typed in hexadecimal goes into the
        // document, and event 25 shows an address.
        log->close();
        form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QTest::keyClick(&form, Qt::Key_E,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(form.findChild<EepromWindow*>());
        auto* eeprom = form.findChild<EepromWindow*>();
        QTRY_VERIFY(eeprom->isVisible());
        // The cursor starts at column 2, row 1, which is address 0.
        QCOMPARE(eeprom->Sheet().Current(), (CellPos{2, 1}));
        eeprom->Grid()->setFocus();
        // Typing a digit opens the cell editor with that digit; adding 'a' and pressing Return
        // stores 0x5A at address 0.
        QTest::keyClick(eeprom->Grid(), '5');
        QVERIFY(eeprom->Grid()->Editor()->isVisible());
        QTest::keyClicks(eeprom->Grid()->Editor(), "a");
        QTest::keyClick(eeprom->Grid()->Editor(), Qt::Key_Return);
        QCOMPARE(MainCtl().CurrentImage().GetByte(0), 0x5A);
        EvMan().Send(EventId::kShowAddress, 0, 0x1483);
        // Each row holds 16 bytes, starting at row 1 and column 2. Address 0x1483 (5251) lies in
        // row 1 + 5251 / 16 = 329, and column 2 + 5251 % 16 = 5.
        QCOMPARE(eeprom->Sheet().Current(), (CellPos{5, 1 + 0x1483 / 16}));
    }

    void treeNodeShowsItsSheetAndCancelledCloseKeepsTheWindow() {
        StoreSettingsWithDestination();
        AppObjectsScope objects({"rw6810pn"}, Platform());
        TForm1 form;
        form.Start();
        auto* tree = form.findChild<QTreeWidget*>("Tree");
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("TR-6810P-N"));
        // The "0 - 99" node must occur exactly once anywhere in the tree.
        const QList<QTreeWidgetItem*> found =
            tree->findItems("0 - 99", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        tree->setCurrentItem(found.front());
        // The sheet is created through events after the selection, so the check is retried; an
        // empty string stands for having no sheet yet.
        QTRY_COMPARE(MainCtl().Sheet() ? QString::fromStdString(MainCtl().Sheet()->CallText())
                                       : QString(),
                     QString("[St_ColCut]GI_Sheet_MemoryCH,0,0"));

        // A modified document: Cancel keeps the window and its stored place.
        MainCtl().CurrentImage().SetByte(0x1480, 'Q');
        // Writing a byte marks the document as modified, so closing must ask about saving.
        QVERIFY(MainCtl().CheckModified());
        const int storedLeft = Environ().Left();
        form.move(storedLeft + 40, 200);
        presenter_.answer = MsgAnswer::kCancel;
        // Answering Cancel refuses the close, shows exactly one prompt, and leaves the stored Left
        // unchanged even though the window was moved 40 pixels.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(presenter_.shown.size(), 1);
        QCOMPARE(presenter_.shown.front(), QString("Save changes to Untitled?"));
        QCOMPARE(Environ().Left(), storedLeft);
        // Answering No lets the window close without saving.
        presenter_.answer = MsgAnswer::kNo;
        QVERIFY(form.close());
    }

    void setupArgumentForcesTheDialog() {
        StoreSettingsWithDestination();
        // The switch, in mixed case, still forces the dialog despite the stored destination.
        AppObjectsScope objects({"rw6810pn", "/SeTuP"}, Platform());
        TForm1 form;
        form.Start();
        QVERIFY(SetupDialog());
        QVERIFY(!form.isVisible());
        // Closing the dialog, not only Cancel, brings up the main window.
        SetupDialog()->close();
        QTRY_VERIFY(form.isVisible());
    }

    void narrowStoredTreePaneIsWidenedToTheMinimum() {
        StoreSettingsWithDestination(5);
        AppObjectsScope objects({"rw6810pn"}, Platform());
        TForm1 form;
        form.Start();
        // The stored width of 5 is raised to a minimum of 8.
        QCOMPARE(form.TreePane()->width(), 8);
    }

    void setupOkChecksThePortNumber() {
        AppObjectsScope objects({"rw6810pn"}, Platform());
        TForm1 form;
        form.Start();
        TForm2* dialog = SetupDialog();
        QVERIFY(dialog);
        // Zero and 257 fall outside 1 - 256, "abc" is not a number, and the empty text has no
        // number. Each gives the same single message, keeps the dialog open and leaves the port at
        // 0.
        for (const char* bad : {"0", "257", "abc", ""}) {
            presenter_.shown.clear();
            dialog->PortBox()->setEditText(bad);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            QCOMPARE(presenter_.shown, QStringList{"Specify the COM port number. (1 - 256)"});
            QVERIFY(dialog->isVisible());
            QCOMPARE(Environ().ComPort(), 0);
        }
        presenter_.shown.clear();
        // A leading space is accepted, and 256 shows that the upper bound is inclusive.
        dialog->PortBox()->setEditText(" 256");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        QVERIFY(presenter_.shown.isEmpty());
        QCOMPARE(Environ().ComPort(), 256);
        dialog->close();
    }

    void portListShowsMappedPortsWhenDroppedDown() {
        AppObjectsScope objects({"rw6810pn"}, Platform());
        // A plain file created in the temporary folder is mapped to port 7 before the dialog
        // opens.
        QFile device(dir_->Path("ttyFAKE0"));
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(PortMap(Environ()).SetPortPath(7, device.fileName().toStdString()));
        TForm1 form;
        form.Start();
        TForm2* dialog = SetupDialog();
        QVERIFY(dialog);
        dialog->PortBox()->setEditText("12");
        // Dropping the list down adds the mapped port 7 without replacing the typed text.
        dialog->PortBox()->showPopup();
        QVERIFY(dialog->PortBox()->findText("7") >= 0);
        QCOMPARE(dialog->PortBox()->currentText(), QString("12"));
        dialog->PortBox()->hidePopup();
        dialog->close();
    }

    void textMetricsFollowTheFontAndTheText() {
        QtTextMetrics metrics;
        CellFont font = CellFont::PlatformDefault(kDefaultFaceName);
        font.height = -12;
        const TextExtent narrow = metrics.LineExtent(font, "iii");
        const TextExtent wide = metrics.LineExtent(font, "WWWWWW");
        QVERIFY(narrow.width > 0);
        QVERIFY(wide.width > narrow.width);
        // Doubling the height must give text that is both wider and taller.
        font.height = -24;
        const TextExtent large = metrics.LineExtent(font, "WWWWWW");
        QVERIFY(large.width > wide.width);
        QVERIFY(large.height > wide.height);
        QVERIFY(metrics.LineExtent(font, "\x82\xa0").width > 0); // code page 932 text
    }

    void secondInstanceNeitherReadsNorWrites() {
        StoreSettingsWithDestination();
        const QByteArray before = [&] {
            QFile f(SettingsPath());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // While this lock is held, the application objects see themselves as a second instance.
        SingleInstanceLock first(dir_->Folder(), kEnvironMutexName);
        QVERIFY(first.FirstInstance());
        {
            AppObjectsScope objects({"rw6810pn"}, Platform());
            QVERIFY(!Environ().FirstInstance());
        }
        QFile f(SettingsPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is byte-for-byte unchanged, so neither starting nor ending the second instance
        // wrote settings.
        QCOMPARE(f.readAll(), before);
    }
};

// QTEST_MAIN provides main() and runs init before and cleanup after each test slot.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
