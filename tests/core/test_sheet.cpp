/*
 * Tests of the cuiSheet grid built from a text overlay that defines a channel sheet, a selection
 * list and a page with nothing to select. TestDispatcher stands in for the catalogue: it answers
 * non-interactive draw requests with "text", and it records each interactive request and answers
 * it through an optional script. RecordingView takes the calls the sheet makes to its window, such
 * as repaint requests, editor opening and pop-up menu changes. The fixture's services pause by
 * advancing a manual clock, so timing shows in the recorded call times. Free tests also cover
 * StepCursor, RepaintMatches and PrinterColumnWidth directly.
 */
#include "FatalCatcher.h"
#include "ManualTimeSource.h"
#include "TestOverlay.h"
#include "base/EventIds.h"
#include "base/QtSettingsStorage.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "sheet/ColumnWidthMemory.h"
#include "sheet/RepaintMatch.h"
#include "sheet/SheetCursor.h"
#include "sheet/TextMetrics.h"
#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A channel sheet (header row, channel-number column, five looped channel
// rows with frequency, name and skip cells), a selection list, a page without
// selectable cells, and the cell models they use.
const TestOverlay& Overlay() {
    // Built once and shared by all tests. Each "#name" line opens a section, and a lone "#" ends
    // it. The channel rows repeat five times between LoopFrom and LoopTo with @ch0 counting up,
    // and GI_CellWidthRegList gives width-memory names to GI_Sheet_Test and GI_Sheet_Other only.
    static const TestOverlay overlay({
        "#GI_Sheet_Test_Style",
        "(FixedCols=1)(FixedRows=1)(MultiSelect=Line)(ColSizing)",
        "#GI_Sheet_Test_BasicCell",
        "{($Basic)(%CT_Conv.)(PopupMenu=GI_PMenu_Channel)}",
        "#GI_Sheet_Test_Cells",
        "{($iChI)(@ch0=0)}CH\t|{($iChI)}Freq\t|{($iChI)}Name\t|{($iChI)}Skip",
        ":(LoopFrom 5)",
        "{($iChN)(%CL_Misc_ChNo_0Base[@ch0])}000\t|{($eWh)(%CL_Mch_Freq[@ch0])}999.999999"
        "\t|{($eWh)(%CL_Mch_Name[@ch0])(PopupMenu=GI_PMenu_Name)}WWWWWW"
        "\t|{($eWh)(%CL_Mch_Scan_Skip[@ch0])}Skip",
        ":(LoopTo)",
        "#",
        "#GI_Sheet_Sel_Test_Style",
        "",
        "#GI_Sheet_Sel_Test_BasicCell",
        "{($bMn)}",
        "#GI_Sheet_Sel_Test_Cells",
        "{S(%Flex0[0])}OFF",
        "{S(%Flex0[1])}ON",
        "{S(%Flex0[2])}AUTO",
        "#",
        "#GI_Sheet_Top_Style",
        "(TitleString=Top)",
        "#GI_Sheet_Top_BasicCell",
        "{($Basic)}",
        "#GI_Sheet_Top_Cells",
        "{($cbNE)}Model|{($cbNE)(%CL_CloneInfo_Comment)}",
        "#",
        "#GI_CellWidthRegList",
        "GI_Sheet_Test:test",
        "GI_Sheet_Other:other",
        "#",
        "#CellModel_Basic",
        "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)(PopupMenu=GI_PMenu_Edit)",
        "#CellModel_iChI",
        "^-WH(Color=clGray)(Font=,,clWhite,,,fsBold,)",
        "#CellModel_iChN",
        ">-WHB(Color=clOlive)(Font=,,clWhite,,,fsBold,)",
        "#CellModel_eWh",
        "S<_WHB",
        "#CellModel_cbNE",
        "<_WHB",
        "#CellModel_bMn",
        "<~WH(Color=clMenu)(PopupMenu=)",
        "#",
    });
    return overlay;
}

// Where the channel sheet's cells sit.
constexpr int kFreqCol = 1;
// Column 0 holds the fixed channel numbers and row 0 the fixed header, so rows 1 to 5 are the
// looped channel rows.
constexpr int kNameCol = 2;
constexpr int kSkipCol = 3;
constexpr int kFirstRow = 1;
constexpr int kLastRow = 5;

// A copy of one interactive request as the dispatcher saw it, including the time from the current
// time source, so tests can check what was sent after later requests reuse the capsule.
struct Call {
    int command;
    int argument;
    int mode;
    int category;
    int index;
    std::string inputText;
    std::uint8_t rangeFlags;
    int rangeLow;
    int rangeHigh;
    std::uint32_t timeMs;
};

