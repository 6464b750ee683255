// The English overlay's sheets, menus, tool bars and tree, read the way the
// program reads them: every definition builds, names only categories, pop-up
// menus and models that exist, shows a value for every cell of every variant;
// the bodies nest as written; and the sheet handlers (common settings, channel
// sheets, tree) do what the radio's variant and the sheet reference ask.
#include "FatalCatcher.h"
#include "FolderPlatform.h"
#include "ManualTimeSource.h"
#include "TestOverlay.h"

#include "StandaloneCatalogueHost.h"
#include "app/AppObjects.h"
#include "app/EepromSheetOverlay.h"
#include "app/SheetHandlerServices.h"
#include "app/SheetReference.h"
#include "app/iuiSh_ColCut.h"
#include "app/iuiSh_Common.h"
#include "app/iuiTree.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/image/ChannelCodec.h"
#include "sheet/BodyReader.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "sheet/ProgramNames.h"
#include "sheet/TextMetrics.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The page sheets with the references that show them.
const char* const kPageSheets[] = {
    "GI_Sheet_TopPage",
    "GI_Sheet_TreeTop",
    "[St_ColCut]GI_Sheet_MemoryCH,0,0",
    "[St_ColCut]GI_Sheet_MemoryCH,1,100",
    "[St_ColCut]GI_Sheet_ScanEdge,2",
    "[St_ColCut]GI_Sheet_CallCh,3",
    "[St_ColCut]GI_Sheet_MarineCH,4",
    "GI_Sheet_BankName,5",
    "GI_Sheet_DTMF_Memory,6",
    "[St_Common]GI_Sheet_Common,7",
    "[St_ColCut]GI_Sheet_Func,8,0",
    "[St_Common]GI_Sheet_Common,9",
    "[St_ColCut]GI_Sheet_Func,10,1",
    "[St_Common]GI_Sheet_Common,11",
    "GI_Sheet_CloneInfo",
};

const char* const kPopupMenus[] = {
    "GI_PMenu_Callsign",
    "GI_PMenu_Channel_6810SP",
    "GI_PMenu_Channel_NO_TX",
    "GI_PMenu_Channel_NO_TX_BankOFF",
    "GI_PMenu_Channel_NO_TX_BankOFF_DV",
    "GI_PMenu_Channel_NO_TX_DV",
    "GI_PMenu_Channel_New",
    "GI_PMenu_Clear",
    "GI_PMenu_Clear_DV",
    "GI_PMenu_CopyOnly",
    "GI_PMenu_CopyPaste",
    "GI_PMenu_Delete",
    "GI_PMenu_Delete2",
    "GI_PMenu_Edit",
    "GI_PMenu_Help",
    "GI_PMenu_InsertDelete",
    "GI_PMenu_InsertDeleteClear",
    "GI_PMenu_NoItem",
    "GI_PMenu_UpDn",
    "GI_PMenu_fAnotherCopy",
};

const char* const kSheetKeys[] = {"GI_Sheet_BankName", "GI_Sheet_CallCh",      "GI_Sheet_CloneInfo",
                                  "GI_Sheet_Common",   "GI_Sheet_DTMF_Memory", "GI_Sheet_Func",
                                  "GI_Sheet_MarineCH", "GI_Sheet_MemoryCH",    "GI_Sheet_ScanEdge",
                                  "GI_Sheet_TopPage",  "GI_Sheet_TreeTop"};

// Key lines of the English overlay up to its end mark, with their counts.
std::map<std::string, int> OverlayKeyCounts() {
    // Only lines that start with '#' and have at least two characters count as keys, so a lone "#"
    // that closes a definition is skipped. "#GI_Sheet_Func_Cells" counts as "GI_Sheet_Func_Cells".
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < kOverlayEnglish.count; ++i) {
        const std::string line = kOverlayEnglish.lines[i];
        if (line.size() < 2 || line[0] != '#')
            continue;
        ++counts[line.substr(1)];
        // The end mark is counted before the loop stops, so "End_Of_Ovl" shows up with a count of
        // 1, and no key placed after it is ever counted.
        if (line == "#End_Of_Ovl")
            break;
    }
    return counts;
}

// Variants that change what the sheets offer.
struct Variant {
    // The destination number passed to StandaloneCatalogueHost. The full-build test runs 0 through
    // 15.
    int destination;
    DestinationFlags flags;
};
// All fields are value-initialised to zero, so no feature flag is set.
const DestinationFlags kNoFlags{};
// All four flags are set. With these, the marine sheet is printable and the marine rows of the
// common settings appear.
const DestinationFlags kAllFlags{1, 1, 1, 1};

// Objects of the suite-wide application live in statics for the whole suite. Each test gets a
// fresh text store, parser names and metrics. The host and active cell are replaced by every call
// to Show.
class OverlaySheets : public ::testing::Test {
protected:
    // The order matters. The time source scope refers to the clock, and the application objects
    // use a folder platform over the temporary directory, so each is created after what it depends
    // on.
    static void SetUpTestSuite() {
        clock = new ManualTimeSource;
        clockScope = new TimeSourceScope(*clock);
        dir = new QTemporaryDir;
        objects = new AppObjectsScope({"rw6810pn"}, FolderPlatform(*dir, ScreenSize{1920, 1080}));
    }
    // Objects are deleted in the reverse order of creation, so nothing outlives an object it
    // refers to.
    static void TearDownTestSuite() {
        delete objects;
        delete dir;
        delete clockScope;
        delete clock;
    }

    // Every test starts with the English overlay loaded into the store. If loading fails, the test
    // stops before any sheet reads the store.
    void SetUp() override { ASSERT_TRUE(store.SetSource(&kOverlayEnglish)); }

