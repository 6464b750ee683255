// The main controller on a headless view: file commands, the save question,
// the caption, recent entries, sheets reopened where they were left, the
// warning marks after a change and the destination question of a file.
#include "FolderPlatform.h"
#include "ManualTimeSource.h"

#include "app/AppObjects.h"
#include "app/HeadlessMainView.h"
#include "app/RadioFlows.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "base/indEnviron.h"
#include "files/QcfDocumentFile.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "sheet/NameTables.h"
#include "sheet/cuiSheet.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// Expected caption suffix: the view's caption is the document's base name (or "Untitled"), " - ",
// then this text.
constexpr const char* kTitle = "RW-6810P-N";
// Tree reference of the memory channel sheet; the tests use it to open the sheet, to find its tree
// node for the warning marks, and to compare with remembered positions.
constexpr const char* kMemorySheet = "[St_ColCut]GI_Sheet_MemoryCH,0,0";

// Answers the questions from a script and keeps their texts.
class ScriptedAnswers final : public MessagePresenter {
public:
    // Installs itself as the message presenter for the test's lifetime and keeps the previous
    // presenter so the destructor can put it back, which lets presenters nest.
    ScriptedAnswers() : previous_(SetMessagePresenter(this)) {}
    ~ScriptedAnswers() override { SetMessagePresenter(previous_); }
    int Show(const QString& text, const QString&, unsigned) override {
        asked.push_back(text.toStdString());
        // With the script used up, every further message is answered kOk, so an unscripted
        // question or error box never blocks a test.
        if (answers.empty())
            return MsgAnswer::kOk;
        // Answers are consumed front first, one per message shown, in the order the controller
        // asks.
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    // Every text shown, questions and error messages alike, in order; tests count it to prove a
    // question was or was not asked.
    std::vector<std::string> asked;

private:
    MessagePresenter* previous_;
};

class MainController : public ::testing::Test {
protected:
    // The body runs after every member is built, so the folder, the manual clock, the app objects
    // and the scripted presenter already exist when the view is attached. The controller is shared
    // between tests, so the destination, the current directory and the recent list are reset here
    // first.
    MainController() {
        Environ().SetDestinationCode(0);
        Environ().SetCurrentDirectory(folder.path().toStdString());
        Environ().Recent().Clear();
        ctl().AttachView(&view);
    }
    // Runs before the members are destroyed, so the view is detached while it still exists.
    ~MainController() override { ctl().DetachView(&view); }

    // Every test works on the one controller returned by MainCtl(); state carried over from an
    // earlier test is cleared only by the fixture constructor.
    static indMain& ctl() { return MainCtl(); }
    std::string PathOf(const char* name) const {
        return (folder.path() + "/" + name).toStdString();
    }

    // A change a user could make: channel 5 takes another frequency.
    void ChangeDocument() {
        // Decode, edit and Encode write memory channel 5 back into the current image; after
        // RequestHandled the tests find IsModified() true.
        datCh channel = ChannelCodec::Decode(ctl().CurrentImage(), kKindMemory, 5);
        channel.inUse = true;
        channel.rxHz = 147'000'000;
        ChannelCodec::Encode(channel, ctl().CurrentImage());
        ctl().RequestHandled();
    }

    // Saves the document to a file of the folder without questions.
    std::string SavedFile(const char* name) {
        const std::string path = PathOf(name);
        // EXPECT rather than ASSERT, so the path is still returned and the test goes on after a
        // failed save.
        EXPECT_TRUE(ctl().SaveToFile(path));
        return path;
    }