// A dispatcher written for the tests: records every interactive request and
// answers through a script (nothing when there is none).
struct TestDispatcher {
    std::vector<Call> calls;
    std::function<int(cmcCellCapsule&)> script;
    int drawRequests = 0;

    // Non-interactive calls are draws: they are only counted and always give "text". Interactive
    // calls are recorded, then answered by the script, or by 0 when no script is set.
    static int Dispatch(void* context, cmcCellCapsule& request, int interactive) {
        auto& self = *static_cast<TestDispatcher*>(context);
        if (!interactive) {
            ++self.drawRequests;
            request.outputText = "text";
            return 0;
        }
        self.calls.push_back({request.command, request.argument, request.mode,
                              request.cell->category, request.cell->index, request.inputText,
                              request.rangeFlags, request.rangeLow, request.rangeHigh,
                              CurrentTimeSource().NowMs()});
        return self.script ? self.script(request) : 0;
    }
};

// Records what the sheet tells its window.
struct RecordingView : SheetView {
    // Cells asked to be repainted, as (column, row) pairs. Tests clear it before each step they
    // check.
    std::set<std::pair<int, int>> invalid;
    // When set, repaint requests are limited to cells up to this position; when empty, the whole
    // sheet counts as visible.
    std::optional<CellPos> lastVisible;
    // When set, a width the user gives a column is held within this width; when empty, there is no
    // client-width limit.
    std::optional<int> clientWidth;
    std::vector<std::string> popupNames;
    std::optional<SheetEditorRequest> editor;
    // The text the editor would hand back when an event commits it.
    std::string editorText;
    // Counts how often a selection list asked to be hidden.
    int hidden = 0;

    void InvalidateCell(int col, int row) override { invalid.insert({col, row}); }
    std::optional<CellPos> LastVisibleCell() const override { return lastVisible; }
    std::optional<int> ClientWidthLessFixed() const override { return clientWidth; }
    void PopupMenuChanged(const std::string& name) override { popupNames.push_back(name); }
    void OpenEditor(const SheetEditorRequest& request) override { editor = request; }
    void CloseEditor() override { editor.reset(); }
    std::string EditorText() const override { return editorText; }
    void HideList() override { ++hidden; }
};

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.SetSource(&Overlay().source));
        environ = MakeEnviron();
    }

    std::unique_ptr<indEnviron> MakeEnviron() {
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(dir.filePath("settings.conf"));
        platform.lockFolder = dir.path();
        platform.screenSize = [] { return ScreenSize{1920, 1080}; };
        return std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot,
                                            std::vector<std::string>{"rw6810pn"},
                                            std::move(platform));
    }

    SheetServices Services() {
        SheetServices services;
        services.evMan = &evMan;
        services.environ = environ.get();
        services.metrics = &metrics;
        // Each pause is recorded and moves the manual clock by the same amount, so repeated
        // commands show their gaps in Call::timeMs.
        services.pause = [this](int ms) {
            pauses.push_back(ms);
            clock.Advance(static_cast<std::uint32_t>(ms));
        };
        return services;
    }

    std::unique_ptr<cuiSheet> Make(const std::string& key,
                                   std::function<void(cuiSheet&)> setUp = nullptr,
                                   const cmcCellCapsule* parent = nullptr) {
        // The parent capsule is given only for a selection list, whose choice goes out through the
        // request that opened it.
        auto sheet =
            std::make_unique<cuiSheet>(Services(), parent, kNoCategory, 0, store, key, nullptr);
        sheet->SetDispatcher(&TestDispatcher::Dispatch, &dispatcher);
        sheet->SetView(&view);
        if (setUp)
            setUp(*sheet);
        // Dispatcher and view are set before Show, and the records are cleared after it, so each
        // test sees only the calls made after building.
        sheet->Show();
        dispatcher.calls.clear();
        view.invalid.clear();
        return sheet;
    }

    // Returns the message of a FatalErrorThrown raised by the action, or "(no fatal error)" when
    // nothing was thrown.
    static std::string FatalText(const std::function<void()>& action) {
        try {
            action();
        } catch (const FatalErrorThrown& error) {
            return error.what();
        }
        return "(no fatal error)";
    }

    ManualTimeSource clock;
    TimeSourceScope clockScope{clock};
    FatalCatcher fatal;
    QTemporaryDir dir;
    std::unique_ptr<indEnviron> environ;
    cmcEvMan evMan;
    cmcGTex store;
    FixedTextMetrics metrics;
    TestDispatcher dispatcher;
    RecordingView view;
    std::vector<int> pauses;
};

