// The radio from the window on Qt's offscreen platform: the real main window
// and controller talk to the simulated transceiver on a pseudo-terminal
// mapped to a port number, as a user's cable would be.
#include "CloneTestData.h"
#include "FolderPlatform.h"
#include "ScriptedPresenter.h"
#include "SimProcess.h"
#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/indEnviron.h"
#include "clone/CloneRanges.h"
#include "clone/PortMap.h"
#include "files/QcfDocumentFile.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DestinationRules.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/RadioIdentity.h"
#include "sheet/NameTables.h"
#include "text/TextStores.h"
#include "ui/CloneProgressWindow.h"
#include "ui/SheetDialog.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/grid/cuiGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The port number that PortMap ties to the simulator's pseudo-terminal and that the settings
// select. The setup tests type the same number into the dialog's port box.
constexpr int kPort = 7;
// This is the upper bound for every QTRY wait that spans a whole exchange with the simulator. It
// is far above QTRY's default of five seconds, so a full read or write has time to finish.
constexpr int kExchangeMs = 20000;

// What a command of the Clone menu does when chosen.
void RunCommand(int category) {
    // Only the category is set and the cell goes to the main controller as an Enter event. The
    // other cell fields keep their defaults.
    cmcCellObj cell;
    cell.category = category;
    RunCellEvent(MainCtl(), cell, kCmdEnter);
}

// Returns the first visible TForm2 among the top-level widgets, or nullptr. A hidden or closed
// dialog also gives nullptr, so the tests use that result to see the setup dialog gone.
TForm2* SetupDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TForm2*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class RadioWindowTest : public QObject {
    Q_OBJECT

private:
    // The program's settings with the simulator's line behind port 7.
    void StartProgram(const QStringList& simArguments, bool setupDone = true) {
        // The simulator must exist first, because its pseudo-terminal path is what port 7 is
        // mapped to below. An empty path means the simulator did not start.
        sim_ = std::make_unique<SimProcess>(QStringLiteral(TR6810_SIM_PATH), simArguments);
        QVERIFY(!sim_->Path().empty());
        // Environ(), MainCtl() and GTex() are used only after this scope is made. cleanup resets
        // the scope after the form and presenter that use it.
        objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"},
                                                     FolderPlatform(*dir_, {1920, 1080}));
        // The mapping is written before port 7 is chosen, so opening port kPort reaches the
        // simulator's line.
        PortMap(Environ()).SetPortPath(kPort, sim_->Path());
        Environ().SetTransType(3);
        Environ().SetComPort(kPort);
        // With setupDone false no destination code is stored, and Start then shows the Initial
        // Setup dialog that SetupDialog() finds.
        if (setupDone)
            Environ().SetDestinationCode(0);
        // Every message the program shows goes to this presenter, which records it in shown and
        // replies with the queued answers.
        presenter_ = std::make_unique<ScriptedPresenter>(GTex());
        form_ = std::make_unique<TForm1>();
        // The window is created and started last, after the presenter, so messages raised during
        // Start are recorded too.
        form_->Start();
    }

    // The window is found whether it is visible or not, so a test can see it appear, fill and then
    // hide.
    static CloneProgressWindow* Progress() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<CloneProgressWindow*>(widget))
                return progress;
        return nullptr;
    }

    // The path lies inside the temporary folder of the current test and is valid only between init
    // and cleanup.
    QString Path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SimProcess> sim_;
    std::unique_ptr<AppObjectsScope> objects_;
    std::unique_ptr<ScriptedPresenter> presenter_;
    std::unique_ptr<TForm1> form_;

