/*
 * Tests the channel-list menu commands of ChannelEditCommands (copy, paste, delete, insert, carry
 * up and down, clear) and their enabled states against a default EEPROM image. The fixture fills
 * rows with distinct channels through ChannelCodec and then drives editor.Edit with a cell capsule
 * that carries the selected rows. It checks three results: the image bytes, the capsule's
 * selection and jump fields, and the events posted to cmcEvMan. Confirmation questions go to a
 * scripted MessagePresenter that answers from a queue and records each question. SetUp installs
 * that presenter and TearDown restores the previous one, so the two must stay paired.
 */
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/editing/ChannelEditCommands.h"
#include "radio/editing/datClipCh.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include "FatalCatcher.h"
#include "ManualTimeSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace MemoryMap;

// Answers each question with the next scripted answer and keeps the texts;
// a question nobody expected fails the test and is answered Cancel.
class ScriptedPresenter : public MessagePresenter {
public:
    // Records text, caption and style before answering, including for unexpected questions, so
    // tests can count every question asked through shown.size().
    int Show(const QString& text, const QString& caption, unsigned style) override {
        shown.push_back(text.toStdString());
        captions.push_back(caption.toStdString());
        styles.push_back(style);
        // With no scripted answer left the test fails, and Cancel is returned so that an
        // unexpected question leaves the image as it was.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return MsgAnswer::kCancel;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Answers are consumed front first, one per question, and tests assign a fresh list before
    // each run that may ask.
    std::deque<int> answers;
    std::vector<std::string> shown;
    std::vector<std::string> captions;
    std::vector<unsigned> styles;
};

// One delivered event, copied out of cmcEvent; an event without text is stored as an empty string
// so the texts compare directly.
struct Posted {
    int id;
    std::intptr_t a;
    std::intptr_t b;
    std::string text;
};

// Question expected when a paste would run past the last row of the target's edit range.
const std::string kOverflowPaste = "Channel overflow.\nSome of the copied channel contents won't "
                                   "be pasted in the list.\nAre you sure?";
// Question expected when an insert would push a used bottom row out of the edit range.
const std::string kOverflow = "Channel overflow.\nThe channel contents at the bottom line in "
                              "this sheet will be deleted.\nAre you sure?";

class ChannelEditingTest : public ::testing::Test {
protected:
    // The question texts compared below come from the English overlay, so loading it must succeed
    // before any Edit runs.
    void SetUp() override {
        ASSERT_TRUE(texts.SetSource(&kOverlayEnglish));
        // The replaced presenter is kept so TearDown can put it back, because this fixture's
        // presenter dies with the test.
        previous = SetMessagePresenter(&presenter);
        image.Resize(EepromMap::kImageSize);
        FillDefaultImage(image, 0);
        // Every memory row, scan edge and the call channel empty to begin with.
        for (int i = 0; i <= kCallChannel; ++i)
            Set(i, false);
        // From here on every event the editor posts is appended to posted.
        events.Subscribe<&ChannelEditingTest::OnEvent>(this);
    }
    // Unsubscribes before the fixture members go away, then restores the presenter saved in SetUp.
    void TearDown() override {
        events.Unsubscribe<&ChannelEditingTest::OnEvent>(this);
        SetMessagePresenter(previous);
    }

    void OnEvent(const cmcEvent& ev) {
        posted.push_back({ev.id, ev.a, ev.b, ev.Text() ? ev.Text() : ""});
    }
    // Advances the manual clock by 20 ms before reading, so events queued for later delivery reach
    // OnEvent first.
    std::vector<Posted> Delivered() {
        clock.Advance(20);
        return posted;
    }