TEST_F(SheetTest, BuildsCellTableFromDefinition) {
    auto sheet = Make("GI_Sheet_Test", [](cuiSheet& s) {
        s.SetCallText("[St_ColCut]GI_Sheet_Test,1,100");
        s.SetArgs("1,100");
        // The index offset of 100 makes the looped rows use indexes 100 to 104; SheetNumber reads
        // 1 from the arguments "1,100".
        s.SetIndexOffset(100);
    });
    EXPECT_EQ(sheet->ColCount(), 4);
    EXPECT_EQ(sheet->RowCount(), 6);
    EXPECT_EQ(sheet->FixedCols(), 1);
    EXPECT_EQ(sheet->FixedRows(), 1);
    EXPECT_EQ(sheet->SheetNumber(), 1);
    // Looped rows count their index up from the offset.
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        EXPECT_EQ(sheet->CellAt(kFreqCol, row).cell->category, CL_Mch_Freq);
        EXPECT_EQ(sheet->CellAt(kFreqCol, row).cell->index, 100 + row - 1);
    }
    // Widths and heights from the measured samples: 8 pixels a byte at
    // height -17, plus the margins.
    EXPECT_EQ(sheet->ColumnWidth(kFreqCol), 10 * 8 + 8);
    // The frequency sample "999.999999" is 10 bytes, and 10 x 8 + 8 = 88 pixels wide. A row is 17
    // + 2 = 19 pixels high.
    EXPECT_EQ(sheet->RowHeight(kFirstRow), 17 + 2);
    // The cursor starts on the first selectable cell; the grid is enabled.
    EXPECT_EQ(sheet->Current(), (CellPos{kFreqCol, kFirstRow}));
    EXPECT_TRUE(sheet->Enabled());
    // Bound cells are drawn by the dispatcher, unbound ones show their text.
    EXPECT_EQ(sheet->DrawRequest(kFreqCol, kFirstRow, nullptr, {}).text, "text");
    // Row 0 is the header, which is unbound, so its cell shows its own text without asking the
    // dispatcher.
    EXPECT_EQ(sheet->DrawRequest(kFreqCol, 0, nullptr, {}).text, "Freq");
}

TEST_F(SheetTest, SheetWithoutSelectableCellsIsDisabledAndIgnoresKeys) {
    // All cells on this page use model cbNE, and none can take the cursor, so keys and typed
    // characters reach no dispatcher.
    auto sheet = Make("GI_Sheet_Top");
    EXPECT_FALSE(sheet->Enabled());
    EXPECT_FALSE(sheet->KeyDown(SheetKey::Right, 0));
    sheet->CharTyped('1');
    EXPECT_TRUE(dispatcher.calls.empty());
    EXPECT_EQ(sheet->GetTitle(), "Top");
}

TEST_F(SheetTest, KeysMoveTheCursorOrBecomeCommands) {
    auto sheet = Make("GI_Sheet_Test");
    struct Case {
        CellPos from;
        SheetKey key;
        unsigned modifiers;
        CellPos to;
        std::optional<int> command;
    };
    // A move that would leave the row's selectable cells becomes a blocked command and the cursor
    // stays; column 0 is fixed, so Left from the frequency cell is blocked. Down on the last row
    // and Up on the first do nothing, Home stays put, and F2 turns into a command without moving.
    const Case cases[] = {
        {{kFreqCol, 1}, SheetKey::Right, 0, {kNameCol, 1}, std::nullopt},
        {{kSkipCol, 1}, SheetKey::Right, 0, {kSkipCol, 1}, kCmdRightBlocked},
        {{kFreqCol, 1}, SheetKey::Left, 0, {kFreqCol, 1}, kCmdLeftBlocked},
        {{kFreqCol, 2}, SheetKey::Down, 0, {kFreqCol, 3}, std::nullopt},
        {{kFreqCol, 2}, SheetKey::Down, kModCtrl, {kFreqCol, 2}, std::nullopt},
        {{kFreqCol, kLastRow}, SheetKey::Down, 0, {kFreqCol, kLastRow}, std::nullopt},
        {{kFreqCol, kFirstRow}, SheetKey::Up, 0, {kFreqCol, kFirstRow}, std::nullopt},
        {{kNameCol, 1}, SheetKey::PageDown, 0, {kNameCol, kLastRow}, std::nullopt},
        {{kNameCol, 4}, SheetKey::PageUp, 0, {kNameCol, kFirstRow}, std::nullopt},
        {{kNameCol, 4}, SheetKey::Home, 0, {kNameCol, 4}, std::nullopt},
        {{kNameCol, 4}, FunctionKey(2), 0, {kNameCol, 4}, 0x7100},
    };
    for (const Case& c : cases) {
        // Each case starts from its own cell and clears the recorded calls, so only the calls
        // caused by the tested key are counted.
        ASSERT_TRUE(sheet->SelectCell(c.from.col, c.from.row));
        dispatcher.calls.clear();
        const bool taken = sheet->KeyDown(c.key, c.modifiers);
        SCOPED_TRACE(static_cast<int>(c.key));
        // Ctrl+Up and Ctrl+Down belong to the pop-up menu's short cuts.
        EXPECT_EQ(taken, c.modifiers != kModCtrl);
        EXPECT_EQ(sheet->Current(), c.to);
        ASSERT_EQ(dispatcher.calls.size(), c.command ? 1u : 0u);
        if (c.command) {
            EXPECT_EQ(dispatcher.calls[0].command, *c.command);
        }
    }
    dispatcher.calls.clear();
    // The last case left the cursor on the name cell, so the typed character goes there as its
    // command.
    sheet->CharTyped('7');
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    EXPECT_EQ(dispatcher.calls[0].command, '7');
    EXPECT_EQ(dispatcher.calls[0].category, CL_Mch_Name);
}

