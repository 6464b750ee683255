// The selection-list index (text of a value, stepping in reading order) and
// the shipped selection lists: each parses as a pop-up sheet and offers exactly
// the values its field can store, with the texts of the value encodings.
#include "FatalCatcher.h"
#include "TestOverlay.h"
#include "radio/catalogue/ChannelChoices.h"
#include "radio/encodings/OutputPower.h"
#include "radio/encodings/ToneCodec.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "sheet/NameTables.h"
#include "sheet/ProgramNames.h"
#include "sheet/SheetCells.h"
#include "sheet/SheetRows.h"
#include "sheet/SheetStyle.h"
#include "sheet/TextMetrics.h"
#include "sheet/cmcListIndex.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Small lists for the index tests. Each "_Cells" entry holds lines of cells separated by "|". A
// cell that begins with {S(%Category[value])} is an item of that category with that value.
const TestOverlay& SmallLists() {
    static const TestOverlay overlay({
        "#L_Empty_Cells",
        "{S(%Flex0[0]:)}OFF\t|{S(%Flex0[1])}Disable",
        "#",
        "#L_Mixed_Cells",
        // Items of two categories side by side, a header cell without a
        // category and a value that is not in display order.
        "Header|{S(%FlexMarking_Mode[1])}Narrow",
        "{S(%Flex0[7])}seven|{S(%FlexMarking_Mode[0])}Wide",
        "{S(%Flex0[3])}three",
        "#",
        "#L_Other_Cells",
        "{S(%Flex0[0])}Other",
        "#",
        "#End_Of_Ovl",
    });
    return overlay;
}

class ListIndexTest : public ::testing::Test {
protected:
    // The index reads its lists from this store, so the store is attached before any lookup.
    void SetUp() override { ASSERT_TRUE(store.SetSource(&SmallLists().source)); }

    FatalCatcher fatal;
    cmcGTex store;
    cmcListIndex index{store};
};

} // namespace

TEST_F(ListIndexTest, TextIsTheParameterWhenGivenElseTheCellText) {
    // Value 0 has an empty parameter after the colon, so its text is empty rather than "OFF".
    // Value 1 has no parameter and takes the cell text. Value 2 is not in the list and gives
    // "error".
    EXPECT_EQ(index.TextOf("L_Empty", Flex0, 0), "");
    EXPECT_EQ(index.TextOf("L_Empty", Flex0, 1), "Disable");
    EXPECT_EQ(index.TextOf("L_Empty", Flex0, 2), "error");

    // Only cells of the category asked for are items.
    EXPECT_EQ(index.TextOf("L_Mixed", Flex0, 7), "seven");
    // Value 1 exists only as a FlexMarking_Mode item, so asking for it under Flex0 gives "error";
    // the reverse holds for 7.
    EXPECT_EQ(index.TextOf("L_Mixed", Flex0, 1), "error");
    EXPECT_EQ(index.TextOf("L_Mixed", FlexMarking_Mode, 1), "Narrow");
    EXPECT_EQ(index.TextOf("L_Mixed", FlexMarking_Mode, 7), "error");
}

TEST_F(ListIndexTest, TablesAreBuiltOnceAndRegisteredPerListAndCategory) {
    // Find only reports a table that Build has made. Build makes each table once and returns the
    // same object afterwards.
    EXPECT_EQ(index.Find("L_Mixed", Flex0), nullptr);
    const cmcListTable& table = index.Build("L_Mixed", Flex0);
    EXPECT_EQ(&index.Build("L_Mixed", Flex0), &table);
    EXPECT_EQ(index.Find("L_Mixed", Flex0), &table);
    EXPECT_EQ(index.Find("L_Mixed", FlexMarking_Mode), nullptr);
    EXPECT_EQ(table.name, "L_Mixed#1");
    // L_Mixed has three lines with at most two cells on a line. Only its Flex0 cells, values 7 and
    // 3, are items.
    EXPECT_EQ(table.lineCount, 3);
    EXPECT_EQ(table.maxCells, 2);
    ASSERT_EQ(table.ItemCount(), 2);
    EXPECT_EQ(table.byValue[0].value, 3);
    EXPECT_EQ(table.byValue[1].value, 7);
    EXPECT_EQ(table.displayOrder[0].value, 7);
    EXPECT_EQ(table.displayOrder[0].line, 1);
    EXPECT_EQ(table.displayOrder[0].column, 0);
}