    // The sheet of the reference over a new document of the variant, built
    // as the window builds it.
    std::unique_ptr<cuiSheet> Show(const std::string& reference, Variant variant,
                                   cmcEvMan* evMan = nullptr) {
        // Each call builds a new host, so every sheet starts from a new document of the given
        // variant. Code that reads host afterwards reaches the document of the last Show.
        host = std::make_unique<StandaloneCatalogueHost>(variant.destination, variant.flags);
        active = indActiveCell{host.get()};
        // Only the metrics member of the services is set; the rest keep their defaults.
        SheetServices services;
        services.metrics = &metrics;
        // CreateSheet chooses the handler from the reference's bracketed kind: St_ColCut,
        // St_Common, or a plain sheet when there is no kind. A null event manager is passed
        // through unchanged.
        auto sheet = CreateSheet(reference, services, DocumentSheetHandlerServices(*host, evMan),
                                 store, nullptr);
        // The catalogue dispatcher and the active cell tie each cell's category to the host's
        // document. DrawRequest and IsPrintable later read the document through them.
        sheet->SetDispatcher(&CatalogueDispatch, &active);
        sheet->Show();
        return sheet;
    }

    // Every category bound anywhere in the sheet.
    static std::set<int> Categories(cuiSheet& sheet) {
        // Every cell is scanned, including fixed header rows and zero-width columns. kNoCategory
        // also lands in the set when empty cells exist.
        std::set<int> found;
        for (int row = 0; row < sheet.RowCount(); ++row)
            for (int col = 0; col < sheet.ColCount(); ++col)
                found.insert(sheet.CellAt(col, row).cell->category);
        return found;
    }

    // The first column holding a cell of the category, or -1.
    static int ColumnOf(cuiSheet& sheet, int category) {
        // The search runs column by column, so the leftmost column with a match wins even if
        // another column holds that category in an earlier row.
        for (int col = 0; col < sheet.ColCount(); ++col)
            for (int row = 0; row < sheet.RowCount(); ++row)
                if (sheet.CellAt(col, row).cell->category == category)
                    return col;
        return -1;
    }

    // A new parser is built per call over the test's store, with "MS Sans Serif" as the font name.
    // ReadBody throws or succeeds according to the body's text.
    BodyDefinition Body(const std::string& key, BodyKind kind) {
        MarkupParser parser(store, names, "MS Sans Serif");
        return ReadBody(store, parser, key, kind);
    }

    // Suite-wide objects are null until SetUpTestSuite runs and are deleted in TearDownTestSuite.
    static ManualTimeSource* clock;
    static TimeSourceScope* clockScope;
    static QTemporaryDir* dir;
    static AppObjectsScope* objects;

    FatalCatcher fatal;
    // Reloaded with the English overlay before every test by SetUp.
    cmcGTex store;
    ProgramNames names;
    FixedTextMetrics metrics;
    // Owned here so the document outlives the sheet returned by Show within a test. The next Show
    // replaces it.
    std::unique_ptr<StandaloneCatalogueHost> host;
    indActiveCell active;
};

ManualTimeSource* OverlaySheets::clock = nullptr;
TimeSourceScope* OverlaySheets::clockScope = nullptr;
QTemporaryDir* OverlaySheets::dir = nullptr;
AppObjectsScope* OverlaySheets::objects = nullptr;

} // namespace

TEST_F(OverlaySheets, EveryDefinitionKeyIsPresentOnce) {
    // These four list keys stand alone. The rest are built from families: each sheet key with
    // three suffixes, each main body with two, and each pop-up menu with two.
    std::vector<std::string> keys = {"GI_WarningCheckList", "GI_CellWidthRegList", "GI_AddChTitle",
                                     "GI_NewChTitle"};
    for (const char* sheet : kSheetKeys)
        for (const char* suffix : {"_Style", "_BasicCell", "_Cells"})
            keys.push_back(std::string(sheet) + suffix);
    for (const char* body : {"GI_Menu_Main", "GI_ToolBar_Main", "GI_ToolBar_CEdit", "GI_Tree_Main"})
        for (const char* suffix : {"_BasicCell", "_Body"})
            keys.push_back(std::string(body) + suffix);
    for (const char* menu : kPopupMenus)
        for (const char* suffix : {"_BasicCell", "_Body"})
            keys.push_back(std::string(menu) + suffix);

    const std::map<std::string, int> counts = OverlayKeyCounts();
    for (const std::string& key : keys) {
        const auto found = counts.find(key);
        // Both "GI_PMenu_Clear_DV_BasicCell" and "GI_PMenu_Clear_DV_Body" match this prefix and
        // are expected twice. "GI_PMenu_Clear_Body" does not match and is expected once.
        const bool twice = key.starts_with("GI_PMenu_Clear_DV_");
        // A key that is absent counts as 0, so a missing definition fails as 0 against 1.
        EXPECT_EQ(found == counts.end() ? 0 : found->second, twice ? 2 : 1) << key;
    }
    // No key of any family is defined twice, but for the one pop-up menu
    // whose second copy is never read.
    for (const auto& [key, count] : counts) {
        if (!key.starts_with("GI_PMenu_Clear_DV_")) {
            EXPECT_EQ(count, 1) << key;
        }
    }
    // The first copy is the one read.
    EXPECT_EQ(Body("GI_PMenu_Clear_DV", BodyKind::Menu).items.front().cell.category, CL_PMenu_Edit);
}