TEST(SheetCursor, SearchesTheRowThenTheNearestCellBeyond) {
    // 'S' marks a cell the cursor may enter.
    const std::vector<std::string> grid = {
        ".S..",
        "S...",
        ".S.S",
    };
    // Only the cells marked 'S' can be entered, so the cases below follow from this grid alone.
    CursorStep step{.cols = 4, .rows = 3, .canEnter = [&](int col, int row) {
                        return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] ==
                               'S';
                    }};
    struct Case {
        CellPos from;
        int dx;
        int dy;
        std::optional<CellPos> to;
    };
    const Case cases[] = {
        // Nothing further in row 1: column 1 holds rows 0 and 2 at equal
        // distance, and the upper one wins.
        {{0, 1}, 1, 0, CellPos{1, 0}},
        {{1, 2}, 1, 0, CellPos{3, 2}},
        {{3, 2}, 1, 0, std::nullopt},
        // Nothing further up column 0: row 0 (beyond row 1) has its nearest
        // cell at column 1.
        {{0, 1}, 0, -1, CellPos{1, 0}},
        {{1, 0}, 0, 1, CellPos{1, 2}},
        {{1, 0}, -1, 0, CellPos{0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCursor(step, c.from, c.dx, c.dy, c.from), c.to)
            << c.from.col << "," << c.from.row << " by " << c.dx << "," << c.dy;
    // A list without scroll bars wraps around; the edge search does not run.
    step.wrap = true;
    // With wrap on, stepping right from the last cell of row 2 comes round to its first enterable
    // cell, column 1. Row 1 has no other enterable cell, so that step gives nothing.
    EXPECT_EQ(StepCursor(step, {3, 2}, 1, 0, {3, 2}), (CellPos{1, 2}));
    EXPECT_EQ(StepCursor(step, {0, 1}, 1, 0, {0, 1}), std::nullopt);
}

TEST_F(SheetTest, SelectionListWrapsAndChoosesThroughTheParentRequest) {
    cmcCellObj openingCell;
    openingCell.category = CL_Mch_Dup;
    cmcCellCapsule parent;
    parent.cell = &openingCell;
    parent.argumentText = "opening cell";
    auto list = Make(
        "GI_Sheet_Sel_Test",
        [](cuiSheet& s) {
            s.SetListMode(true);
            s.SetScrollBars(false);
        },
        &parent);
    EXPECT_EQ(list->Current(), (CellPos{0, 0}));
    // Three steps down go 0, 1, 2 and then wrap to row 0 because scroll bars are off, and Up from
    // row 0 wraps to row 2.
    list->KeyDown(SheetKey::Down, 0);
    list->KeyDown(SheetKey::Down, 0);
    list->KeyDown(SheetKey::Down, 0);
    EXPECT_EQ(list->Current(), (CellPos{0, 0}));
    list->KeyDown(SheetKey::Up, 0);
    EXPECT_EQ(list->Current(), (CellPos{0, 2}));

    // Only Enter and clicks act; the choice goes out as a copy of the
    // opening cell's request, in mode 2, with the chosen item as its parent.
    int choice = -1;
    std::string argumentText;
    dispatcher.script = [&](cmcCellCapsule& request) {
        if (request.parent)
            choice = request.parent->cell->index;
        argumentText = request.argumentText;
        return 0;
    };
    // Space is ignored by a list; only Enter gives the one request, and the list then asks once to
    // be hidden.
    list->CharTyped(' ');
    EXPECT_TRUE(dispatcher.calls.empty());
    list->CharTyped('\r');
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    EXPECT_EQ(dispatcher.calls[0].mode, kModeListChoice);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(argumentText, "opening cell");
    EXPECT_EQ(view.hidden, 1);

    // With scroll bars the list stops at its last item.
    list->SetScrollBars(true);
    list->KeyDown(SheetKey::Down, 0);
    EXPECT_EQ(list->Current(), (CellPos{0, 2}));
}

TEST_F(SheetTest, JumpMovesTheCursorBeforeTheRepeatAndTheEditorApply) {
    auto sheet = Make("GI_Sheet_Test");
    ASSERT_TRUE(sheet->SelectCell(kNameCol, 3));
    // Typing on the name cell of an empty channel moves the input to its
    // frequency cell, which then opens the editor with the typed digit.
    dispatcher.script = [](cmcCellCapsule& request) {
        if (request.cell->category == CL_Mch_Name) {
            request.jump = 1;
            request.jumpType = CT_Conv;
            request.jumpCategory = CL_Mch_Freq;
            request.jumpIndex = request.cell->index;
            request.repeatCommand = request.command;
            return 0;
        }
        request.outputText = "1";
        request.selStart = 1;
        return kDispatchOpenEditor;
    };
    sheet->CharTyped('1');
    ASSERT_EQ(dispatcher.calls.size(), 2u);
    EXPECT_EQ(dispatcher.calls[1].category, CL_Mch_Freq);
    // Row 3 with offset 0 is index 2.
    EXPECT_EQ(dispatcher.calls[1].index, 2);
    EXPECT_EQ(dispatcher.calls[1].command, '1');
    EXPECT_EQ(sheet->Current(), (CellPos{kFreqCol, 3}));
    ASSERT_TRUE(view.editor);
    EXPECT_EQ(view.editor->col, kFreqCol);
    EXPECT_EQ(view.editor->text, "1");
    EXPECT_EQ(view.editor->selStart, 1);

    // Committing sends the text as text entry; event 22 commits too.
    dispatcher.script = nullptr;
    dispatcher.calls.clear();
    // Committing sends command 0 with the text as inputText in text-entry mode and closes the
    // editor.
    sheet->CommitEditor("146.52");
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    EXPECT_EQ(dispatcher.calls[0].mode, kModeTextEntered);
    EXPECT_EQ(dispatcher.calls[0].command, 0);
    EXPECT_EQ(dispatcher.calls[0].inputText, "146.52");
    EXPECT_FALSE(sheet->Editor());

    dispatcher.script = [&](cmcCellCapsule& request) {
        request.outputText = "x";
        return kDispatchOpenEditor;
    };
    sheet->CharTyped('x');
    view.editorText = "147";
    dispatcher.calls.clear();
    // The finish-edit event commits whatever the view reports as the editor's text.
    evMan.Send(EventId::kFinishCellEdit);
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    EXPECT_EQ(dispatcher.calls[0].inputText, "147");
}

TEST_F(SheetTest, RepeatedCommandRunsOnTheShrinkingSchedule) {
    auto sheet = Make("GI_Sheet_Test");
    int repeats = 7;
    // Seven answers ask for a repeat, so with the first key the dispatcher sees eight calls.
    dispatcher.script = [&](cmcCellCapsule& request) {
        if (repeats-- > 0)
            request.repeatCommand = 0x7200;
        return 0;
    };
    sheet->KeyDown(FunctionKey(3), 0);
    ASSERT_EQ(dispatcher.calls.size(), 8u);
    std::vector<std::uint32_t> gaps;
    for (std::size_t i = 1; i < dispatcher.calls.size(); ++i) {
        gaps.push_back(dispatcher.calls[i].timeMs - dispatcher.calls[i - 1].timeMs);
        EXPECT_EQ(dispatcher.calls[i].command, 0x7200);
    }
    // The pause before each repeat shrinks by 6 ms from 30 and stays at 0, and the manual clock
    // shows it in the call times.
    EXPECT_EQ(gaps, (std::vector<std::uint32_t>{30, 24, 18, 12, 6, 0, 0}));
}

TEST_F(SheetTest, ShiftExtendsALineSelectionThatTheCatalogueSees) {
    auto sheet = Make("GI_Sheet_Test");
    ASSERT_TRUE(sheet->SelectCell(kFreqCol, 1));
    // Shift with Down twice extends the line selection from row 1 to row 3, across every non-fixed
    // column.
    sheet->KeyDown(SheetKey::Down, kModShift);
    sheet->KeyDown(SheetKey::Down, kModShift);
    EXPECT_TRUE(sheet->Selection().Active());
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int col = kFreqCol; col <= kSkipCol; ++col)
            EXPECT_EQ(sheet->IsShownSelected(col, row), row <= 3) << col << "," << row;
    }
    EXPECT_FALSE(sheet->IsShownSelected(0, 2)); // the fixed column is not marked
    EXPECT_TRUE(view.invalid.count({kSkipCol, 3}));

    // The next command carries the index range of the selected lines; the
    // catalogue asks for indexes 1..4 to be selected, the current cell being
    // at index 2, so the anchor becomes the row of index 4.
    dispatcher.script = [](cmcCellCapsule& request) {
        request.rangeFlags |= kRangeSelect;
        request.rangeLow = 1;
        request.rangeHigh = 4;
        return 0;
    };
    sheet->PopupMenuChosen(CL_PMenu_Copy);
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    // The selected rows 1 to 3 go out as indexes 0 to 2 with kRangeActive. The catalogue's reply
    // of 1 to 4 moves the selection to rows 2 to 5.
    EXPECT_EQ(dispatcher.calls[0].rangeFlags, kRangeActive);
    EXPECT_EQ(dispatcher.calls[0].rangeLow, 0);
    EXPECT_EQ(dispatcher.calls[0].rangeHigh, 2);
    EXPECT_EQ(dispatcher.calls[0].argument, CL_PMenu_Copy);
    EXPECT_FALSE(sheet->IsShownSelected(kNameCol, 1));
    EXPECT_TRUE(sheet->IsShownSelected(kNameCol, 5));
    EXPECT_EQ(sheet->Selection().Anchor().row, 5);

    // Result 1, or a command without a range answer, ends the selection.
    dispatcher.script = [](cmcCellCapsule&) { return kDispatchClearSelection; };
    sheet->CharTyped(' ');
    EXPECT_FALSE(sheet->Selection().Active());
    EXPECT_FALSE(sheet->IsShownSelected(kNameCol, 5));
    EXPECT_TRUE(sheet->IsShownSelected(sheet->Current().col, sheet->Current().row));

    // A plain move after a range selection clears it as well.
    sheet->KeyDown(SheetKey::Down, kModShift);
    EXPECT_TRUE(sheet->Selection().Active());
    // A move without Shift ends the selection that the Shift move just made.
    sheet->KeyDown(SheetKey::Down, 0);
    EXPECT_FALSE(sheet->Selection().Active());
    EXPECT_FALSE(sheet->IsShownSelected(kFreqCol, 3));
}