    // A distinct channel per index, in use or empty.
    void Set(int index, bool inUse, int kind = kKindMemory) {
        // Decodes the row first, so fields not set here keep their image values and Encode writes
        // back at the decoded row's own index.
        datCh ch = ChannelCodec::Decode(image, kind, index);
        ch.inUse = inUse;
        // Every field depends on the index, so moved rows can be told apart. Example: index 30
        // gives 144300000 Hz, name "CH0030", bank 0, skip 0 and name display on, since 30 % 3 is
        // 0.
        ch.rxHz = 144000000 + static_cast<std::uint32_t>(index) * 10000;
        char name[8];
        std::snprintf(name, sizeof name, "CH%04d", index);
        ch.name = name;
        ch.bank = index % 10;
        ch.skip = index % 2;
        ch.nameDisplay = index % 3 == 0;
        ChannelCodec::Encode(ch, image);
    }
    // Marks first..last inclusive as in use.
    void Use(int first, int last) {
        for (int i = first; i <= last; ++i)
            Set(i, true);
    }

    // Always decodes afresh from the current image, so it reflects every earlier edit.
    datCh Row(int index, int kind = kKindMemory) const {
        return ChannelCodec::Decode(image, kind, index);
    }
    // What a row holds, whatever index it sits at.
    static datCh Contents(datCh ch) {
        ch.index = 0;
        ch.image = nullptr;
        return ch;
    }

    // Runs the entry on the row with the selection first..last (none when
    // first is -1).
    int Run(int entry, int index, int first = -1, int last = -1, int kind = kKindMemory) {
        cell = cmcCellObj();
        cell.cellType = kind == kKindPreset ? CT_Func : CT_Conv;
        cell.category = CL_Mch_Freq;
        cell.index = index;
        request.Reset();
        request.cell = &cell;
        if (first >= 0) {
            request.rangeFlags = kRangeActive;
            request.rangeLow = first;
            request.rangeHigh = last;
        }
        return editor.Edit(entry, Row(index, kind), EditRangeOf(kind, index), request, true);
    }

    // Calls Edit with false, which only sets the item's userFlags; the entry counts as enabled
    // when kItemDisabled is clear.
    bool Enabled(int entry, int index, int kind = kKindMemory) {
        cmcCellObj item;
        item.category = entry;
        cmcCellCapsule state;
        state.cell = &item;
        editor.Edit(entry, Row(index, kind), EditRangeOf(kind, index), state, false);
        return !(item.userFlags & kItemDisabled);
    }

    FatalCatcher fatal;
    // The manual clock starts at 1000 ms, and clockScope makes it the time source for the whole
    // test.
    ManualTimeSource clock{1000};
    TimeSourceScope clockScope{clock};
    cmcEvMan events;
    cmcGTex texts;
    ScriptedPresenter presenter;
    MessagePresenter* previous = nullptr;
    cmcEeprom image;
    datClipCh clipboard;
    // Declared after image, clipboard, texts and events, so those members already exist when the
    // editor is built from them.
    ChannelEditCommands editor{image, clipboard, texts, &events};
    cmcCellObj cell;
    cmcCellCapsule request;
    std::vector<Posted> posted;
};

// Memory rows split into blocks 0-99, 100-199 and 200-205, with 206 standing alone. Row 250 still
// reports the range 206..206, a preset row reports 0-1, and a weather row reports the empty range
// 0..-1.
TEST_F(ChannelEditingTest, EditRangesFollowTheRow) {
    struct Case {
        int kind, index, first, last;
    } cases[] = {{kKindMemory, 0, 0, 99},      {kKindMemory, 99, 0, 99},
                 {kKindMemory, 100, 100, 199}, {kKindMemory, 203, 200, 205},
                 {kKindMemory, 206, 206, 206}, {kKindMemory, 250, 206, 206},
                 {kKindPreset, 1, 0, 1},       {kKindWeather, 3, 0, -1}};
    for (const Case& c : cases) {
        const ChannelEditRange range = EditRangeOf(c.kind, c.index);
        EXPECT_EQ(range.first, c.first) << c.kind << "/" << c.index;
        EXPECT_EQ(range.last, c.last) << c.kind << "/" << c.index;
    }
}

// Copying 10..12 fills the clipboard with three channels starting at 10 and leaves those rows
// selected.
TEST_F(ChannelEditingTest, CopyThenPasteOverflowAt98PastesTwoOnOk) {
    Use(10, 12);
    Use(100, 100);
    Run(CL_PMenu_Copy, 11, 10, 12);
    EXPECT_EQ(clipboard.Count(), 3);
    EXPECT_EQ(clipboard.FirstIndex(), 10);
    EXPECT_EQ(request.rangeFlags & kRangeSelect, kRangeSelect);
    EXPECT_EQ(request.rangeLow, 10);
    EXPECT_EQ(request.rangeHigh, 12);

    const cmcEeprom before = image;
    presenter.answers = {MsgAnswer::kCancel};
    // Pasting three channels at 98 would need rows 98..100, but the range ends at 99, so the
    // overflow question comes first and Cancel changes nothing.
    Run(CL_PMenu_Paste, 98);
    EXPECT_TRUE(image.Equals(before));

    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Paste, 98);
    // The Cancel above counts too, which is why the OK question is the second one shown.
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[1], kOverflowPaste);
    EXPECT_EQ(presenter.captions[1], "RW-6810P-N");
    EXPECT_EQ(presenter.styles[1], MsgStyle::kOkCancel | MsgStyle::kIconExclamation);
    // Only two of the three copied channels fit, and the new selection covers just the rows that
    // were pasted.
    EXPECT_EQ(Contents(Row(98)), Contents(Row(10)));
    EXPECT_EQ(Contents(Row(99)), Contents(Row(11)));
    EXPECT_EQ(request.rangeLow, 98);
    EXPECT_EQ(request.rangeHigh, 99);
    // Row 100 lies in the next block and keeps its own channel.
    EXPECT_EQ(Row(100).name, "CH0100");
}