    QTemporaryDir folder;
    ManualTimeSource clock;
    TimeSourceScope clockScope{clock};
    // The platform keeps its files in the temporary folder and reports a 1920 by 1080 screen.
    AppObjectsScope objects{{"rw6810pn"}, FolderPlatform(folder, ScreenSize{1920, 1080})};
    HeadlessMainView view;
    ScriptedAnswers answers;
};

TEST_F(MainController, UntitledSaveGoesThroughTheSaveDialogProposingUntitled) {
    // Only one answer is queued for the save dialog; the dialog opened after NewDocument below
    // finds none, which is the cancelled case.
    view.savePaths.push_back(PathOf("club.qcf"));
    // Taken before the command so it can be compared with the directory the dialog was offered.
    const std::string directory = ctl().WorkingDirectory();
    ASSERT_TRUE(ctl().SaveCommand());
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].fileName, "Untitled");
    EXPECT_EQ(view.dialogs[0].defaultExtension, "qcf");
    EXPECT_EQ(view.dialogs[0].directory, directory);
    EXPECT_TRUE(QFile::exists(folder.path() + "/club.qcf"));
    EXPECT_EQ(ctl().FileName(), PathOf("club.qcf"));
    EXPECT_EQ(view.caption, std::string("club.qcf - ") + kTitle);
    EXPECT_EQ(Environ().CurrentDirectory(), folder.path().toStdString());

    // Saved again without a dialog; a cancelled dialog saves nothing.
    EXPECT_TRUE(ctl().SaveCommand());
    // Still one dialog: the second save went straight to the named file.
    EXPECT_EQ(view.dialogs.size(), 1u);
    ctl().NewDocument();
    // An untitled document whose save dialog is cancelled reports failure and stays untitled.
    EXPECT_FALSE(ctl().SaveCommand());
    EXPECT_EQ(ctl().FileName(), "");
}

// The caption stays "Untitled - " plus the title even after an edit; modification is tracked only
// by IsModified.
TEST_F(MainController, CaptionNeverCarriesAModifiedMark) {
    EXPECT_EQ(view.caption, std::string("Untitled - ") + kTitle);
    ChangeDocument();
    EXPECT_TRUE(ctl().IsModified());
    EXPECT_EQ(view.caption, std::string("Untitled - ") + kTitle);
}

TEST_F(MainController, OpeningTheOpenFileWhenModifiedAsksSaveChanges) {
    // b.qcf is saved first and a.qcf last, so a.qcf is the current file when the edits start.
    const std::string other = SavedFile("b.qcf");
    const std::string path = SavedFile("a.qcf");
    ChangeDocument();
    answers.answers = {MsgAnswer::kNo};
    // Reopening the current file while modified asks the unnamed question; No drops the edit and
    // the file is read again.
    EXPECT_EQ(ctl().OpenFile(path), 0);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], "Save changes ?");
    EXPECT_FALSE(ctl().IsModified());
    // The file was saved before the edit, so a frequency other than 147 MHz proves the image came
    // from disk.
    EXPECT_TRUE(ChannelCodec::Decode(ctl().CurrentImage(), kKindMemory, 5).rxHz != 147'000'000);

    // Another file names the current one.
    ChangeDocument();
    answers.answers = {MsgAnswer::kCancel};
    // Cancel makes OpenFile return nonzero, and the question names the current file by its base
    // name.
    EXPECT_NE(ctl().OpenFile(other), 0);
    EXPECT_EQ(answers.asked.back(), "Save changes to a.qcf?");
}

TEST_F(MainController, CancelInTheSaveQuestionCancelsNewOpenCloseAndRead) {
    const std::string other = SavedFile("other.qcf");
    // After saving other.qcf the document is made untitled again, so each case below expects an
    // empty file name.
    ctl().NewDocument();
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    std::optional<FlowOutcome> readEnd;
    // Only the read flow reports an end here; the outcome is checked after the loop.
    ctl().Flows().SetOnEnd([&](const FlowOutcome& outcome) { readEnd = outcome; });
    const Case cases[] = {
        {"new", [] { ctl().NewDocument(); }},
        {"open", [&] { ctl().OpenFile(other); }},
        {"close", [] { EXPECT_FALSE(ctl().QueryClose()); }},
        {"read", [] { ctl().Flows().ReadFromRadio(); }},
    };
    // Each case starts from a fresh edit and a snapshot of the image, and Cancel must leave the
    // edit, the image and the empty name untouched.
    for (const Case& c : cases) {
        ChangeDocument();
        const cmcEeprom before = ctl().CurrentImage();
        answers.answers = {MsgAnswer::kCancel};
        c.action();
        EXPECT_TRUE(ctl().IsModified()) << c.name;
        EXPECT_FALSE(ctl().CurrentImage().Differs(before)) << c.name;
        EXPECT_EQ(ctl().FileName(), "") << c.name;
    }
    ASSERT_TRUE(readEnd);
    EXPECT_EQ(readEnd->end, FlowEnd::kCancelled);
}