TEST_F(SheetTest, RedrawEventsReachTheMatchingCells) {
    auto sheet = Make("GI_Sheet_Test");
    const auto rowsOf = [](std::initializer_list<int> rows, std::initializer_list<int> cols) {
        std::set<std::pair<int, int>> cells;
        for (int row : rows)
            for (int col : cols)
                cells.insert({col, row});
        return cells;
    };
    struct Case {
        int event;
        int value;
        std::set<std::pair<int, int>> cells;
    };
    // Subscript events pick rows by index, with offset 0 making row r index r - 1:
    // kRedrawSubscript 2 marks index 2, kRedrawSubscript2 1 marks indexes up to 1, and
    // kRedrawSubscript3 3 marks indexes from 3. The cell-type event also reaches the header row,
    // whose cells take CT_Conv from the basic cell.
    const std::vector<Case> cases = {
        {EventId::kRedrawAllCells, 0, rowsOf({1, 2, 3, 4, 5}, {0, 1, 2, 3})},
        {EventId::kRedrawCategory, CL_Mch_Name, rowsOf({1, 2, 3, 4, 5}, {kNameCol})},
        {EventId::kRedrawCellType, CT_Conv, rowsOf({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3})},
        {EventId::kRedrawSubscript, 2, rowsOf({3}, {0, 1, 2, 3})},
        {EventId::kRedrawSubscript2, 1, rowsOf({1, 2}, {0, 1, 2, 3})},
        {EventId::kRedrawSubscript3, 3, rowsOf({4, 5}, {0, 1, 2, 3})},
    };
    for (const Case& c : cases) {
        view.invalid.clear();
        // Posted events arrive once the clock moves on, so each case advances it before checking.
        evMan.Post(c.event, 0, c.value);
        clock.Advance(10);
        EXPECT_EQ(view.invalid, c.cells) << "event " << c.event;
    }
    // Only the visible part of the sheet is repainted.
    view.lastVisible = CellPos{1, 2};
    view.invalid.clear();
    // Send delivers at once, and with the last visible cell at (1, 2) only columns 0 to 1 of rows
    // 1 to 2 are marked.
    evMan.Send(EventId::kRedrawAllCells);
    EXPECT_EQ(view.invalid, rowsOf({1, 2}, {0, 1}));
}