TEST_F(OverlaySheets, EverySheetBuildsAndShowsAValueInEveryCellOfEveryVariant) {
    // Pop-up menus named by any cell or base cell of any sheet.
    std::set<std::string> popupMenus;
    // 16 destinations, two flag sets and 15 references build 480 sheets in all.
    for (int destination = 0; destination < 16; ++destination) {
        for (const DestinationFlags& flags : {kNoFlags, kAllFlags}) {
            for (const char* reference : kPageSheets) {
                // The " all flags" suffix is added when the marine flag is set, which happens only
                // with kAllFlags.
                SCOPED_TRACE(std::string(reference) + " destination " +
                             std::to_string(destination) + (flags.marine ? " all flags" : ""));
                std::unique_ptr<cuiSheet> sheet;
                // ASSERT stops the whole test at the first sheet whose build throws, so later
                // variants are not tried.
                ASSERT_NO_THROW(sheet = Show(reference, {destination, flags}));
                // The base cell's menu is collected too, because a cell without its own menu may
                // fall back to it.
                if (const std::string* name = sheet->BaseCell().EffectivePopupMenu(false))
                    popupMenus.insert(*name);
                for (int row = 0; row < sheet->RowCount(); ++row) {
                    for (int col = 0; col < sheet->ColCount(); ++col) {
                        const cmcCellObj& cell = *sheet->CellAt(col, row).cell;
                        // Menus are taken for both the fixed and the non-fixed case of each cell,
                        // so header and data menus are both checked for parsing.
                        for (bool fixed : {false, true})
                            if (const std::string* name = cell.EffectivePopupMenu(fixed))
                                popupMenus.insert(*name);
                        // Empty cells and zero-width columns are not drawn, so they are left out.
                        // The debug reference columns always have zero width.
                        if (cell.category == kNoCategory || sheet->ColumnWidth(col) == 0)
                            continue;
                        // A category without an action, or a value that its
                        // selection list does not hold, would show here.
                        const std::string text = sheet->DrawRequest(col, row, nullptr, {}).text;
                        EXPECT_EQ(text.find("*Yet*"), std::string::npos)
                            << CategoryName(cell.category) << " " << col << "," << row;
                        EXPECT_NE(text, "error")
                            << CategoryName(cell.category) << " " << col << "," << row;
                    }
                }
            }
        }
    }
    // Every menu named anywhere must parse as a menu body. A name without a definition would throw
    // here.
    for (const std::string& name : popupMenus) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(Body(name, BodyKind::Menu));
    }
    // This guards against the set being empty or missing the channel menu, which would let the
    // loop above pass trivially.
    EXPECT_TRUE(popupMenus.count("GI_PMenu_Channel_6810SP"));
}