TEST_F(MainController, FailedOpenOrSaveLeavesDocumentAndFileAsTheyWere) {
    const std::string path = SavedFile("kept.qcf");
    ChangeDocument();
    const cmcEeprom edited = ctl().CurrentImage();

    QFile bad(folder.path() + "/bad.qcf");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a clone file\n");
    bad.close();
    // No answers the save question and Ok acknowledges the error box for the unreadable file.
    answers.answers = {MsgAnswer::kNo, MsgAnswer::kOk};
    EXPECT_NE(ctl().OpenFile(PathOf("bad.qcf")), 0);
    EXPECT_EQ(answers.asked.size(), 2u); // the question, then the file's error
    // The failed open keeps the edited image, the current file name and the modified flag.
    EXPECT_FALSE(ctl().CurrentImage().Differs(edited));
    EXPECT_EQ(ctl().FileName(), path);
    EXPECT_TRUE(ctl().IsModified());

    // The saved file's bytes are read before the failed save to prove it leaves them unchanged.
    QFile original(QString::fromStdString(path));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    // The target folder does not exist, so the save fails.
    EXPECT_FALSE(ctl().SaveToFile(PathOf("missing-folder/kept.qcf")));
    EXPECT_EQ(ctl().FileName(), path);
    EXPECT_TRUE(ctl().IsModified());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes);
}

TEST_F(MainController, RecentEntriesShowNamesInTheWorkingDirectoryAndPlainAmpersands) {
    // Saving R&D.qcf afterwards puts it in front of this entry, as the expected captions show.
    Environ().Recent().AddFront("/elsewhere/far.qcf");
    SavedFile("R&D.qcf");
    // Asks the catalogue for the caption of recent entry n by dispatching a request for a
    // recent-file cell with that index.
    const auto caption = [](int n) {
        cmcCellObj item;
        item.category = CL_Menu_File_Recent;
        item.index = n;
        cmcCellCapsule request;
        request.cell = &item;
        CatalogueDispatch(ctl(), request, 0);
        return request.outputText;
    };
    // Entries are numbered from 1 with an accelerator prefix; a name in the working directory
    // shows without its folder, and its ampersand is doubled so it is not taken as an accelerator.
    EXPECT_EQ(caption(0), "&1 R&&D.qcf");
    EXPECT_EQ(caption(1), "&2 /elsewhere/far.qcf");
}

TEST_F(MainController, FontSizeChoiceReopensTheSheetAtTheSameCell) {
    ctl().TreeNodeChosen(kMemorySheet);
    ASSERT_NE(ctl().Sheet(), nullptr);
    const CellPos first = ctl().Sheet()->Current();
    // Channel 7's frequency cell lies on another row than the cell the sheet opened on, so the
    // later check proves the position was restored and not just reset.
    ASSERT_TRUE(ctl().Sheet()->JumpTo(CT_Conv, CL_Mch_Freq, 7));
    const CellPos where = ctl().Sheet()->Current();
    ASSERT_NE(where.row, first.row);

    cmcCellObj item;
    item.category = CL_Menu_View_FontSize;
    item.index = 125;
    RunCellEvent(ctl(), item, kCmdEnter);
    // Choosing a font size closes the sheet at once and stores the percentage; the sheet comes
    // back on the next periodic tick.
    EXPECT_EQ(ctl().Sheet(), nullptr);
    EXPECT_EQ(Environ().FontSizePercentage(), 125);

    clock.Advance(indMain::kPeriodMs);
    ASSERT_NE(ctl().Sheet(), nullptr);
    EXPECT_EQ(ctl().Sheet()->CallText(), kMemorySheet);
    EXPECT_EQ(ctl().Sheet()->Current().col, where.col);
    EXPECT_EQ(ctl().Sheet()->Current().row, where.row);
    ASSERT_FALSE(ctl().RememberedPositions().empty());
    EXPECT_EQ(ctl().RememberedPositions().front().reference, kMemorySheet);
}

TEST_F(MainController, WarningMarksFollowAQuarterSecondAfterAChange) {
    // A reference with no tree node counts as unmarked.
    const auto markOf = [](std::string_view reference) {
        const iuiTreeNode* node = ctl().Tree()->FindByParam(reference);
        return node ? node->mark : TreeMark::kNone;
    };
    ASSERT_NE(ctl().Tree(), nullptr);
    ASSERT_EQ(markOf(kMemorySheet), TreeMark::kNone);

    // A channel in use below the band is an error of its sheet.
    datCh channel = ChannelCodec::Decode(ctl().CurrentImage(), kKindMemory, 3);
    channel.inUse = true;
    channel.rxHz = 100'000'000;
    ChannelCodec::Encode(channel, ctl().CurrentImage());
    ctl().RequestHandled();

    // One period short of the warning delay the mark is still absent; the next period brings it,
    // so the marks are computed on the first tick reaching the delay after the change.
    clock.Advance(indMain::kWarningDelayMs - indMain::kPeriodMs);
    EXPECT_EQ(markOf(kMemorySheet), TreeMark::kNone);
    clock.Advance(indMain::kPeriodMs);
    EXPECT_EQ(markOf(kMemorySheet), TreeMark::kError);
}