// Only row 40 is overwritten because the clipboard holds one channel; row 41 keeps its own
// contents.
TEST_F(ChannelEditingTest, PasteOverUsedRowsAsksToOverwrite) {
    Use(5, 5);
    Use(40, 41);
    Run(CL_PMenu_Copy, 5);
    const cmcEeprom before = image;
    presenter.answers = {MsgAnswer::kCancel};
    Run(CL_PMenu_Paste, 40);
    EXPECT_EQ(presenter.shown.back(), "Overwriting. Are you sure?");
    EXPECT_TRUE(image.Equals(before));

    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Paste, 40);
    EXPECT_EQ(Contents(Row(40)), Contents(Row(5)));
    EXPECT_EQ(Row(41).name, "CH0041");

    // An empty target asks nothing.
    Run(CL_PMenu_Paste, 60);
    // Still two questions: the empty row 60 was pasted without asking.
    EXPECT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(Contents(Row(60)), Contents(Row(5)));
}

// Rows 10..12 are empty, so deleting them asks nothing. Rows 13..99 move up three places and the
// last three rows of the block become empty.
TEST_F(ChannelEditingTest, DeleteOfEmptyRowsMovesTheRestUpWithoutAsking) {
    Use(13, 99);
    std::vector<datCh> old;
    for (int i = 0; i <= 99; ++i)
        old.push_back(Contents(Row(i)));
    const datCh nextBlock = Row(100);

    EXPECT_EQ(Run(CL_PMenu_Delete, 12, 10, 12), kDispatchClearSelection);
    EXPECT_TRUE(presenter.shown.empty());
    for (int i = 10; i <= 96; ++i)
        EXPECT_EQ(Contents(Row(i)), old[i + 3]) << i;
    for (int i = 97; i <= 99; ++i)
        EXPECT_FALSE(Row(i).inUse) << i;
    // Row 100 is compared whole, index included, to show that the block below is left untouched.
    EXPECT_EQ(Row(100), nextBlock);
    // Delete returns kDispatchClearSelection, drops the selection and asks the view to jump to the
    // first deleted row with the same category and cell type.
    EXPECT_EQ(request.rangeFlags & kRangeSelect, 0);
    EXPECT_EQ(request.jump, 1);
    EXPECT_EQ(request.jumpIndex, 10);
    EXPECT_EQ(request.jumpCategory, CL_Mch_Freq);
    EXPECT_EQ(request.jumpType, CT_Conv);
}