TEST_F(OverlaySheets, ChannelSheetsBindTheirRowsAndHideTheReferenceColumns) {
    const struct {
        const char* reference;
        // For example, the second memory page yields indexes 100 to 199, the scan edges 200 to
        // 205, the call channel 206, and the marine channels 207 to 306.
        int rows;       // data rows
        int firstIndex; // of the frequency cells
        const char* title;
    } cases[] = {
        {"[St_ColCut]GI_Sheet_MemoryCH,0,0", 100, 0, " Memory CH"},
        {"[St_ColCut]GI_Sheet_MemoryCH,1,100", 100, 100, " Memory CH"},
        {"[St_ColCut]GI_Sheet_ScanEdge,2", 6, 200, " Program Scan Edge"},
        {"[St_ColCut]GI_Sheet_CallCh,3", 1, 206, " CALL CH"},
        {"[St_ColCut]GI_Sheet_MarineCH,4", 100, 207, " Marine CH"},
        {"[St_ColCut]GI_Sheet_Func,8,0", 1, 0, " Func+[F-1] Frequency"},
        {"[St_ColCut]GI_Sheet_Func,10,1", 1, 1, " Func+[F-2] Frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        // Destination 0 with all flags is used, so that the marine sheet has its rows.
        auto sheet = Show(c.reference, {0, kAllFlags});
        EXPECT_EQ(sheet->GetTitle(), c.title);
        // The column is found by its first matching cell. Header cells in that column carry other
        // categories and are skipped below.
        const int freq = ColumnOf(*sheet, CL_Mch_Freq);
        ASSERT_GE(freq, 0);
        std::vector<int> indexes;
        for (int row = 0; row < sheet->RowCount(); ++row) {
            const cmcCellObj& cell = *sheet->CellAt(freq, row).cell;
            if (cell.category == CL_Mch_Freq) {
                indexes.push_back(cell.index);
                EXPECT_TRUE(cell.selectable);
            }
        }
        // Asserted before the index loop so that a short list is never read past its end.
        ASSERT_EQ(static_cast<int>(indexes.size()), c.rows);
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ(indexes[static_cast<std::size_t>(i)], c.firstIndex + i);
        // The debug reference columns are never shown nor entered.
        for (int category : {CL_Mch_Freq_DbgRef, CL_Mch_Offset_Freq_DbgRef}) {
            // The column must exist even though it is hidden. The checks on width and
            // selectability only count when it is found.
            const int col = ColumnOf(*sheet, category);
            ASSERT_GE(col, 0);
            EXPECT_EQ(sheet->ColumnWidth(col), 0);
            for (int row = 0; row < sheet->RowCount(); ++row)
                EXPECT_FALSE(sheet->CellAt(col, row).cell->selectable);
        }
    }
}

TEST_F(OverlaySheets, MarineColumnGoesWithoutTheMarineFeature) {
    const DestinationFlags marineOnly{1, 0, 0, 0};
    const DestinationFlags marineAndExpand{1, 0, 1, 0};
    for (const DestinationFlags& flags : {kNoFlags, marineOnly, marineAndExpand}) {
        // The column appears only when both the marine and expand flags are set. The marine-only
        // case must still hide it.
        const bool shown = flags.marine && flags.expand;
        SCOPED_TRACE(shown);
        auto sheet = Show("[St_ColCut]GI_Sheet_MemoryCH,0,0", {0, flags});
        const int marine = ColumnOf(*sheet, CL_Mch_Marine);
        const int bank = ColumnOf(*sheet, CL_Mch_Bank_Group);
        // This makes sure marine - 1 is the separator column, not the bank column, before its
        // width is checked.
        ASSERT_GT(marine, bank + 1); // a separator column stands between them
        // The first data row lies just below the fixed header rows.
        const int dataRow = sheet->FixedRows();
        EXPECT_EQ(sheet->ColumnWidth(marine) > 0, shown);
        // The separator is one unit wide when the marine column shows and zero when it is hidden,
        // so no empty gap is left behind.
        EXPECT_EQ(sheet->ColumnWidth(marine - 1), shown ? 1 : 0);
        EXPECT_EQ(sheet->CellAt(marine, dataRow).cell->selectable, shown);
        // SelectCell refuses a cell in a hidden column and accepts it when shown, matching the
        // selectable flag.
        EXPECT_EQ(sheet->SelectCell(marine, dataRow), shown);
        // The bank column takes over the marine column's right border.
        EXPECT_EQ(sheet->CellAt(bank, dataRow).cell->rightLine, kRightLineFull);
        EXPECT_TRUE(sheet->SelectCell(bank, dataRow));
    }

    // In a group header row, a hidden column no longer joins its left
    // neighbour.
    auto sheet = Show("[St_ColCut]GI_Sheet_MemoryCH,0,0", {0, kNoFlags});
    // Row 1 is a group header row. The debug reference column is always zero-width, so its join
    // flag is cleared, while the column right after it keeps its own.
    const int reference = ColumnOf(*sheet, CL_Mch_Freq_DbgRef);
    EXPECT_FALSE(sheet->CellAt(reference, 1).cell->joinLeft);
    EXPECT_TRUE(sheet->CellAt(reference + 1, 1).cell->joinLeft);
}

TEST_F(OverlaySheets, CommonSettingsLeaveOutTheRowsOfOtherVariantsAndCopies) {
    // In these cases, destinations 5 and 12 drop the usaRows categories while 0 and 1 keep them.
    // Only copy 7 holds the main-copy rows. Marine rows need the full flags, and the first flag
    // alone is not enough. The " 9 " reference shows that spaces around the number still give
    // variant 9.
    const struct {
        const char* reference;
        int variant;
        Variant radio;
        bool usaRows, mainCopyRows, marineRows;
        const char* title;
    } cases[] = {
        {"[St_Common]GI_Sheet_Common,7", 7, {0, kNoFlags}, true, true, false, " Common Setting"},
        {"[St_Common]GI_Sheet_Common,7", 7, {1, kAllFlags}, true, true, true, " Common Setting"},
        {"[St_Common]GI_Sheet_Common,7", 7, {5, kNoFlags}, false, true, false, " Common Setting"},
        {"[St_Common]GI_Sheet_Common,7",
         7,
         {5, {1, 0, 0, 0}},
         false,
         true,
         false,
         " Common Setting"},
        {"[St_Common]GI_Sheet_Common, 9 ",
         9,
         {0, kNoFlags},
         true,
         false,
         false,
         " Func+[F-1] Common Setting"},
        {"[St_Common]GI_Sheet_Common,11",
         11,
         {12, kAllFlags},
         false,
         false,
         true,
         " Func+[F-2] Common Setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reference) + " destination " +
                     std::to_string(c.radio.destination));
        auto sheet = Show(c.reference, c.radio);
        EXPECT_EQ(sheet->GetTitle(), c.title);
        // All categories are gathered once, and each check below only tests membership.
        const std::set<int> shown = Categories(*sheet);
        EXPECT_EQ(shown.count(CL_Common_AutoRepeater) != 0, c.usaRows);
        EXPECT_EQ(shown.count(CL_Common_WXCH) != 0, c.usaRows);
        EXPECT_EQ(shown.count(CL_Common_MemoryDisp) != 0, c.mainCopyRows);
        EXPECT_EQ(shown.count(CL_Common_CloneComment) != 0, c.mainCopyRows);
        // Each of the five categories follows the marineRows flag, and the failure message names
        // the category.
        for (int category : {CL_Common_MarinPrio, CL_Common_SpSelect, CL_Common_PaVol,
                             CL_Common_FoghornFreq, CL_Common_FoghornVol})
            EXPECT_EQ(shown.count(category) != 0, c.marineRows) << CategoryName(category);
        // The rest of the settings are there in every variant and copy.
        for (int category = CL_Common_DTMF_SPEED; category <= CL_Common_MarinPrio; ++category) {
            // This relies on the common-setting categories forming one contiguous range from
            // DTMF_SPEED to MarinPrio. WXAlert is exempt here but not checked above.
            const bool guarded =
                category == CL_Common_AutoRepeater || category == CL_Common_WXCH ||
                category == CL_Common_WXAlert || category == CL_Common_MemoryDisp ||
                category == CL_Common_SpSelect || category == CL_Common_PaVol ||
                category == CL_Common_FoghornVol || category == CL_Common_FoghornFreq ||
                category == CL_Common_MarinPrio;
            // Set counts are 0 or 1, so this asserts presence: every unguarded setting must appear
            // in every case.
            if (!guarded) {
                EXPECT_EQ(shown.count(category), 1u) << CategoryName(category);
            }
        }
        // The St_Common kind must produce the common handler. Its variant is the first number
        // after the comma.
        auto* common = dynamic_cast<iuiSh_Common*>(sheet.get());
        ASSERT_NE(common, nullptr);
        EXPECT_EQ(common->Variant(), c.variant);
    }
}

TEST_F(OverlaySheets, ReferencesSplitIntoKindKeyAndRestAndPickTheirHandler) {
    // The kind is the bracketed prefix without its brackets. The rest is everything after the
    // first comma, kept verbatim, as in " 12 ,3". The sheet number is the first number in the
    // rest, read past spaces, or -1 with no rest. Without a closing bracket the whole text stays
    // as the key.
    const struct {
        const char* text;
        const char* kind;
        const char* key;
        const char* rest;
        int sheetNumber;
    } cases[] = {
        {"[St_ColCut]GI_Sheet_MemoryCH,1,100", "St_ColCut", "GI_Sheet_MemoryCH", "1,100", 1},
        {"[St_Common]GI_Sheet_Common,9", "St_Common", "GI_Sheet_Common", "9", 9},
        {"GI_Sheet_BankName,5", "", "GI_Sheet_BankName", "5", 5},
        {"GI_Sheet_TopPage", "", "GI_Sheet_TopPage", "", -1},
        {"[St_PLink]GI_Sheet_X, 12 ,3", "St_PLink", "GI_Sheet_X", " 12 ,3", 12},
        {"[Broken GI_Sheet_X", "", "[Broken GI_Sheet_X", "", -1},
    };
    for (const auto& c : cases) {
        const SheetReference reference = ParseSheetReference(c.text);
        EXPECT_EQ(reference.kind, c.kind) << c.text;
        EXPECT_EQ(reference.key, c.key) << c.text;
        EXPECT_EQ(reference.rest, c.rest) << c.text;
        EXPECT_EQ(reference.SheetNumber(), c.sheetNumber) << c.text;
    }

    // Each Show replaces the host, so these three sheets are built over three separate new
    // documents.
    auto common = Show("[St_Common]GI_Sheet_Common,9", {0, kNoFlags});
    auto channels = Show("[St_ColCut]GI_Sheet_MemoryCH,1,100", {0, kNoFlags});
    auto plain = Show("GI_Sheet_BankName,5", {0, kNoFlags});
    EXPECT_NE(dynamic_cast<iuiSh_Common*>(common.get()), nullptr);
    ASSERT_NE(dynamic_cast<iuiSh_ColCut*>(channels.get()), nullptr);
    // The second argument of "1,100" gives both SecondNumber and IndexOffset. It matches the first
    // frequency index 100 seen in the channel sheet test.
    EXPECT_EQ(dynamic_cast<iuiSh_ColCut*>(channels.get())->SecondNumber(), 100);
    EXPECT_EQ(channels->IndexOffset(), 100);
    // CallText returns the reference exactly as written, while ArgumentText returns only the part
    // after the first comma.
    EXPECT_EQ(channels->CallText(), "[St_ColCut]GI_Sheet_MemoryCH,1,100");
    EXPECT_EQ(channels->ArgumentText(), "1,100");
    EXPECT_EQ(channels->SheetNumber(), 1);
    // A reference without a kind gets the plain sheet, not either specialised handler.
    EXPECT_EQ(dynamic_cast<iuiSh_ColCut_A*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<iuiSh_Common*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetTitle(), " Bank Name");
}

TEST_F(OverlaySheets, ChannelSheetsPrintOnlyWhatTheirGroupHolds) {
    // A new document uses channel 0, the scan edges, the call channel and the
    // presets, but nothing of 100-199.
    const struct {
        // One case per sheet reference. In each, only the flag set changes the document.
        const char* reference;
        DestinationFlags flags;
        bool printable;
    } cases[] = {
        {"[St_ColCut]GI_Sheet_MemoryCH,0,0", kNoFlags, true},
        {"[St_ColCut]GI_Sheet_MemoryCH,1,100", kNoFlags, false},
        {"[St_ColCut]GI_Sheet_CallCh,3", kNoFlags, true},
        {"[St_ColCut]GI_Sheet_MarineCH,4", kNoFlags, false},
        {"[St_ColCut]GI_Sheet_MarineCH,4", kAllFlags, true},
        {"[St_ColCut]GI_Sheet_Func,8,0", kNoFlags, true},
        {"GI_Sheet_TreeTop", kNoFlags, false},
        {"GI_Sheet_BankName,5", kNoFlags, true},
    };
    // Every sheet uses destination 0. Only the flags and the reference vary, so each result
    // follows from what a new document holds for that group.
    for (const auto& c : cases) {
        auto sheet = Show(c.reference, {0, c.flags});
        EXPECT_EQ(sheet->IsPrintable(), c.printable) << c.reference;
    }
    // A channel entered in 100-199 makes its page printable.
    auto sheet = Show("[St_ColCut]GI_Sheet_MemoryCH,1,100", {0, kNoFlags});
    // Channel 0 is read from the working image and given index 150. Encode takes no separate
    // index, so the record is written back at the place its index field names, which fills the
    // 100-199 group.
    datCh channel = ChannelCodec::Decode(host->WorkingImage(), kKindMemory, 0);
    channel.index = 150;
    ChannelCodec::Encode(channel, host->WorkingImage());
    // The same sheet answers differently without being shown again, so IsPrintable reads the image
    // at call time.
    EXPECT_TRUE(sheet->IsPrintable());
}

TEST_F(OverlaySheets, HandlersAnswerTheirQueries) {
    // One event manager serves both blocks. Each sheet answers queries only while it exists.
    cmcEvMan evMan;
    {
        auto sheet = Show("[St_Common]GI_Sheet_Common,11", {0, kNoFlags}, &evMan);
        // The sheet reference query answers with the sheet's title text, not with its reference
        // string.
        const cmcEvAns* title = evMan.Query(EventId::kQuerySheetReference);
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title->Text(), " Func+[F-2] Common Setting");
        const cmcEvAns* variant = evMan.Query(EventId::kQueryHandlerNumber);
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->Number(), 11);
        // The common handler answers the first number query but not the second.
        EXPECT_EQ(evMan.Query(EventId::kQueryHandlerNumber2), nullptr);
    }
    {
        // With a single argument, the channel handler answers both number queries with 2.
        auto sheet = Show("[St_ColCut]GI_Sheet_ScanEdge,2", {0, kNoFlags}, &evMan);
        EXPECT_STREQ(evMan.Query(EventId::kQuerySheetReference)->Text(), " Program Scan Edge");
        EXPECT_EQ(evMan.Query(EventId::kQueryHandlerNumber)->Number(), 2);
        EXPECT_EQ(evMan.Query(EventId::kQueryHandlerNumber2)->Number(), 2);
    }
    // A destroyed handler has left the event manager.
    EXPECT_EQ(evMan.Query(EventId::kQuerySheetReference), nullptr);
}