TEST_F(MainController, SheetMarksFollowTheChannelChecks) {
    // Switches the image and the environment to destination 4 before any channel is set, and that
    // image has no marks yet.
    ctl().Flows().ChangeDestination(ctl().CurrentImage(), 4, true);
    ASSERT_EQ(Environ().DestinationCode(), 4);
    EXPECT_TRUE(ctl().SheetMarks().empty());
    // put edits the image without RequestHandled; SheetMarks is read right after with no tick, so
    // it reflects the image at the moment it is called.
    const auto put = [](int index, std::uint32_t hz, int mode) {
        datCh channel = ChannelCodec::Decode(ctl().CurrentImage(), kKindMemory, index);
        channel.inUse = true;
        channel.rxHz = hz;
        channel.mode = mode;
        ChannelCodec::Encode(channel, ctl().CurrentImage());
    };
    put(150, 145'000'000, 1); // narrow FM where the destination has none: a warning
    put(203, 135'000'000, 0); // below the band: an error
    // One mark per offending channel, each naming the sheet reference that holds it, in the order
    // the channels were put.
    const std::vector<SheetMark> marks = ctl().SheetMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].reference, "[St_ColCut]GI_Sheet_MemoryCH,1,100");
    EXPECT_FALSE(marks[0].error);
    EXPECT_EQ(marks[1].reference, "[St_ColCut]GI_Sheet_ScanEdge,2");
    EXPECT_TRUE(marks[1].error);
    const WarningCounts counts = ctl().CountWarnings();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(counts.warnings, 1);

    // Once the destination allows narrow FM, the warning goes and only the error's mark remains.
    Environ().SetFlags(DestinationFlags{.narrow = 1});
    ASSERT_EQ(ctl().SheetMarks().size(), 1u);
}

TEST_F(MainController, AFileOfAnotherDestinationAsksAndEachAnswerDoesItsPart) {
    cmcEeprom image;
    // The image is sized and filled with defaults for destination 2, so the saved file belongs to
    // a destination other than the current 0.
    image.Resize(indMain::kImageCapacity);
    FillDefaultImage(image, 2);
    const std::string path = PathOf("australia.qcf");
    ASSERT_EQ(SaveCloneFile(QString::fromStdString(path), image, RadioIdentity{}, 2, nullptr), 0);

    struct Case {
        int answer;
        int result;
        int destination;
        std::string fileName;
        bool modified;
    };
    // Cancel leaves the document as it was (result 1); No loads the image but keeps destination 0,
    // so the document is untitled and modified; Yes switches to destination 2 and takes the file's
    // name, unmodified.
    const Case cases[] = {
        {MsgAnswer::kCancel, 1, 0, "", false},
        {MsgAnswer::kNo, 0, 0, "", true},
        {MsgAnswer::kYes, 0, 2, path, false},
    };
    for (const Case& c : cases) {
        // Each round starts at destination 0 with a saved, untitled document, so the only question
        // asked is the destination one.
        Environ().SetDestinationCode(0);
        ctl().MarkSaved();
        ctl().MakeUntitled();
        answers.answers = {c.answer};
        answers.asked.clear();
        EXPECT_EQ(ctl().OpenFile(path), c.result) << c.answer;
        ASSERT_EQ(answers.asked.size(), 1u) << c.answer;
        EXPECT_EQ(answers.asked[0], GTex().GetEntry("GI_AppMess_ChangeModel_QCF"));
        EXPECT_EQ(Environ().DestinationCode(), c.destination) << c.answer;
        EXPECT_EQ(ctl().FileName(), c.fileName) << c.answer;
        EXPECT_EQ(ctl().IsModified(), c.modified) << c.answer;
    }
}

} // namespace