// Only rows 10..20 are in use. After the three used rows are deleted, row 18 takes the old row 21,
// which is empty.
TEST_F(ChannelEditingTest, DeleteOfUsedRowsAsksFirst) {
    Use(10, 20);
    const cmcEeprom before = image;
    presenter.answers = {MsgAnswer::kCancel};
    Run(CL_PMenu_Delete, 10, 10, 12);
    EXPECT_EQ(presenter.shown.back(), "Deleting. Are you sure?");
    EXPECT_TRUE(image.Equals(before));
    // Cancel keeps the selection.
    EXPECT_EQ(request.rangeFlags & kRangeSelect, kRangeSelect);
    EXPECT_EQ(request.rangeLow, 10);
    EXPECT_EQ(request.rangeHigh, 12);

    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Delete, 10, 10, 12);
    EXPECT_EQ(Row(10).name, "CH0013");
    EXPECT_FALSE(Row(18).inUse);
}

// Inserting at 50 would push the used row 99 out of the block, so the overflow question comes
// first and Cancel keeps the image.
TEST_F(ChannelEditingTest, InsertWithTheLastRowInUseAsksTheOverflowQuestion) {
    Use(50, 52);
    Use(98, 99);
    const datCh row50 = Contents(Row(50));
    const datCh row98 = Contents(Row(98));
    const cmcEeprom before = image;

    presenter.answers = {MsgAnswer::kCancel};
    Run(CL_PMenu_Insert, 50);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0], kOverflow);
    EXPECT_TRUE(image.Equals(before));

    // After OK, row 50 is empty, everything from 50 down moves one row, the old row 98 lands on 99
    // and the old row 99 is dropped.
    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Insert, 50);
    EXPECT_FALSE(Row(50).inUse);
    EXPECT_EQ(Contents(Row(51)), row50);
    EXPECT_EQ(Contents(Row(99)), row98);
    EXPECT_EQ(request.rangeFlags & kRangeSelect, kRangeSelect);
    EXPECT_EQ(request.rangeLow, 50);
    EXPECT_EQ(request.rangeHigh, 50);

    // With the bottom rows empty nothing is asked.
    Set(99, false);
    Set(98, false);
    Run(CL_PMenu_Insert, 60, 60, 61);
    EXPECT_EQ(presenter.shown.size(), 2u);
}

// Carrying a block moves it one row, and the single neighbour it displaces goes to the block's
// other end. Here carrying 20-21 down puts c at 20 and a, b at 21-22.
TEST_F(ChannelEditingTest, CarryMovesTheBlockAndTheNeighbourSwapsEnds) {
    Use(20, 22);
    const datCh a = Contents(Row(20)), b = Contents(Row(21)), c = Contents(Row(22));

    Run(CL_PMenu_CarryDown, 21, 20, 21);
    EXPECT_EQ(Contents(Row(20)), c);
    EXPECT_EQ(Contents(Row(21)), a);
    EXPECT_EQ(Contents(Row(22)), b);
    // The selection and the jump index follow the moved block.
    EXPECT_EQ(request.rangeLow, 21);
    EXPECT_EQ(request.rangeHigh, 22);
    EXPECT_EQ(request.jumpIndex, 22);

    Run(CL_PMenu_CarryUp, 21, 21, 22);
    EXPECT_EQ(Contents(Row(20)), a);
    EXPECT_EQ(Contents(Row(21)), b);
    EXPECT_EQ(Contents(Row(22)), c);
    EXPECT_EQ(request.rangeLow, 20);
    EXPECT_EQ(request.jumpIndex, 20);
    EXPECT_TRUE(presenter.shown.empty());

    // A block at the edge of its range stays where it is.
    const cmcEeprom before = image;
    Run(CL_PMenu_CarryUp, 1, 0, 1);
    Run(CL_PMenu_CarryDown, 99, 98, 99);
    EXPECT_TRUE(image.Equals(before));
}