TEST(RepaintMatch, BitsCompareTypeCategoryAndIndex) {
    const auto cell = [](int type, int category, int index) {
        cmcCellObj c;
        c.cellType = type;
        c.category = category;
        c.index = index;
        return c;
    };
    const cmcCellObj request = cell(CT_Conv, CL_Mch_Freq, 5);
    struct Case {
        cmcCellObj other;
        int bits;
        bool matches;
    };
    // Request cell: CT_Conv, CL_Mch_Freq, index 5. Neighbours matches index 6 of the same type but
    // not 7, another type or no category. Same-index matches an untyped index 5. From-index
    // rejects an untyped 9 but accepts CT_Func 9.
    const Case cases[] = {
        {cell(CT_Conv, CL_Mch_Freq, 5), kRepaintSameCell, true},
        {cell(CT_Conv, CL_Mch_Freq, 6), kRepaintSameCell, false},
        {cell(CT_Conv, CL_Mch_Name, 6), kRepaintNeighbours, true},
        {cell(CT_Conv, CL_Mch_Name, 7), kRepaintNeighbours, false},
        {cell(CT_Func, CL_Mch_Name, 4), kRepaintNeighbours, false},
        {cell(CT_Conv, kNoCategory, 5), kRepaintNeighbours | kRepaintSameIndex, false},
        {cell(kNoCellType, CL_Mch_Name, 5), kRepaintSameIndex, true},
        {cell(kNoCellType, CL_Mch_Name, 9), kRepaintFromIndex, false},
        {cell(CT_Func, CL_Mch_Name, 9), kRepaintFromIndex, true},
        {cell(CT_Func, CL_Mch_Name, 9), kRepaintSameCell | kRepaintSameCategory, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepaintMatches(request, c.other, c.bits), c.matches)
            << c.other.cellType << " " << c.other.category << " " << c.other.index << " bits "
            << c.bits;
    // The same-index bit needs a typed request.
    EXPECT_FALSE(RepaintMatches(cell(kNoCellType, CL_Mch_Freq, 5), cell(CT_Conv, CL_Mch_Name, 5),
                                kRepaintSameIndex));
}

TEST_F(SheetTest, PopupMenuNameFollowsTheCurrentCellsModelChain) {
    auto sheet = Make("GI_Sheet_Test");
    // On focus the menu name comes from the current cell. The frequency cell has no menu of its
    // own, so the name comes from its basic cell; the name cell names its own menu.
    sheet->FocusGained();
    EXPECT_EQ(sheet->PopupMenuName(), "GI_PMenu_Channel");
    sheet->KeyDown(SheetKey::Right, 0);
    EXPECT_EQ(sheet->PopupMenuName(), "GI_PMenu_Name");
    // Moving down keeps the name, so the view is told about a change only twice.
    sheet->KeyDown(SheetKey::Down, 0); // same name: no rebuild
    EXPECT_EQ(view.popupNames, (std::vector<std::string>{"GI_PMenu_Channel", "GI_PMenu_Name"}));
    // The pop-up menus ask for the current cell by the sheet's host id.
    sheet->SetPopupHostId(77);
    // The query answers with the current cell's object as its number, and only for host id 77.
    const cmcEvAns* answer = evMan.Query(EventId::kQueryCurrentCell, 77);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<const cmcCellObj*>(answer->Number()),
              sheet->CellAt(kNameCol, 2).cell);
    EXPECT_EQ(evMan.Query(EventId::kQueryCurrentCell, 78), nullptr);
    sheet->FocusLost();
    EXPECT_EQ(sheet->PopupMenuName(), "");
}