namespace {

// The state bits a menu item or tool button of the category answers.
std::uint8_t StateOf(int category, int subscript = 0) {
    // With command 0 the dispatch only answers the item's state, which comes back in userFlags as
    // bits such as kItemChecked and kItemDisabled.
    cmcCellObj item;
    item.category = category;
    item.index = subscript;
    cmcCellCapsule request;
    request.cell = &item;
    CatalogueDispatch(MainCtl(), request, 0);
    return item.userFlags;
}

void Choose(int category, int subscript = 0) {
    cmcCellObj item;
    item.category = category;
    item.index = subscript;
    // kCmdEnter runs the item's command as if it were chosen from the menu.
    RunCellEvent(MainCtl(), item, kCmdEnter);
}

TEST_F(MainController, CommandTableRunsEachCommandAndAnswersItsState) {
    Choose(CL_Help_About);
    Choose(CL_Help_Contents);
    Choose(CL_Menu_Port_Usb);
    // About is posted and runs only on the next tick, so it is opened after the help contents and
    // the port dialog.
    clock.Advance(indMain::kPeriodMs); // the posted About event
    EXPECT_EQ(view.opened, (std::vector<std::string>{"help contents", "port dialog", "about"}));

    Choose(CL_Menu_File_Exit);
    EXPECT_EQ(view.closeRequests, 1);

    const bool toolbar = Environ().ToolbarVisible() != 0;
    // The checked bit tracks the environment's toolbar setting before and after the toggle.
    EXPECT_EQ((StateOf(CL_Menu_View_ToolBar) & kItemChecked) != 0, toolbar);
    Choose(CL_Menu_View_ToolBar);
    EXPECT_EQ(view.toolbarVisible, !toolbar);
    EXPECT_EQ((StateOf(CL_Menu_View_ToolBar) & kItemChecked) != 0, !toolbar);

    // Subscript 1 chooses the high speed; only the chosen subscript reports checked.
    Choose(CL_Menu_Com_Speed, 1);
    EXPECT_EQ(Environ().ComSpeedHigh(), 1);
    EXPECT_TRUE(StateOf(CL_Menu_Com_Speed, 1) & kItemChecked);
    EXPECT_FALSE(StateOf(CL_Menu_Com_Speed, 0) & kItemChecked);

    // Printing, import and export follow the sheet shown.
    ctl().CloseSheet();
    EXPECT_TRUE(StateOf(CL_Menu_File_Print_Current) & kItemDisabled);
    EXPECT_TRUE(StateOf(CL_Menu_File_Import) & kItemDisabled);
    ctl().ShowSheet(kMemorySheet);
    EXPECT_FALSE(StateOf(CL_Menu_File_Import) & kItemDisabled);
    EXPECT_FALSE(StateOf(CL_Menu_File_Export) & kItemDisabled);
    ctl().ShowSheet("GI_Sheet_BankName,5");
    EXPECT_TRUE(StateOf(CL_Menu_File_Import) & kItemDisabled);

    // Print All: every node's sheet in tree order; the marine node is gone
    // without the marine feature.
    Choose(CL_Menu_File_Print_All);
    ASSERT_FALSE(view.printed.empty());
    // Print All starts at the top page and ends with the common sheet.
    EXPECT_EQ(view.printed.front(), "GI_Sheet_TopPage");
    EXPECT_EQ(
        std::count(view.printed.begin(), view.printed.end(), "[St_ColCut]GI_Sheet_MarineCH,4"), 0);
    EXPECT_EQ(view.printed.back(), "[St_Common]GI_Sheet_Common,11");
}

TEST_F(MainController, DocumentCommandsWaitForTheWindow) {
    ChangeDocument();
    // While the window is not shown, New and Save do nothing at all: no question, no dialog and
    // the edit stays.
    view.shown = false;
    Choose(CL_Menu_File_New);
    Choose(CL_Menu_File_Save);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_TRUE(view.dialogs.empty());
    EXPECT_TRUE(ctl().IsModified());

    view.shown = true;
    answers.answers = {MsgAnswer::kNo};
    // Once shown, New asks the save question, and No discards the edit.
    Choose(CL_Menu_File_New);
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_FALSE(ctl().IsModified());
}

} // namespace

namespace {

TEST_F(MainController, PeriodicWorkRunsAgainWhenAViewIsAttachedAgain) {
    // Attaching again shows no sheet until the first tick, which opens the top page.
    ctl().DetachView(&view);
    ctl().AttachView(&view);
    ASSERT_EQ(ctl().Sheet(), nullptr);
    clock.Advance(indMain::kPeriodMs);
    ASSERT_NE(ctl().Sheet(), nullptr);
    EXPECT_EQ(ctl().Sheet()->CallText(), "GI_Sheet_TopPage");
}

} // namespace