TEST_F(OverlaySheets, MainTreeHasTheShippedNodesAndReferences) {
    MarkupParser parser(store, names, "MS Sans Serif");
    // A null event manager means this tree receives no special-node events.
    iuiTree tree(store, parser, "GI_Tree_Main", nullptr);
    struct Node {
        int depth;
        std::string caption;
        std::string reference;
        bool flag0;
    };
    std::vector<Node> nodes;
    // Nodes are visited depth first in the order they are written, each with its depth from 0. The
    // expected list below is therefore in that order.
    tree.ForEachNode([&](const iuiTreeNode& node, int depth) {
        nodes.push_back(
            {depth, node.caption, std::string(node.Reference()), (node.cell->userFlags & 1) != 0});
        EXPECT_EQ(node.cell->category, CallSheet) << node.caption;
        EXPECT_EQ(node.selectedImage, node.image) << node.caption;
    });
    // GI_Sheet_TreeTop appears twice, as the page of both group nodes. The Common Setting nodes
    // sit one level below F-1 and F-2.
    const std::vector<Node> expected = {
        {0, "TR-6810P-N", "GI_Sheet_TopPage", false},
        {1, "Memory CH", "GI_Sheet_TreeTop", false},
        {2, "0 - 99", "[St_ColCut]GI_Sheet_MemoryCH,0,0", false},
        {2, "100 - 199", "[St_ColCut]GI_Sheet_MemoryCH,1,100", false},
        {2, "Program Scan Edge", "[St_ColCut]GI_Sheet_ScanEdge,2", false},
        {2, "CALL CH", "[St_ColCut]GI_Sheet_CallCh,3", false},
        {2, "Marine CH", "[St_ColCut]GI_Sheet_MarineCH,4", true},
        {1, "Bank Name", "GI_Sheet_BankName,5", false},
        {1, "DTMF Memory", "GI_Sheet_DTMF_Memory,6", false},
        {1, "Common Setting", "[St_Common]GI_Sheet_Common,7", false},
        {1, "Function Memory", "GI_Sheet_TreeTop", false},
        {2, "F-1", "[St_ColCut]GI_Sheet_Func,8,0", false},
        {3, "Common Setting", "[St_Common]GI_Sheet_Common,9", false},
        {2, "F-2", "[St_ColCut]GI_Sheet_Func,10,1", false},
        {3, "Common Setting", "[St_Common]GI_Sheet_Common,11", false},
    };
    // Sizes are asserted before comparing element by element, so that indexing stays in range.
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].depth, expected[i].depth) << i;
        EXPECT_EQ(nodes[i].caption, expected[i].caption) << i;
        EXPECT_EQ(nodes[i].reference, expected[i].reference) << i;
        EXPECT_EQ(nodes[i].flag0, expected[i].flag0) << i;
    }
    // FindByParam matches the whole reference text. The same reference without ",3" finds nothing.
    ASSERT_NE(tree.FindByParam("[St_ColCut]GI_Sheet_CallCh,3"), nullptr);
    EXPECT_EQ(tree.FindByParam("[St_ColCut]GI_Sheet_CallCh,3")->image, 2);
    EXPECT_EQ(tree.FindByParam("[St_ColCut]GI_Sheet_CallCh"), nullptr);

    // Without the marine feature the marine node goes, and nothing else.
    EXPECT_EQ(tree.RemoveNodesWithFlags(1), 1);
    EXPECT_EQ(tree.FindByParam("[St_ColCut]GI_Sheet_MarineCH,4"), nullptr);
    EXPECT_NE(tree.FindByParam("[St_ColCut]GI_Sheet_CallCh,3"), nullptr);

    // The warning checks are check categories that mark sheets of the tree.
    const std::vector<std::string> lines = ReadEntryLines(store, "GI_WarningCheckList");
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) {
        cmcCellObj cell;
        // The line is parsed with no models, so only what the line itself writes ends up in the
        // cell.
        parser.ParseCellText(cell, line, nullptr, nullptr);
        EXPECT_TRUE(std::string_view(CategoryName(cell.category)).starts_with("CL_Check_")) << line;
        ASSERT_TRUE(cell.param);
        EXPECT_NE(tree.FindByParam(*cell.param), nullptr) << *cell.param;
    }
}