TEST_F(SheetTest, ColumnWidthsAreRememberedPerSheetName) {
    const std::string subkey = indEnviron::ColumnWidthSubkey("test");
    environ->WriteSettingNumber(subkey, "0", 300); // the channel-number column is not stored
    environ->WriteSettingNumber(subkey, "1", 700);
    environ->WriteSettingNumber(subkey, "2", 5);
    {
        auto sheet = Make("GI_Sheet_Test");
        // Column 0 is fixed and not stored, so it keeps the "000" sample width of 32. The stored
        // 700 is held at 650, 5 is raised to 10, and column 3, having nothing stored, keeps its
        // built 40 and saves it.
        EXPECT_EQ(sheet->ColumnWidth(0), 3 * 8 + 8);
        EXPECT_EQ(sheet->ColumnWidth(kFreqCol), 650);
        EXPECT_EQ(sheet->ColumnWidth(kNameCol), 10);
        EXPECT_EQ(sheet->ColumnWidth(kSkipCol), 4 * 8 + 8);
        EXPECT_EQ(environ->ReadSettingNumber(subkey, "3"), 4 * 8 + 8); // saved after the build
        // A user's width is held within the client width.
        view.clientWidth = 300;
        sheet->SetColumnWidth(kFreqCol, 900);
        EXPECT_EQ(sheet->ColumnWidth(kFreqCol), 300);
        // A client width of 4 still leaves the lower limit of 10, which wins over it.
        view.clientWidth = 4;
        sheet->SetColumnWidth(kFreqCol, 120);
        EXPECT_EQ(sheet->ColumnWidth(kFreqCol), 10);
        view.clientWidth.reset();
        sheet->SetColumnWidth(kSkipCol, 120);
    }
    // Written when the sheet goes.
    EXPECT_EQ(environ->ReadSettingNumber(subkey, "3"), 120);
    EXPECT_EQ(environ->ReadSettingNumber(subkey, "0"), 300);

    // After a font-size change every name's widths are deleted, then the
    // built widths stored again.
    environ->WriteSettingNumber(indEnviron::ColumnWidthSubkey("other"), "1", 200);
    // -1 is the reading for an absent setting. The pending reset deletes the widths of every name,
    // including "other", before the new build saves its own.
    auto rebuilt = Make("GI_Sheet_Test", [](cuiSheet& s) { s.SetWidthsResetPending(true); });
    EXPECT_EQ(rebuilt->ColumnWidth(kSkipCol), 4 * 8 + 8);
    EXPECT_EQ(environ->ReadSettingNumber(subkey, "3"), 4 * 8 + 8);
    EXPECT_EQ(environ->ReadSettingNumber(subkey, "0"), -1);
    EXPECT_EQ(environ->ReadSettingNumber(indEnviron::ColumnWidthSubkey("other"), "1"), -1);
}