private Q_SLOTS:
    // QtTest calls this before each test slot, so every test gets an empty folder of its own.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    // Teardown runs in reverse of creation: the window goes before the presenter and program
    // objects it uses, and the simulator before its folder.
    // faultsShowTheirMessageAndLeaveTheDocument calls this with init to restart between cases.
    void cleanup() {
        form_.reset();
        presenter_.reset();
        objects_.reset();
        sim_.reset();
        dir_.reset();
    }

    void initialSetupOkFindsTheRadioAndTakesItsDestination() {
        // The simulator answers with destination 2, and no destination is stored, so the setup
        // dialog opens.
        StartProgram({"--destination", "2"}, false);
        TForm2* dialog = SetupDialog();
        QVERIFY(dialog);
        dialog->PortBox()->setEditText(QString::number(kPort));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        // The main window appears only after the port exchange has succeeded, hence the long
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(form_->isVisible(), kExchangeMs);
        QTRY_VERIFY(!SetupDialog());
        QCOMPARE(Environ().DestinationCode(), 2);
        // The document becomes destination 2's default image, unmodified, and no message is shown.
        QVERIFY(MainCtl().CurrentImage().Equals(DefaultImageOf(2)));
        QVERIFY(!MainCtl().IsModified());
        QVERIFY(presenter_->shown.empty());
    }

    void initialSetupWithASilentRadioSaysSoAndStays() {
        // With the silence fault the simulator never answers.
        StartProgram({"--fault", "silence"}, false);
        TForm2* dialog = SetupDialog();
        QVERIFY(dialog);
        dialog->PortBox()->setEditText(QString::number(kPort));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!presenter_->shown.empty(), kExchangeMs);
        // Only the first 23 characters are compared, the length of "Cannot access COM port.", so
        // text after the headline may vary.
        QCOMPARE(presenter_->shown.front().text.substr(0, 23),
                 std::string("Cannot access COM port."));
        // After the failure the dialog is enabled again and stays open. Cancel then shows the main
        // window with the radio never found.
        QTRY_VERIFY(dialog->isEnabled());
        QVERIFY(SetupDialog());
        QVERIFY(!form_->isVisible());
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        QTRY_VERIFY(form_->isVisible());
    }

    void readFillsTheDocumentWhileTheProgressWindowShows() {
        // The simulated radio holds destination 0's defaults plus 12 bytes of bank names at
        // 0x1480. It is saved as a clone file and loaded with --file.
        cmcEeprom radio = DefaultImageOf(0);
        radio.WriteBlock(0x1480, reinterpret_cast<const std::uint8_t*>("BANK-ABANK-B"), 12);
        // SaveCloneFile reports success with 0.
        QCOMPARE(SaveCloneFile(Path("radio.qcf"), radio, RadioIdentity{}, 0, nullptr), 0);
        StartProgram({"--file", Path("radio.qcf"), "--pace"});
        QVERIFY(form_->isVisible());

        RunCommand(CL_Menu_Clone_Read);
        QTRY_VERIFY_WITH_TIMEOUT(Progress() && Progress()->isVisible(), kExchangeMs);
        // While the progress window shows, the main window is disabled and only the progress
        // window takes input.
        QVERIFY(!form_->isEnabled());
        QVERIFY(Progress()->isEnabled());
        // Filled() must rise above 0 before the window hides, which proves the progress was shown
        // during the transfer.
        QTRY_VERIFY_WITH_TIMEOUT(Progress()->Filled() > 0, kExchangeMs);
        QTRY_VERIFY_WITH_TIMEOUT(!Progress()->isVisible(), kExchangeMs);
        QTRY_VERIFY(form_->isEnabled());

        // A read yields the radio's bytes with DestinationRules applied against destination 0's
        // default. The result is modified and has no file name.
        cmcEeprom expected = radio;
        DestinationRules::Apply(expected, DefaultImageOf(0), 0, {});
        QVERIFY(MainCtl().CurrentImage().Equals(expected));
        QVERIFY(MainCtl().IsModified());
        QVERIFY(MainCtl().FileName().empty());
        QVERIFY(presenter_->shown.empty());
    }

    void writeWithWarningsAsksThenTheRadioHoldsTheDocument() {
        // With --save the simulator stores what it receives in written.qcf, which is read back
        // below.
        StartProgram({"--save", Path("written.qcf")});
        MainCtl().CurrentImage().WriteBlock(0x1480, reinterpret_cast<const std::uint8_t*>("WRITE1"),
                                            6);
        // A channel outside the band plan: a warning, not an error.
        datCh channel = ChannelCodec::Decode(MainCtl().CurrentImage(), kKindMemory, 5);
        channel.inUse = true;
        channel.rxHz = 150000000;
        ChannelCodec::Encode(channel, MainCtl().CurrentImage());
        // This snapshot is what the document holds at the moment of the write, after both edits.
        const cmcEeprom sent = MainCtl().CurrentImage();
        // Two OK answers are queued: one for the data warning before the write, one for the
        // success message after it.
        presenter_->answers = {MsgAnswer::kOk, MsgAnswer::kOk};
        RunCommand(CL_Menu_Clone_Write);
        // The keys must come in this order: the warning asked before writing, the success message
        // after.
        QTRY_VERIFY_WITH_TIMEOUT(presenter_->AskedKeys().size() == 2, kExchangeMs);
        QCOMPARE(presenter_->AskedKeys(),
                 (std::vector<std::string>{"GI_Mess_DataWarn", "GI_Mess_CloneWrite_Succeeded"}));
        QTRY_VERIFY(form_->isEnabled());
        // The image is sized to kImageSize before OpenCloneFile fills it, and code 0 means the
        // file opened.
        cmcEeprom written;
        written.Resize(EepromMap::kImageSize);
        QCOMPARE(OpenCloneFile(Path("written.qcf"), written, RadioIdentity{}, nullptr).code, 0);
        // Only bytes inside WriteRanges are compared, both ends inclusive; bytes outside them are
        // not checked.
        for (const AddressRange& range : CloneRanges::WriteRanges())
            for (int address = range.first; address <= range.last; ++address)
                QCOMPARE(written.GetByte(address), sent.GetByte(address));
    }

    void cloneInformationShowsTheRadiosAnswerInADialog() {
        StartProgram({"--destination", "0", "--options", "8"});
        RunCommand(CL_Menu_Clone_Info);
        SheetDialog* dialog = nullptr;
        // The assignment sits inside QTRY, so dialog keeps the found pointer once the wait ends.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = form_->findChild<SheetDialog*>()) != nullptr,
                                 kExchangeMs);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("RW-6810P-N"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->Sheet().Key(), std::string("GI_Sheet_CloneInfo"));
        // The dialog is sized to show the whole sheet.
        QCOMPARE(dialog->Grid()->size(), dialog->Grid()->TotalSize());
        // Every cell is scanned for the CL_CloneInfo_Marine category. marineShown takes the result
        // of the last such cell, true when its drawn text is not empty.
        bool marineShown = false;
        for (int row = 0; row < dialog->Sheet().RowCount(); ++row)
            for (int col = 0; col < dialog->Sheet().ColCount(); ++col)
                if (dialog->Sheet().CellAt(col, row).cell->category == CL_CloneInfo_Marine)
                    marineShown = !dialog->Sheet().DrawRequest(col, row, nullptr, {}).text.empty();
        QVERIFY(marineShown);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        // After OK no SheetDialog child is left, so the dialog is destroyed, not only hidden.
        QTRY_VERIFY(!form_->findChild<SheetDialog*>());
        QVERIFY(presenter_->shown.empty());
    }

    void faultsShowTheirMessageAndLeaveTheDocument() {
        struct Case {
            const char* fault;
            int command;
            const char* headline;
        };
        const Case cases[] = {
            {"silence", CL_Menu_Clone_Read, "Cannot access COM port."},
            {"bad-checksum", CL_Menu_Clone_Read, "Illegal data."},
            {"refuse-write", CL_Menu_Clone_Write, "Cannot write cloning data."},
        };
        // Each case restarts the whole program and simulator through cleanup and init, so one
        // fault cannot affect the next.
        for (const Case& c : cases) {
            cleanup();
            init();
            StartProgram({"--fault", c.fault});
            const cmcEeprom before = MainCtl().CurrentImage();
            // One OK answer is queued, for the error message.
            presenter_->answers = {MsgAnswer::kOk};
            RunCommand(c.command);
            QTRY_VERIFY_WITH_TIMEOUT(!presenter_->OtherMessages().empty(), kExchangeMs);
            const std::string text = presenter_->OtherMessages().front().text;
            // The message must begin with the case's headline; on failure the full text is
            // printed.
            QVERIFY2(text.starts_with(c.headline), text.c_str());
            QTRY_VERIFY(form_->isEnabled());
            // A failed exchange leaves the document byte for byte as before and not modified.
            QVERIFY(MainCtl().CurrentImage().Equals(before));
            QVERIFY(!MainCtl().IsModified());
        }
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(RadioWindowTest)
#include "test_radio_window.moc"