TEST_F(OverlaySheets, SpecialTreeNodesTakeTheirCaptionFromEvent47) {
    // The shipped tree has no special kinds: a tree of its own, after the
    // English overlay's lines so that its cell model is found.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kOverlayEnglish.count; ++i) {
        if (std::string_view(kOverlayEnglish.lines[i]) == "#End_Of_Ovl")
            break;
        lines.push_back(kOverlayEnglish.lines[i]);
    }
    // Kinds and numbers: Links is St_PLink with 12, Deeper is St_RptList with 12 and 1, Other
    // number is St_ChGps with 13, and Plain kind is St_ColCut with 12. The event below names sheet
    // 12.
    lines.insert(lines.end(),
                 {
                     "#T_BasicCell",
                     "{($BasicTree)}",
                     "#",
                     "#T_Body",
                     "+Root\t{(ImageIndex=0)(%CallSheet:GI_Sheet_TopPage)}",
                     " +Links\t{(ImageIndex=3)(%CallSheet:[St_PLink]GI_Sheet_X,12)}",
                     "  +Deeper\t{(ImageIndex=5)(%CallSheet:[St_RptList]GI_Sheet_Y,12,1)}",
                     " +Other number\t{(ImageIndex=3)(%CallSheet:[St_ChGps]GI_Sheet_X,13)}",
                     " +Plain kind\t{(ImageIndex=3)(%CallSheet:[St_ColCut]GI_Sheet_X,12)}",
                     "#",
                     "#End_Of_Ovl",
                 });
    // The overlay owns the lines. The merged store reads through its source, so the overlay must
    // outlive the store and the tree.
    const TestOverlay overlay(std::move(lines));
    cmcGTex merged;
    ASSERT_TRUE(merged.SetSource(&overlay.source));
    MarkupParser parser(merged, names, "MS Sans Serif");
    cmcEvMan evMan;
    // The tree is built with the event manager so that it receives the special-node event sent
    // next.
    iuiTree tree(merged, parser, "T", &evMan);

    // The sheet number 12 selects nodes by their reference's number. Links and Deeper are renamed.
    // Other number has 13 and keeps its caption. Plain kind has 12, but its St_ColCut kind is not
    // special, so it keeps its caption as well.
    evMan.SendText(EventId::kBuildSpecialTreeNodes, 0, 12, "Programmed links");
    const iuiTreeNode& root = tree.Nodes().front();
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.caption, "Root");
    EXPECT_EQ(root.children[0].caption, "Programmed links");
    EXPECT_EQ(root.children[0].children[0].caption, "Programmed links");
    // The renamed node keeps its own image index 5 as its selected image.
    EXPECT_EQ(root.children[0].children[0].selectedImage, 5);
    EXPECT_EQ(root.children[1].caption, "Other number");
    EXPECT_EQ(root.children[2].caption, "Plain kind");
}