TEST_F(ChannelEditingTest, ClearKeepsTheRecordBytesAndMarksTheChannelEmpty) {
    // 146.025 MHz stored in 6.25 kHz units; re-encoding would pick 5 kHz units.
    Set(30, true);
    // Writes the receive value low byte first, as two bytes at the record's receive offset.
    const std::int32_t record = RecordAddress(30);
    image.SetByte(record + kRecReceive, 23364 & 0xFF);
    image.SetByte(record + kRecReceive + 1, 23364 >> 8);
    image.SetByte(record + kRecUnits, image.GetByte(record + kRecUnits) | 0x80);
    // The kept flag is set by hand so the test can show that clearing preserves it.
    image.SetByte(FlagByteAddress(30), image.GetByte(FlagByteAddress(30)) | kFlagKept);
    const cmcEeprom before = image;

    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Clear, 30);
    EXPECT_EQ(presenter.shown.back(), "Clearing. Are you sure?");
    cmcEeprom expected = before;
    // Only the flag byte changes: the kept bit survives, the rest becomes the empty pattern, and
    // the channel record itself stays as stored.
    expected.SetByte(FlagByteAddress(30), kFlagKept | kFlagEmptyPattern);
    EXPECT_TRUE(image.Equals(expected));
    EXPECT_FALSE(Row(30).inUse);
}

// Yes and No are treated like Cancel: only kOk changes the image.
TEST_F(ChannelEditingTest, OnlyOkGoesAhead) {
    struct Case {
        int answer;
        bool changes;
    } cases[] = {{MsgAnswer::kOk, true},
                 {MsgAnswer::kCancel, false},
                 {MsgAnswer::kYes, false},
                 {MsgAnswer::kNo, false}};
    for (const Case& c : cases) {
        // Each case starts from rows 70..72 in use again, since an OK before it has cleared them.
        Use(70, 72);
        const cmcEeprom before = image;
        presenter.answers = {c.answer};
        Run(CL_PMenu_Clear, 70, 70, 72);
        EXPECT_EQ(image.Differs(before), c.changes) << c.answer;
        EXPECT_EQ(Row(71).inUse, !c.changes) << c.answer;
    }
    // Clear asks even when the rows are empty already.
    presenter.answers = {MsgAnswer::kCancel};
    Run(CL_PMenu_Clear, 80);
    // Four questions from the loop plus one for the already empty row 80 make five.
    EXPECT_EQ(presenter.shown.size(), 5u);
}

// Copy, paste onto one empty row and delete of empty rows ask nothing, so the single OK answer is
// left for Clear.
TEST_F(ChannelEditingTest, StatusTextsAndRedrawEvents) {
    Use(1, 3);
    Run(CL_PMenu_Copy, 1);
    Run(CL_PMenu_Paste, 50);
    Run(CL_PMenu_Delete, 60, 60, 61);
    Run(CL_PMenu_CarryDown, 2);
    presenter.answers = {MsgAnswer::kOk};
    Run(CL_PMenu_Clear, 2, 2, 3);
    const std::vector<Posted> seen = Delivered();

    const std::intptr_t text = ColourConstant("clWindowText");
    const std::intptr_t face = ColourConstant("clBtnFace");
    const int status = EventId::kDiagnosticText;
    const struct {
        int id;
        std::intptr_t a, b;
        std::string text;
    } expected[] = {{status, text, face, " Copied"},       {EventId::kRedrawSubscript, 0, 50, ""},
                    {status, text, face, " Pasted"},       {EventId::kRedrawAllCells, 0, 0, ""},
                    {status, text, face, " Deleted"},      {EventId::kRedrawAllCells, 0, 0, ""},
                    {EventId::kRedrawSubscript, 0, 2, ""}, {EventId::kRedrawSubscript, 0, 3, ""},
                    {status, text, face, " Cleared"}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_EQ(seen[i].a, expected[i].a) << i;
        EXPECT_EQ(seen[i].b, expected[i].b) << i;
        EXPECT_EQ(seen[i].text, expected[i].text) << i;
    }
}