TEST_F(SheetTest, UnlistedSheetsAndSelectionListsStoreNoWidths) {
    // A selection list stores no widths even when its call text names a listed sheet.
    auto list = Make("GI_Sheet_Sel_Test", [](cuiSheet& s) {
        s.SetCallText("GI_Sheet_Other");
        s.SetListMode(true);
    });
    list.reset();
    EXPECT_EQ(environ->ReadSettingNumber(indEnviron::ColumnWidthSubkey("other"), "0"), -1);
    EXPECT_EQ(ColumnWidthNameOf(ReadColumnWidthNames(store), "GI_Sheet_Sel_Test"), std::nullopt);
    // The sheet key is the call text without the bracketed prefix and the arguments after the
    // comma.
    EXPECT_EQ(SheetKeyOfCallText("[St_ColCut]GI_Sheet_Test,1,100"), "GI_Sheet_Test");
}

TEST(ColumnWidthMemory, PrinterScaleFollowsResolutionAndFontSizes) {
    // (printer points / 10) x (printer ppi / screen ppi) x 16 / (percent x 16 / 100)
    EXPECT_EQ(PrinterColumnWidth(100, 10, 600, 96, 100), 625);
    // The results equal width x (points / 10) x (printer ppi / screen ppi) x 100 / percent,
    // rounded. Here 100 x 1.2 x 6.25 = 750, and at 150 percent 625 x 100 / 150 = 416.7 gives 417.
    EXPECT_EQ(PrinterColumnWidth(100, 12, 600, 96, 100), 750);
    EXPECT_EQ(PrinterColumnWidth(100, 10, 600, 96, 150), 417);
    EXPECT_EQ(PrinterColumnWidth(100, 10, 96, 96, 60), 167);
}

TEST_F(SheetTest, PrintingScalesDefaultsAndNeverWidensStoredColumns) {
    const std::string subkey = indEnviron::ColumnWidthSubkey("test");
    environ->WriteSettingNumber(subkey, "1", 10);
    environ->WriteSettingNumber(subkey, "2", 400);
    auto sheet = Make("GI_Sheet_Test", [](cuiSheet& s) {
        s.SetPrinter(&s, 600);
        s.SetFixedFontHeight(-17);
    });
    // 600 / 96 = 6.25 gives a whole-number scale of 6, while stored widths still scale by 6.25.
    EXPECT_EQ(sheet->Scale(), 6);
    EXPECT_EQ(sheet->ColumnWidth(kFreqCol), 63);            // round(10 x 6.25)
    // The stored 400 scaled would exceed the computed width of six bytes plus the scaled margin,
    // so the computed width is kept.
    EXPECT_EQ(sheet->ColumnWidth(kNameCol), 6 * 8 + 8 * 6); // the computed width stays
}

TEST_F(SheetTest, CellsOutsideTheTableAreFatal) {
    auto sheet = Make("GI_Sheet_Test");
    // The table has columns 0 to 3 and rows 0 to 5, so column 4, row 6 and column -1 all fall
    // outside it.
    EXPECT_EQ(FatalText([&] { sheet->CellAt(4, 0); }), "Illegal Cell selection");
    EXPECT_EQ(FatalText([&] { sheet->ExecuteCommand(0, 6, kCmdEnter, 0); }),
              "Illegal Cell selection");
    EXPECT_EQ(FatalText([&] { sheet->CellAt(-1, 2); }), "Illegal Cell selection");
}

} // namespace