TEST_F(ListIndexTest, StepWrapsAndStartsOverFromAnAbsentValue) {
    // Stepping builds the table itself: a key may reach a cell before it is drawn.
    int value = -1;
    // In display order the items are 7 then 3. So +1 from 7 gives 3, +1 from 3 wraps to 7, and -1
    // from 7 wraps to 3.
    ASSERT_TRUE(index.Step("L_Mixed", Flex0, 7, +1, value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(index.Step("L_Mixed", Flex0, 3, +1, value));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(index.Step("L_Mixed", Flex0, 7, -1, value));
    EXPECT_EQ(value, 3);
    for (int delta : {+1, -1}) {
        // A value not in the list starts over at the first item in display order, whichever
        // direction is asked for.
        value = -1;
        ASSERT_TRUE(index.Step("L_Mixed", Flex0, 99, delta, value));
        EXPECT_EQ(value, 7) << delta;
    }

    // A list without items of the category has no answer: the value stays.
    value = 5;
    EXPECT_FALSE(index.Step("L_Empty", FlexMarking_Mode, 5, +1, value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(index.TextOf("L_Empty", FlexMarking_Mode, 0), "error");
}

TEST(ListIndex, ClearReadsTheListsAgainFromTheCurrentStore) {
    FatalCatcher fatal;
    const TestOverlay second({"#L_Other_Cells", "{S(%Flex0[0])}Changed", "#", "#End_Of_Ovl"});
    cmcGTex first;
    cmcGTex other;
    ASSERT_TRUE(first.SetSource(&SmallLists().source));
    ASSERT_TRUE(other.SetSource(&second.source));
    cmcGTex* current = &first;
    // The index takes a function that returns the current store, so it reads from whichever store
    // is current when a table is built.
    cmcListIndex index([&]() -> cmcGTex& { return *current; });
    EXPECT_EQ(index.TextOf("L_Other", Flex0, 0), "Other");
    current = &other;
    // The table built from the first store is still cached, so switching stores alone changes
    // nothing until Clear drops it.
    EXPECT_EQ(index.TextOf("L_Other", Flex0, 0), "Other");
    index.Clear();
    EXPECT_EQ(index.Find("L_Other", Flex0), nullptr);
    EXPECT_EQ(index.TextOf("L_Other", Flex0, 0), "Changed");
}

namespace {

// The shipped lists and what each must offer: value -> text.
struct ListCase {
    // The list's entry name without its "_Cells" suffix, as BuildPopupSheet appends the suffix
    // itself.
    std::string key;
    // The category whose cells are the list's items.
    int category;
    // Every value the field can store, with the text it must show.
    std::map<int, std::string> texts;
};

// Maps each value from 0 to count - 1 to the text the function gives for it.
std::map<int, std::string> Range(int count, const std::function<std::string(int)>& text) {
    std::map<int, std::string> texts;
    for (int value = 0; value < count; ++value)
        texts[value] = text(value);
    return texts;
}

// Maps each text to its position, starting at 0.
std::map<int, std::string> Sequence(std::vector<std::string> texts) {
    std::map<int, std::string> out;
    for (std::size_t value = 0; value < texts.size(); ++value)
        out[static_cast<int>(value)] = texts[value];
    return out;
}

// Values 1 to 8 are shared key functions, with value 8 taking the given monitor text. ownValue
// adds the list's own key text: 9 for MIC-UP and 10 for MIC-DN in the lists below.
std::map<int, std::string> MicKeys(int ownValue, const std::string& ownText,
                                   const std::string& monitor) {
    std::map<int, std::string> texts = {{1, "LOW/DUP"},    {2, "TONE/T-SCAN"}, {3, "M.CALL/PRIO"},
                                        {4, "V.MHz/SCAN"}, {5, "BANK/OPT"},    {6, "S.MW/MW"},
                                        {7, "SET/LOCK"},   {8, monitor}};
    texts[ownValue] = ownText;
    return texts;
}

std::vector<ListCase> ShippedLists() {
    using namespace ChannelChoices;
    const auto power = [](bool high) {
        // Every stored value reads as the level the variant shows.
        std::map<int, std::string> texts;
        // Several stored values may read as the same level, in which case the map keeps one entry
        // per level.
        for (int stored = 0; stored < 4; ++stored)
            texts[OutputPower::Read(stored, high)] = std::string(OutputPower::Text(stored, high));
        return texts;
    };
    // The time-out list has OFF at value 0, then 1min to 30min at values 1 to 30.
    std::vector<std::string> tot = {"OFF"};
    for (int minutes = 1; minutes <= 30; ++minutes)
        tot.push_back(std::to_string(minutes) + "min");
    // The pause list has 2sec to 20sec in steps of 2 at values 0 to 9, then Hold at 10. The resume
    // list below runs 0sec to 5sec at values 0 to 5, then Hold at 6.
    std::vector<std::string> pause;
    for (int seconds = 2; seconds <= 20; seconds += 2)
        pause.push_back(std::to_string(seconds) + "sec");
    pause.push_back("Hold");
    std::vector<std::string> resume;
    for (int seconds = 0; seconds <= 5; ++seconds)
        resume.push_back(std::to_string(seconds) + "sec");
    resume.push_back("Hold");
    const std::vector<std::string> onOff = {"OFF", "ON"};
    // The display-state list stores 4, 2 and 1 rather than 0 to 2; the USA variant adds WX at 0.
    const std::map<int, std::string> vmc = {{4, "VFO"}, {2, "M"}, {1, "C"}};
    std::map<int, std::string> vmcUsa = vmc;
    vmcUsa[0] = "WX";

    // Adapts a function that returns string_view into one that returns std::string, the form Range
    // takes.
    const auto text = [](std::string_view (*f)(int)) {
        return [f](int value) { return std::string(f(value)); };
    };
    return {
        // Memory-channel fields.
        {"GI_Sheet_Sel_Mch_Reference", Flex0,
         Range(2, [](int v) { return std::string(UnitText(v == 1)); })},
        {"GI_Sheet_Sel_Mch_Dup", Flex0, Range(kDuplexCount, text(DuplexText))},
        {"GI_Sheet_Sel_Mch_Dup_Reverse", Flex0, Range(2, text(ReverseText))},
        {"GI_Sheet_Sel_Mch_Tx_Inhibit", Flex0, Range(2, text(TxInhibitText))},
        {"GI_Sheet_Sel_Mch_TS_Pitch", Flex0, Range(kTuningStepCount, text(TuningStepText))},
        {"GI_Sheet_Sel_Mch_RF_Power_High", Flex0, power(true)},
        {"GI_Sheet_Sel_Mch_RF_Power_Low", Flex0, power(false)},
        {"GI_Sheet_Sel_Mch_TSQL", Flex0, Range(kToneModeCount, text(ToneModeText))},
        {"GI_Sheet_Sel_Mch_TFreq", Flex0, Range(ToneCodec::kToneCount, ToneCodec::ToneText)},
        {"GI_Sheet_Sel_Mch_DTCS", Flex0, Range(ToneCodec::kDtcsCount, ToneCodec::DtcsText)},
        {"GI_Sheet_Sel_Mch_DTCS_Polarity", Flex0, Range(kPolarityCount, text(PolarityText))},
        {"GI_Sheet_Sel_Mch_DTMF_Unit", Flex0, Sequence(onOff)},
        {"GI_Sheet_Sel_Mch_Mode", FlexMarking_Mode, Range(kModeCount, text(ModeText))},
        {"GI_Sheet_Sel_Mch_Mode_NoFMN", FlexMarking_Mode, {{kModeFm, std::string(ModeText(0))}}},
        {"GI_Sheet_Sel_Mch_NameDisp", Flex0, Sequence(onOff)},
        {"GI_Sheet_Sel_Mch_Scan_Skip", Flex0, Sequence({"OFF", "Skip"})},
        {"GI_Sheet_Sel_Misc_OnOff2", Flex0, Sequence(onOff)},
        {"GI_Sheet_Sel_Mch_Bank_Group", Flex0, Range(kBankCount + 1, text(BankText))},
        {"GI_Sheet_Sel_Marine_CHAtr", Flex0, Sequence({"", "P", "C", "PC"})},
        // Common settings.
        {"GI_Sheet_Sel_Misc_OnOff", Flex0, Sequence(onOff)},
        {"GI_Sheet_Sel_Common_TOT", Flex0, Sequence(tot)},
        {"GI_Sheet_Sel_Common_USA_Auto_RPT", Flex0, Sequence({"OFF", "RPT1", "RPT2"})},
        {"GI_Sheet_Sel_Common_Auto_Power_OFF", Flex0,
         Sequence({"OFF", "30min", "1hour", "2hours"})},
        {"GI_Sheet_Sel_Common_Lock_Out", Flex0, Sequence({"OFF", "Rpt", "Busy"})},
        {"GI_Sheet_Sel_Common_SQL_Delay", Flex0, Sequence({"Short", "Long"})},
        {"GI_Sheet_Sel_Common_SQL_ATT_Sel", Flex0, Sequence({"OFF", "S-Meter SQL", "ATT"})},
        {"GI_Sheet_Sel_DTMF_SPEED", Flex0, Sequence({"100ms", "200ms", "300ms", "500ms"})},
        {"GI_Sheet_Sel_Common_MemoryDisp", Flex0, Sequence({"Freq", "CH", "Name"})},
        {"GI_Sheet_Sel_Common_Dimmer", Flex0, Sequence({"1", "2", "3", "4"})},
        {"GI_Sheet_Sel_Common_Backlight_Color", Flex0, Sequence({"Amber", "Yellow", "Green"})},
        {"GI_Sheet_Sel_Misc_Auto_Dimmer", Flex0,
         Sequence({"OFF", "AUTO-OFF", "AUTO-D1", "AUTO-D2", "AUTO-D3"})},
        {"GI_Sheet_Sel_Common_Contrast", Flex0, Sequence({"1", "2", "3", "4"})},
        {"GI_Sheet_Sel_Common_PauseTimer", Flex0, Sequence(pause)},
        {"GI_Sheet_Sel_Common_MicGain", Flex0, Sequence({"Low", "High"})},
        {"GI_Sheet_Sel_Common_ResumeTimer", Flex0, Sequence(resume)},
        {"GI_Sheet_Sel_Common_Scan_Edge", Flex0, Sequence({"All", "P1", "P2", "P3"})},
        {"GI_Sheet_Sel_DTMF_CH_NO_Sel", Flex0, Sequence({"", "S"})},
        {"GI_Sheet_Sel_Common_MIC_UP", Flex0, MicKeys(9, "MIC-UP", "MONI/ANM")},
        {"GI_Sheet_Sel_Common_MIC_UP_M", Flex0, MicKeys(9, "MIC-UP", "MONI/ANM PA")},
        {"GI_Sheet_Sel_Common_MIC_DN", Flex0, MicKeys(10, "MIC-DN", "MONI/ANM")},
        {"GI_Sheet_Sel_Common_MIC_DN_M", Flex0, MicKeys(10, "MIC-DN", "MONI/ANM PA")},
        {"GI_Sheet_Sel_Common_SpSelect", Flex0, Sequence({"OFF", "ALL", "IN"})},
        {"GI_Sheet_Sel_Common_MarinPrio", Flex0, Sequence({"Priority", "Dual", "Tri Watch"})},
        // Display state and presets.
        {"GI_Sheet_Sel_Disp_VMC", Flex0, vmc},
        {"GI_Sheet_Sel_Disp_VMC_USA", Flex0, vmcUsa},
    };
}

// Builds the list as its pop-up sheet does: style, base cell and both passes.
void BuildPopupSheet(cmcGTex& store, const std::string& key, SheetCellTable& table) {
    ProgramNames names;
    MarkupParser parser(store, names, std::string(kDefaultFaceName));
    SheetStyle style;
    // Each list entry has companion entries: key_Style holds the sheet style, key_BasicCell the
    // cell every cell starts from, and key_Cells the lines of cells.
    ReadStyle(style, store.GetText(key + "_Style"), parser);
    cmcCellObj base;
    BuildBaseCell(parser, base, store.GetText(key + "_BasicCell"), BaseCellFontSize{});
    const std::vector<std::string> lines = ReadEntryLines(store, key + "_Cells");
    SheetRowList rows;
    // The first pass only reads rows and returns the column count, which the table needs before
    // the second pass fills the cells.
    const int cols = ReadRows(lines, rows, nullptr);
    table.Reset(cols, rows.Count(), 1, 1);
    CellVariables vars{};
    FixedTextMetrics metrics;
    ReadCells(CellPass{.parser = parser, .base = base, .vars = vars, .metrics = &metrics}, lines,
              rows, table);
}

class ShippedListTest : public ::testing::Test {
protected:
    // These tests read the shipped English overlay rather than a test overlay.
    void SetUp() override { ASSERT_TRUE(store.SetSource(&kOverlayEnglish)); }

    FatalCatcher fatal;
    cmcGTex store;
    cmcListIndex index{store};
};

} // namespace

TEST_F(ShippedListTest, ToneListReadsDownFiveColumnsOfTen) {
    const std::string tones = "GI_Sheet_Sel_Mch_TFreq";
    const struct {
        int from;
        int delta;
        int to;
    } steps[] = {{9, +1, 10}, {10, -1, 9}, {0, -1, 49}, {49, +1, 0}, {39, +1, 40}};
    for (const auto& step : steps) {
        int value = -1;
        ASSERT_TRUE(index.Step(tones, Flex0, step.from, step.delta, value));
        EXPECT_EQ(value, step.to) << step.from << " " << step.delta;
    }
    const cmcListTable& table = index.Build(tones, Flex0);
    // The table has ten lines of at most five cells, and value 50 lies past the last tone.
    EXPECT_EQ(table.lineCount, 10);
    EXPECT_EQ(table.maxCells, 5);
    EXPECT_EQ(index.TextOf(tones, Flex0, 50), "error");
}

TEST_F(ShippedListTest, EveryListParsesAndOffersExactlyItsFieldsValues) {
    std::set<std::string> keys;
    for (const ListCase& list : ShippedLists()) {
        SCOPED_TRACE(list.key);
        keys.insert(list.key);

        // The pop-up sheet builds, and every item in it can be chosen.
        SheetCellTable sheet;
        // Each list is built the way its pop-up sheet builds it, and every cell of the list's
        // category must be selectable.
        ASSERT_NO_THROW(BuildPopupSheet(store, list.key, sheet));
        int sheetItems = 0;
        for (int row = 0; row < sheet.Rows(); ++row) {
            for (int col = 0; col < sheet.Cols(); ++col) {
                const cmcCellObj& cell = sheet.At(col, row);
                if (cell.category == list.category) {
                    ++sheetItems;
                    EXPECT_TRUE(cell.selectable) << col << "," << row;
                }
            }
        }

        const cmcListTable& table = index.Build(list.key, list.category);
        // The index must find as many items as the sheet has cells of the category, with no value
        // offered twice. It must offer exactly the expected values and texts.
        EXPECT_EQ(table.ItemCount(), sheetItems);
        std::map<int, std::string> offered;
        for (const cmcListItem& item : table.byValue)
            EXPECT_TRUE(offered.emplace(item.value, item.text).second) << "value " << item.value;
        EXPECT_EQ(offered, list.texts);
        for (const auto& [value, text] : list.texts)
            EXPECT_EQ(index.TextOf(list.key, list.category, value), text) << value;

        // Stepping forward visits every item once before it comes back.
        const int first = table.displayOrder.front().value;
        std::set<int> visited;
        int value = first;
        do {
            visited.insert(value);
            ASSERT_TRUE(index.Step(list.key, list.category, value, +1, value));
        } while (value != first && visited.size() <= list.texts.size());
        EXPECT_EQ(visited.size(), list.texts.size());
    }

    // The table above covers every selection list of the overlay.
    std::set<std::string> shipped;
    const std::string prefix = "#GI_Sheet_Sel_";
    const std::string suffix = "_Cells";
    // Collects every selection-list key in the overlay. For example,
    // "#GI_Sheet_Sel_Common_TOT_Cells" loses its leading '#' and its "_Cells" suffix to give
    // "GI_Sheet_Sel_Common_TOT".
    for (std::size_t i = 0; i < kOverlayEnglish.count; ++i) {
        const std::string line = kOverlayEnglish.lines[i];
        if (line.starts_with(prefix) && line.ends_with(suffix))
            shipped.insert(line.substr(1, line.size() - 1 - suffix.size()));
    }
    // A list that is in the overlay but not in ShippedLists, or the reverse, fails here.
    EXPECT_EQ(shipped, keys);
}