TEST_F(ChannelEditingTest, EnabledStates) {
    // The two display presets get different modes here; that is the only difference between them
    // in the table below.
    DisplayState::WriteMode(image, PresetAddress(0), DisplayState::kMemory);
    DisplayState::WriteMode(image, PresetAddress(1), DisplayState::kVfo);
    const struct {
        int entry, kind, index;
        bool enabled;
    } empty[] = {
        {CL_PMenu_Copy, kKindMemory, 0, true},
        {CL_PMenu_Copy, kKindMemory, 206, true},
        {CL_PMenu_Copy, kKindMemory, 210, false},
        {CL_PMenu_Paste, kKindMemory, 5, false},
        {CL_PMenu_CarryUp, kKindMemory, 100, false},
        {CL_PMenu_CarryUp, kKindMemory, 101, true},
        {CL_PMenu_CarryDown, kKindMemory, 99, false},
        {CL_PMenu_CarryDown, kKindMemory, 98, true},
        {CL_PMenu_CarryUp, kKindMemory, 200, false},
        {CL_PMenu_CarryDown, kKindMemory, 205, false},
        {CL_PMenu_CarryDown, kKindMemory, 204, true},
        {CL_PMenu_CarryUp, kKindMemory, 206, false},
        {CL_PMenu_CarryDown, kKindMemory, 206, false},
        {CL_PMenu_CarryDown, kKindMemory, 250, false},
        {CL_PMenu_Clear, kKindMemory, 206, false},
        {CL_PMenu_Delete, kKindMemory, 206, false},
        {CL_PMenu_Insert, kKindMemory, 206, false},
        {CL_PMenu_Insert, kKindMemory, 205, true},
        {CL_PMenu_Delete, kKindMemory, 250, false},
        {CL_PMenu_Clear, kKindPreset, 0, true},
        {CL_PMenu_Clear, kKindPreset, 1, false},
        {CL_PMenu_Insert, kKindPreset, 1, false},
        {CL_PMenu_CarryDown, kKindPreset, 0, true},
        {CL_PMenu_Help, kKindMemory, 5, false},
        {CL_PMenu_Copy, kKindWeather, 0, false},
    };
    for (const auto& c : empty)
        EXPECT_EQ(Enabled(c.entry, c.index, c.kind), c.enabled)
            << CategoryName(c.entry) << " " << c.kind << "/" << c.index;

    // Memory channels paste into memory rows only; the call channel takes
    // them only when every copied channel is in use.
    Use(7, 7);
    Run(CL_PMenu_Copy, 7, 7, 8);
    EXPECT_TRUE(Enabled(CL_PMenu_Paste, 5));
    EXPECT_FALSE(Enabled(CL_PMenu_Paste, 206));
    EXPECT_FALSE(Enabled(CL_PMenu_Paste, 0, kKindPreset));
    Run(CL_PMenu_Copy, 7);
    EXPECT_TRUE(Enabled(CL_PMenu_Paste, 206));
    Run(CL_PMenu_Copy, 0, -1, -1, kKindPreset);
    EXPECT_TRUE(Enabled(CL_PMenu_Paste, 1, kKindPreset));
    EXPECT_FALSE(Enabled(CL_PMenu_Paste, 5));
}

// The addresses (and name-display bits) of the rows first..last; the rest of
// the image must not change.
::testing::AssertionResult OnlyRowsChanged(const cmcEeprom& before, const cmcEeprom& after,
                                           int first, int last) {
    // Builds a per-byte mask of the bits the rows first..last may change. A range with last below
    // first leaves the mask all zero, so any changed bit fails.
    std::vector<std::uint8_t> mayChange(static_cast<std::size_t>(before.Size()), 0);
    for (int i = first; i <= last; ++i) {
        for (std::int32_t a = RecordAddress(i); a < RecordAddress(i) + kRecordSize; ++a)
            mayChange[a] = 0xFF;
        if (HasFlagByte(i))
            mayChange[FlagByteAddress(i)] = 0xFF;
        if (HasNameDisplayBit(i))
            mayChange[NameDisplayByteAddress(i)] |= NameDisplayMask(i);
    }
    for (std::int32_t a = 0; a < before.Size(); ++a) {
        // A byte fails only where a changed bit lies outside its mask; for example, a name-display
        // byte may differ only in the bits of the rows in range.
        if ((before.GetByte(a) ^ after.GetByte(a)) & ~mayChange[a])
            return ::testing::AssertionFailure() << "address " << a << " changed";
    }
    return ::testing::AssertionSuccess();
}