TEST_F(OverlaySheets, MainMenuOffersEveryCommandAtItsPlace) {
    const BodyDefinition menu = Body("GI_Menu_Main", BodyKind::Menu);
    std::vector<std::string> top;
    // The five top items sit at level 0, and their captions keep the '&' accelerator marks.
    for (const BodyItem& item : menu.items) {
        top.push_back(item.caption);
        EXPECT_EQ(item.level, 0);
    }
    EXPECT_EQ(top, (std::vector<std::string>{"&File", "&View", "&Option", "&Clone", "&Help"}));

    std::map<int, std::vector<int>> indexes; // category -> subscripts
    std::map<int, std::string> shortCuts;
    // ForEachBodyItem reaches items at every depth. Separators may only stand directly inside a
    // top menu, and items with no category are skipped.
    ForEachBodyItem(menu.items, [&](const BodyItem& item) {
        if (item.kind == BodyItemKind::Separator) {
            EXPECT_EQ(item.level, 1);
            return;
        }
        if (item.cell.category == kNoCategory)
            return;
        indexes[item.cell.category].push_back(item.cell.index);
        // The cell's parameter holds the short-cut text shown for the command.
        if (item.cell.param)
            shortCuts[item.cell.category] = *item.cell.param;
    });
    // Each single command appears exactly once across the whole menu tree.
    for (int category : {CL_Menu_File_New, CL_Menu_File_Open, CL_Menu_File_Save,
                         CL_Menu_File_SaveAs, CL_Menu_File_Import, CL_Menu_File_Export,
                         CL_Menu_File_Print_Current, CL_Menu_File_Print_All, CL_Menu_File_Exit,
                         CL_Menu_View_ToolBar, CL_Menu_Port_Usb, CL_Menu_Clone_Read,
                         CL_Menu_Clone_Write, CL_Menu_Clone_Info, CL_Help_About, CL_Help_Contents})
        EXPECT_EQ(indexes[category].size(), 1u) << CategoryName(category);
    // Repeated commands are told apart by their cell index, collected in menu order.
    EXPECT_EQ(indexes[CL_Menu_File_Recent], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(indexes[CL_Menu_View_FontSize], (std::vector<int>{60, 80, 100, 120, 150}));
    EXPECT_EQ(indexes[CL_Menu_Com_Speed], (std::vector<int>{0, 1}));
    // Comparing whole maps means no item outside these five may carry a short-cut.
    EXPECT_EQ(shortCuts, (std::map<int, std::string>{{CL_Menu_File_New, "Ctrl+N"},
                                                     {CL_Menu_File_Open, "Ctrl+O"},
                                                     {CL_Menu_File_Save, "Ctrl+S"},
                                                     {CL_Menu_File_Exit, "Alt+F4"},
                                                     {CL_Help_Contents, "F1"}}));

    // The sub-menus nest: View > Font Size holds the five sizes.
    const BodyItem& fontSize = menu.items[1].children.front();
    // items[1] is the View menu. Levels count from 0 at the top, so its sub-menu sits at 1 and the
    // sizes at 2.
    EXPECT_EQ(fontSize.caption, "&Font Size");
    EXPECT_EQ(fontSize.level, 1);
    ASSERT_EQ(fontSize.children.size(), 5u);
    EXPECT_EQ(fontSize.children.front().level, 2);
}

TEST_F(OverlaySheets, PopupMenusBindTheChannelShortCuts) {
    // Each category lists the short-cuts it may use. Edit alone may use two, and Del is shared by
    // Clear and Delete.
    const std::map<int, std::set<std::string>> allowed = {{CL_PMenu_Edit, {"Enter", "Shift+Enter"}},
                                                          {CL_PMenu_Copy, {"Ctrl+C"}},
                                                          {CL_PMenu_Paste, {"Ctrl+V"}},
                                                          {CL_PMenu_CarryUp, {"Ctrl+Up"}},
                                                          {CL_PMenu_CarryDown, {"Ctrl+Down"}},
                                                          {CL_PMenu_Clear, {"Del"}},
                                                          {CL_PMenu_Delete, {"Del"}},
                                                          {CL_PMenu_Insert, {"Ins"}},
                                                          {CL_PMenu_Help, {"F1"}}};
    for (const char* name : kPopupMenus) {
        SCOPED_TRACE(name);
        const BodyDefinition menu = Body(name, BodyKind::Menu);
        ASSERT_FALSE(menu.items.empty());
        std::set<std::string> used;
        // Pop-up menus are flat: every entry is at level 1 with no children. A short-cut must fit
        // its category and must not repeat within one menu, so Clear and Delete cannot both use
        // Del.
        ForEachBodyItem(menu.items, [&](const BodyItem& item) {
            EXPECT_EQ(item.level, 1);
            EXPECT_TRUE(item.children.empty());
            if (item.kind == BodyItemKind::Separator)
                return;
            EXPECT_NE(item.cell.category, kNoCategory) << item.caption;
            if (!item.cell.param)
                return;
            const auto rule = allowed.find(item.cell.category);
            ASSERT_NE(rule, allowed.end()) << item.caption;
            EXPECT_TRUE(rule->second.count(*item.cell.param)) << item.caption;
            EXPECT_TRUE(used.insert(*item.cell.param).second) << *item.cell.param;
        });
    }
    // The channel sheets' menu carries every editing entry with its key.
    std::map<int, std::string> channel;
    const BodyDefinition channelMenu = Body("GI_PMenu_Channel_6810SP", BodyKind::Menu);
    // value_or("") records entries without a short-cut as an empty string. Here Clear has none,
    // since Delete holds Del.
    ForEachBodyItem(channelMenu.items, [&](const BodyItem& item) {
        if (item.kind == BodyItemKind::Item)
            channel[item.cell.category] = item.cell.param.value_or("");
    });
    EXPECT_EQ(channel, (std::map<int, std::string>{{CL_PMenu_Edit, "Enter"},
                                                   {CL_PMenu_Copy, "Ctrl+C"},
                                                   {CL_PMenu_Paste, "Ctrl+V"},
                                                   {CL_PMenu_CarryUp, "Ctrl+Up"},
                                                   {CL_PMenu_CarryDown, "Ctrl+Down"},
                                                   {CL_PMenu_Clear, ""},
                                                   {CL_PMenu_Delete, "Del"},
                                                   {CL_PMenu_Insert, "Ins"},
                                                   {CL_PMenu_Help, "F1"}}));
}

TEST_F(OverlaySheets, ToolBarsKeepTheirOrderSeparatorsAndRowBreaks) {
    const BodyDefinition bar = Body("GI_ToolBar_Main", BodyKind::ToolBar);
    std::vector<int> buttons;
    // The count restarts at every button, so it ends as the number of separators after the last
    // button.
    int trailing = 0;
    for (const BodyItem& item : bar.items) {
        EXPECT_EQ(item.level, 0);
        EXPECT_TRUE(item.children.empty());
        if (item.kind == BodyItemKind::Separator) {
            ++trailing;
            continue;
        }
        trailing = 0;
        buttons.push_back(item.cell.category);
        // Every button must name an image. The separators skipped above are exempt.
        EXPECT_GE(item.cell.imageIndex, 0) << item.caption;
    }
    EXPECT_EQ(trailing, 10);
    EXPECT_EQ(buttons,
              (std::vector<int>{CL_Menu_File_New, CL_Menu_File_Open, CL_Menu_File_Save,
                                CL_Menu_File_Print_Current, CL_Menu_Clone_Read, CL_Menu_Clone_Write,
                                CL_Menu_Clone_Info, CL_Help_Contents}));
    // Open is the second item, so no separator stands between New and Open.
    EXPECT_EQ(bar.items[1].caption, "Open");
    EXPECT_EQ(bar.items[1].cell.imageIndex, 1);
    EXPECT_FALSE(Body("GI_ToolBar_CEdit", BodyKind::ToolBar).items.empty());
}

TEST_F(OverlaySheets, BodyLinesNestByIndentation) {
    // The nesting level comes from the number of spaces before '+'. A lone '-' is a separator and
    // '/' is a row break, and a line without '+' in a tree body is ignored. The T body uses
    // unindented items.
    const std::vector<std::string> text = {
        "#B_BasicCell",
        "{(Color=clMenu)}",
        "#",
        "#B_Body",
        "+\t\t{(%CallSheet:GI_Sheet_TopPage)}", // a root with an empty caption
        " +One",
        "   +Deep", // deeper than one step still nests
        " +-",      // a separator at level 1
        "no plus sign is no item",
        "+Second root",
        "#",
        "#T_Body",
        "Open\t\t{(ImageIndex=1)(%CL_Menu_File_Open)}",
        "-",
        "/",
        "Save\t\t{(%CL_Menu_File_Save)}",
        "#",
        "#T_BasicCell",
        "",
        "#",
        "#End_Of_Ovl",
    };
    const TestOverlay overlay(text);
    cmcGTex small;
    ASSERT_TRUE(small.SetSource(&overlay.source));
    MarkupParser parser(small, names, "MS Sans Serif");

    const BodyDefinition tree = ReadBody(small, parser, "B", BodyKind::Tree);
    ASSERT_EQ(tree.items.size(), 2u);
    EXPECT_EQ(tree.items[0].caption, "");
    EXPECT_EQ(*tree.items[0].cell.param, "GI_Sheet_TopPage");
    // Each item's cell uses the body's base cell, built from B_BasicCell, as its model.
    EXPECT_EQ(tree.items[0].cell.model, tree.base.get());
    ASSERT_EQ(tree.items[0].children.size(), 2u);
    EXPECT_EQ(tree.items[0].children[0].caption, "One");
    ASSERT_EQ(tree.items[0].children[0].children.size(), 1u);
    // The level records the raw indentation of 3, yet the item still nests as a child of One.
    EXPECT_EQ(tree.items[0].children[0].children[0].level, 3);
    EXPECT_EQ(tree.items[0].children[1].kind, BodyItemKind::Separator);
    EXPECT_EQ(tree.items[1].caption, "Second root");
    // The line is counted from 0 within the body, including the ignored line: the rows run 0 for
    // root, 1 One, 2 Deep, 3 separator, 4 the plain line and 5 Second root.
    EXPECT_EQ(tree.items[1].line, 5);

    const BodyDefinition bar = ReadBody(small, parser, "T", BodyKind::ToolBar);
    // Open, the separator, the row break and Save make four items in their written order.
    ASSERT_EQ(bar.items.size(), 4u);
    EXPECT_EQ(bar.items[0].kind, BodyItemKind::Item);
    EXPECT_EQ(bar.items[1].kind, BodyItemKind::Separator);
    EXPECT_EQ(bar.items[2].kind, BodyItemKind::RowBreak);
    EXPECT_EQ(bar.items[3].cell.category, CL_Menu_File_Save);
}

TEST_F(OverlaySheets, ServiceViewOfTheImageBuildsFromItsOwnOverlay) {
    // The host is built directly, not through Show, because this sheet comes from the image
    // overlay, not the English one.
    host = std::make_unique<StandaloneCatalogueHost>(0, kNoFlags);
    active = indActiveCell{host.get()};
    // One known byte is placed in the image so that its cell can be found and checked below.
    host->WorkingImage().SetByte(0x18A3, 0x5C);
    const std::int32_t size = host->WorkingImage().Size();
    // The overlay text is generated for this image size and is read through a private store, so
    // the English store plays no part.
    EepromSheetOverlay overlay(size);
    cmcGTex privateStore;
    ASSERT_TRUE(privateStore.SetSource(&overlay.Source()));
    SheetServices services;
    services.metrics = &metrics;
    // The sheet is built directly with no category and the overlay's own sheet key.
    cuiSheet sheet(services, nullptr, kNoCategory, 0, privateStore, EepromSheetOverlay::kSheetKey,
                   nullptr);
    sheet.SetDispatcher(&CatalogueDispatch, &active);
    sheet.Show();
    // A margin column, the address and sixteen bytes.
    ASSERT_EQ(sheet.ColCount(), 18);
    // One header row plus one row per sixteen bytes, rounded up. A 17-byte image, for example,
    // would give 1 + 2 = 3 rows.
    ASSERT_EQ(sheet.RowCount(), 1 + (size + 15) / 16);
    EXPECT_EQ(sheet.DrawRequest(1, 0, nullptr, {}).text, "Adr");
    // Column 17 is the sixteenth byte column, so its header is the last hex digit.
    EXPECT_EQ(sheet.DrawRequest(17, 0, nullptr, {}).text, "F");
    // Here 0x18A3 / 16 is 0x18A, so the byte sits in row 1 + 0x18A. Its address cell shows the row
    // start 18A0, and column 2 + 3 = 5 holds the byte 5C.
    const int row = 1 + 0x18A3 / 16;
    EXPECT_EQ(sheet.DrawRequest(1, row, nullptr, {}).text, "18A0");
    EXPECT_EQ(sheet.DrawRequest(5, row, nullptr, {}).text, "5C");
    // The cursor starts on the first byte.
    EXPECT_EQ(sheet.Current(), (CellPos{2, 1}));
}