// Every operation, on rows at the ends and in the middle of each range,
// leaves every byte outside its range as it was; on a marine row (outside
// the range the dispatcher gives it) nothing changes at all.
TEST_F(ChannelEditingTest, OperationsStayInsideTheEditRange) {
    const int entries[] = {CL_PMenu_Copy,  CL_PMenu_Paste,  CL_PMenu_CarryUp, CL_PMenu_CarryDown,
                           CL_PMenu_Clear, CL_PMenu_Delete, CL_PMenu_Insert};
    const struct {
        int index, first, last;
    } rows[] = {{0, 0, 2},       {99, 97, 99},    {100, 100, 100}, {150, 140, 160},
                {199, 199, 199}, {200, 200, 201}, {205, 203, 205}, {206, 206, 206},
                {207, 207, 209}, {306, 306, 306}};
    for (int i = 0; i <= kScanEdgeLast; ++i)
        Set(i, i % 4 != 0);
    Set(kCallChannel, true);
    for (const auto& row : rows) {
        ChannelEditRange range = EditRangeOf(kKindMemory, row.index);
        // A row outside the range the dispatcher reports for it, such as 306, is checked against
        // the empty range, so nothing may change at all.
        if (row.index < range.first || row.index > range.last)
            range = {0, -1};
        for (const int entry : entries) {
            // A clipboard from another block, so that Paste has work to do.
            const int source = row.index < 100 ? 120 : 20;
            // The eleven rows around 120 or 20 lie in another block than the row under test.
            Run(CL_PMenu_Copy, source, source - 5, source + 5);
            const cmcEeprom before = image;
            // Up to two questions may come in one operation. The list is cleared afterwards so
            // leftover answers cannot leak into the next run, and a third question would fail the
            // test.
            presenter.answers = {MsgAnswer::kOk, MsgAnswer::kOk};
            Run(entry, row.index, row.first, row.last);
            presenter.answers.clear();
            EXPECT_TRUE(OnlyRowsChanged(before, image, range.first, range.last))
                << CategoryName(entry) << " on row " << row.index;
        }
    }
}

TEST_F(ChannelEditingTest, DisplayPresetsEditAsTheirOwnRange) {
    DisplayState::WriteMode(image, PresetAddress(0), DisplayState::kMemory);
    DisplayState::WriteMode(image, PresetAddress(1), DisplayState::kMemory);
    Set(0, true, kKindPreset);
    Set(1, true, kKindPreset);
    const datCh f1 = Contents(Row(0, kKindPreset));
    const datCh f2 = Contents(Row(1, kKindPreset));
    // The bytes before the first preset record are kept, to show that editing presets never
    // touches the memory area.
    const std::vector<std::uint8_t> memory(image.Data(), image.Data() + kPresetF1);

    // With only two presets, carrying F1 down swaps the pair.
    Run(CL_PMenu_CarryDown, 0, -1, -1, kKindPreset);
    EXPECT_EQ(Contents(Row(0, kKindPreset)), f2);
    EXPECT_EQ(Contents(Row(1, kKindPreset)), f1);

    presenter.answers = {MsgAnswer::kOk};
    // The deleted row 0 takes the next preset, which after the swap is f1, and the last preset row
    // becomes empty.
    Run(CL_PMenu_Delete, 0, -1, -1, kKindPreset);
    EXPECT_EQ(Contents(Row(0, kKindPreset)), f1);
    EXPECT_FALSE(Row(1, kKindPreset).inUse);
    EXPECT_EQ(std::vector<std::uint8_t>(image.Data(), image.Data() + kPresetF1), memory);
}

} // namespace
