/*
 * Tests for the CP932 byte helpers, the default cell font faces and the sheet markup parser, from
 * cutting a row line into cells through parsing one cell's markup into a cmcCellObj, reading sheet
 * styles, and the two passes that turn a table of lines into rows and then into measured cells.
 * The MarkupTest fixture loads the English overlay into a cmcGTex store, builds a base cell from
 * "{($Basic)}", and parses each text against that base and a shared variable array. Definition
 * faults are raised as FatalErrorThrown exceptions carrying their message, which the tests catch
 * and compare.
 */
#include "FatalCatcher.h"
#include "TestOverlay.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "sheet/NameTables.h"
#include "sheet/ProgramNames.h"
#include "sheet/SheetCells.h"
#include "sheet/SheetRows.h"
#include "sheet/SheetStyle.h"
#include "sheet/TextMetrics.h"
#include "text/Cp932Bytes.h"
#include "text/Cp932Text.h"
#include "text/cmcGTex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr CellColor kClOlive = ColourConstant("clOlive");
constexpr CellColor kClGray = ColourConstant("clGray");
constexpr CellColor kClWhite = ColourConstant("clWhite");

// A parser over the shipped English overlay (its cell models), with a base
// cell built like a sheet's from "{($Basic)}" at 100 %.
class MarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT stops the test when the overlay cannot be set; BuildBaseCell then builds the base
        // at the default 100 % font size.
        ASSERT_TRUE(store.SetSource(&kOverlayEnglish));
        BuildBaseCell(parser, base, "{($Basic)}", BaseCellFontSize{});
    }

    // withVars false passes no variable array, which the fault tests use to make any @ch reference
    // fatal.
    cmcCellObj Parse(std::string_view text, bool withVars = true) {
        cmcCellObj cell;
        parser.ParseCellText(cell, text, withVars ? &vars : nullptr, &base);
        return cell;
    }

    // Returns the message of the fatal error thrown by the parse, or "(no error)" when the parse
    // succeeds.
    std::string FatalText(std::string_view text, bool withVars = true) {
        try {
            Parse(text, withVars);
        } catch (const FatalErrorThrown& e) {
            return e.what();
        }
        return "(no error)";
    }

    // In scope for every parse, so the fault tests below can catch FatalErrorThrown.
    FatalCatcher fatal;
    cmcGTex store;
    ProgramNames names;
    // The parser's face name is what an empty face field resolves to, as the font and spacer tests
    // show.
    MarkupParser parser{store, names, std::string(kDefaultFaceName)};
    cmcCellObj base;
    // Zero-initialised; the tests set single entries before parsing and read them back to see what
    // the markup changed.
    CellVariables vars{};
};

// Repeatedly cuts one cell off the front of the line until nothing is left, so a trailing bar
// yields no empty last cell ("a|" gives {"a"}).
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    std::string_view cell;
    while (!line.empty()) {
        line = MarkupParser::CutCell(line, cell);
        cells.emplace_back(cell);
    }
    return cells;
}

} // namespace

TEST(Cp932Bytes, ClassifiesBytesAndPositions) {
    // Lead bytes run over 0x81 to 0x9F and 0xE0 to 0xEF, trail bytes over 0x40 to 0x7E and 0x80 to
    // 0xFC, and half-width kana over 0xA1 to 0xDF, each bound inclusive.
    EXPECT_TRUE(IsLeadByte(0x81) && IsLeadByte(0x9F) && IsLeadByte(0xE0) && IsLeadByte(0xEF));
    EXPECT_FALSE(IsLeadByte(0x80) || IsLeadByte(0xA0) || IsLeadByte(0xF0));
    EXPECT_TRUE(IsTrailByte(0x40) && IsTrailByte(0x7E) && IsTrailByte(0x80) && IsTrailByte(0xFC));
    EXPECT_FALSE(IsTrailByte(0x3F) || IsTrailByte(0x7F) || IsTrailByte(0xFD));
    EXPECT_TRUE(IsHalfWidthKana(0xA1) && IsHalfWidthKana(0xDF) && !IsHalfWidthKana(0xE0));
    // InRange includes both bounds, and a value near the unsigned maximum is not in 0 to 10.
    EXPECT_TRUE(InRange(5, 5, 5) && !InRange(0xFFFFFFFFu, 0, 10));

    // "a", lead+trail, lead+"\x81" (a lead byte taken as trail), lone last lead.
    const std::string text = "a\x82\xa0\x81\x81\x82";
    // Kinds are 0 for a single byte, 1 for a lead and 2 for a trail; a lead byte that follows a
    // lead is a trail, and a lone last lead is still a lead.
    const int expected[] = {0, 1, 2, 1, 2, 1};
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(ByteKind(text, i), expected[i]) << i;
}

TEST(Cp932Bytes, ReplacesAndRemovesKindsOfCharacters) {
    struct Case {
        const char* name;
        bool (*replace)(char*, std::size_t, char);
        std::string in;
        char c;
        std::string out;
        bool changed;
    };
    // Each function reports whether it changed anything; the character 0 removes instead of
    // replacing and pads the end with blanks so the length stays the same (4 bytes in, "AB" plus 2
    // blanks out).
    const Case cases[] = {
        {"invalid kept", ReplaceInvalid, "A\xb1\x82\xa0z", '?', "A\xb1\x82\xa0z", false},
        {"invalid pair and control", ReplaceInvalid, "A\x82\x20\x01z", '?', "A???z", true},
        {"invalid last lead", ReplaceInvalid, "AB\x82", '?', "AB?", true},
        {"invalid removed", ReplaceInvalid,
         "A\x01"
         "B\x82",
         0, "AB  ", true},
        {"double-byte", ReplaceDoubleByte,
         "A\x82\xa0"
         "B\x88",
         '*', "A**B*", true},
        {"double-byte removed", ReplaceDoubleByte,
         "A\x82\xa0"
         "B",
         0, "AB  ", true},
        {"kana", ReplaceHalfWidthKana,
         "\xb1\x83\xb1"
         "A",
         '-',
         "-\x83\xb1"
         "A",
         true},
        {"kana removed", ReplaceHalfWidthKana,
         "\xb1"
         "A\xb2",
         0, "A  ", true},
    };
    // Each case works on a copy of its input, so the cases do not affect one another.
    for (const Case& c : cases) {
        std::string buf = c.in;
        EXPECT_EQ(c.replace(buf.data(), buf.size(), c.c), c.changed) << c.name;
        EXPECT_EQ(buf, c.out) << c.name;
    }
}

TEST(Cp932Bytes, ToSingleByteMapsWidthAndKana) {
    struct Case {
        std::string in;
        std::string out;
    };
    // ToSingleByte keeps the buffer length: each two-byte character that maps to one byte, or is
    // removed, leaves a blank at the end.
    const Case cases[] = {
        {"\x82\x60\x82\x61"
         "C",
         "ABC  "},                          // full-width A, B
        {"\x82\xaa", "\xb6\xde"},           // hiragana ga -> ka + voiced mark
        {"\x83\x4a\x81\x5b", "\xb6\xb0  "}, // katakana ka, long vowel mark
        {"\x81\x40"
         "x",
         " x "}, // ideographic space -> blank
        {"\x88\x9f"
         "A\x01",
         "A   "}, // kanji and control removed
        {"\xb1"
         "a",
         "\xb1"
         "a"}, // half-width stays
    };
    for (const Case& c : cases) {
        std::string buf = c.in;
        ToSingleByte(buf.data(), buf.size());
        EXPECT_EQ(buf, c.out) << c.in;
    }
}

TEST(Cp932Bytes, AmpersandsAndNibbles) {
    EXPECT_EQ(DoubleAmpersands("R&D \x82\xa0&"), "R&&D \x82\xa0&&");
    std::uint8_t buf[2] = {0x12, 0x34};
    // Nibble 0 is the high half of byte 0 and nibble 1 its low half; setting nibble 1 to F turns
    // 0x12 into 0x1F, and setting nibble 2 to A turns 0x34 into 0xA4.
    EXPECT_EQ(GetNibble(buf, 0), 1);
    EXPECT_EQ(GetNibble(buf, 3), 4);
    SetNibble(buf, 1, 0xF);
    SetNibble(buf, 2, 0xA);
    EXPECT_EQ(buf[0], 0x1F);
    EXPECT_EQ(buf[1], 0xA4);
}

TEST(CellFont, DefaultFaceRuleAndJapaneseFaceBytes) {
    // Either argument can select the Japanese face: 1 as the first or 0x11 as the second, while 0
    // with 0x09 gives the default face.
    EXPECT_EQ(DefaultFontFace(0, 0x09), kDefaultFaceName);
    EXPECT_EQ(DefaultFontFace(1, 0x09), kJapaneseDefaultFaceName);
    EXPECT_EQ(DefaultFontFace(0, 0x11), kJapaneseDefaultFaceName);
    EXPECT_EQ(Cp932ToUnicode(kJapaneseDefaultFaceName),
              QString::fromUtf8("\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7"
                                "\xe3\x83\x83\xe3\x82\xaf"));
}

TEST_F(MarkupTest, FontSpecificationsChangeOnlyTheirFields) {
    struct Case {
        const char* spec;
        int charset;
        const char* face;
        CellColor color;
        int height;
        std::uint8_t style;
        FontPitch pitch;
    };
    // Each starts from SHIFTJIS "Inherited", clOlive, -17, bold, default pitch.
    const Case cases[] = {
        {"", 128, "Inherited", kClOlive, -17, kFsBold, FontPitch::Default},
        {" ANSI_CHARSET ", 0, "Inherited", kClOlive, -17, kFsBold, FontPitch::Default},
        {",", 128, "MS Sans Serif", kClOlive, -17, kFsBold, FontPitch::Default},
        {"ANSI_CHARSET,Arial,,%5,,,", 0, "Arial", kClOlive, -1, kFsBold, FontPitch::Default},
        {",,clWhite,,,,", 128, "MS Sans Serif", kClWhite, -17, kFsBold, FontPitch::Default},
        {"NOPE,,clNope,0,,fsNope,fpNope", 128, "MS Sans Serif", kClOlive, -17, kFsBold,
         FontPitch::Default},
        {",,,%60,,,", 128, "MS Sans Serif", kClOlive, -10, kFsBold, FontPitch::Default},
        {",,,16,,fsNope+fsItalic+fsUnderline,fpFixed", 128, "MS Sans Serif", kClOlive, 16,
         kFsItalic | kFsUnderline, FontPitch::Fixed},
        {",,,,%50,,", 128, "MS Sans Serif", kClOlive, -8, kFsBold, FontPitch::Default},
        {",,,,12,,fpVariable", 128, "MS Sans Serif", kClOlive, -16, kFsBold, FontPitch::Variable},
    };
    // Each case starts from the same font, so every field that differs from the start was set by
    // that spec alone.
    for (const Case& c : cases) {
        CellFont font;
        font.charset = 128;
        font.face = "Inherited";
        font.color = kClOlive;
        font.height = -17;
        font.style = kFsBold;
        // Fields are comma-separated. An empty spec changes nothing, but once a comma is present
        // an empty face field becomes the parser's face while an empty charset keeps 128. A
        // percentage scales the height: -17 at 60 % is -10.2, kept as -10, and at 5 % is -0.85,
        // kept as -1. The fifth field's 12 gives -16, that is 4/3 of it, negated. Unknown names
        // and a height of 0 are ignored, and known styles replace bold instead of adding to it.
        parser.ApplyFontSpec(font, c.spec);
        EXPECT_EQ(font.charset, c.charset) << c.spec;
        EXPECT_EQ(font.face, c.face) << c.spec;
        EXPECT_EQ(font.color, c.color) << c.spec;
        EXPECT_EQ(font.height, c.height) << c.spec;
        EXPECT_EQ(font.style, c.style) << c.spec;
        EXPECT_EQ(font.pitch, c.pitch) << c.spec;
    }
}

TEST(MarkupCells, RowLinesAreCutAtUnescapedBars) {
    struct Case {
        std::string line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"|{($iChN)^!B(@ch0=0)}CH\t\t||{($iChI)}Name",
         {"", "{($iChN)^!B(@ch0=0)}CH\t\t", "", "{($iChI)}Name"}},
        {"\t", {"\t"}},
        {"", {}},
        {"a|", {"a"}},
        {"a\\|b|{(x|y)}", {"a\\|b", "{(x", "y)}"}},
        {"x\x83\x7cy|z", {"x\x83\x7cy", "z"}}, // trail byte 0x7C is not a bar
    };
    // CountCells must agree with the number of cells CutCell yields. Bars inside braces still
    // split a cell, an escaped bar stays in the text with its backslash, and a trail byte equal to
    // the bar is part of its character.
    for (const Case& c : cases) {
        EXPECT_EQ(Cells(c.line), c.cells) << c.line;
        EXPECT_EQ(MarkupParser::CountCells(c.line), static_cast<int>(c.cells.size())) << c.line;
    }
}

TEST_F(MarkupTest, BankNameHeaderLineYieldsFourCells) {
    vars[0] = 5;
    std::vector<cmcCellObj> cells(4);
    std::string_view rest = "|{($iChN)^!B(@ch0=0)}CH\t\t||{($iChI)}Name";
    // ParseCell returns the rest of the line after each cell, so four calls consume the whole
    // header line.
    for (cmcCellObj& cell : cells)
        rest = parser.ParseCell(cell, rest, &vars, &base);
    EXPECT_TRUE(rest.empty());

    EXPECT_FALSE(cells[0].text);
    EXPECT_EQ(cells[0].model, &base);
    // An empty cell still takes the base cell as its model and its attributes.
    EXPECT_EQ(cells[0].hAlign, kAlignLeft); // from the base cell's model Basic

    const cmcCellObj& ch = cells[1];
    EXPECT_EQ(ch.text, "CH");
    EXPECT_EQ(ch.hAlign, kAlignCentre);
    EXPECT_EQ(ch.vAlign, kAlignMiddle);
    EXPECT_FALSE(ch.bottomLine);
    EXPECT_TRUE(ch.autoWidth && ch.autoHeight);
    EXPECT_EQ(ch.color, kClOlive);
    ASSERT_TRUE(ch.font);
    EXPECT_EQ(ch.font->color, kClWhite);
    EXPECT_EQ(ch.font->style, kFsBold);
    // The cell's own font starts as a copy of the base font's height, and the trailing tabs are
    // dropped from the text.
    EXPECT_EQ(ch.font->height, -17); // copied from the base cell's font
    EXPECT_EQ(ch.font->charset, 1);
    // (@ch0=0) sets the shared variable from 5 to 0 while the cell is parsed, and the cell keeps
    // no pointer to the variables.
    EXPECT_EQ(vars[0], 0);
    EXPECT_EQ(ch.vars, nullptr);

    EXPECT_FALSE(cells[2].text);
    EXPECT_EQ(cells[3].text, "Name");
    EXPECT_EQ(cells[3].hAlign, kAlignCentre);
    EXPECT_EQ(cells[3].color, kClGray);
}

TEST_F(MarkupTest, BindingsSetTypeCategoryIndexAndParameter) {
    vars[0] = 7;
    struct Case {
        const char* cell;
        int type;
        int category;
        int index;
        std::optional<std::string> param;
        std::optional<std::string> text;
    };
    // Inside [ ] spaces are trimmed and @ch0 reads the variable (7). A colon with nothing after it
    // gives an empty parameter, no colon gives none, and a tab before the colon drops it. "Type."
    // sets only the cell type, "Type.Category" sets both, a leading dot clears the type, and a
    // name with no dot is taken as a category.
    const Case cases[] = {
        {"{S(%Flex0[0 ])}5k", kNoCellType, Flex0, 0, std::nullopt, "5k"},
        {"{S(%Flex0[ 9])}", kNoCellType, Flex0, 9, std::nullopt, std::nullopt},
        {"{S(%Flex0[3]:DTCS\\(T\\))}DTCS(T)", kNoCellType, Flex0, 3, "DTCS(T)", "DTCS(T)"},
        {"{S(%Flex0[5]\t:DTCS)}DTCS", kNoCellType, Flex0, 5, std::nullopt, "DTCS"},
        {"{(%Flex0[0]:)}OFF", kNoCellType, Flex0, 0, "", "OFF"},
        {"{(%CL_Mch_Freq[@ch0])}999.999999", kNoCellType, CL_Mch_Freq, 7, std::nullopt,
         "999.999999"},
        {"{(%CT_Conv.)}", CT_Conv, kNoCategory, 0, std::nullopt, std::nullopt},
        {"{(%CT_Null.CL_Misc_QuarterPillar)}", CT_Null, CL_Misc_QuarterPillar, 0, std::nullopt,
         std::nullopt},
        {"{(%Flex0[2]:+DUP)}", kNoCellType, Flex0, 2, "+DUP", std::nullopt},
        {"{(%CL_Menu_File_New:Ctrl+N)}", kNoCellType, CL_Menu_File_New, 0, "Ctrl+N", std::nullopt},
        {"{(%CallSheet:[St_ColCut]GI_Sheet_MemoryCH,0,0)}", kNoCellType, CallSheet, 0,
         "[St_ColCut]GI_Sheet_MemoryCH,0,0", std::nullopt},
        {"{(%CL_Mch_Freq:12.5k)}", kNoCellType, CL_Mch_Freq, 0, "12.5k", std::nullopt},
        {"{(%CT_Func.)(%Flex0)}", CT_Func, Flex0, 0, std::nullopt, std::nullopt},
        {"{(%CT_Func.)(%.Flex0)}", kNoCellType, Flex0, 0, std::nullopt, std::nullopt},
        {"{(%CT_Conv)}", kNoCellType, CT_Conv, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const cmcCellObj cell = Parse(c.cell);
        EXPECT_EQ(cell.cellType, c.type) << c.cell;
        EXPECT_EQ(cell.category, c.category) << c.cell;
        EXPECT_EQ(cell.index, c.index) << c.cell;
        EXPECT_EQ(cell.param, c.param) << c.cell;
        EXPECT_EQ(cell.text, c.text) << c.cell;
    }
}

TEST_F(MarkupTest, FlagsApplyInOrderAndBangNegatesTheNextByte) {
    struct Case {
        const char* attributes;
        std::uint8_t rightLine;
        bool autoWidth;
        std::uint8_t hAlign;
        bool selectable;
    };
    // Flags apply left to right and "!" negates only the byte right after it: in "! W" it hits the
    // blank, so W still applies. An unclosed group, as in the last case, takes the rest of the
    // text, so its X is never applied.
    const Case cases[] = {
        {"X", kRightLineFull, false, kAlignLeft, false},
        {"X!X", kRightLineNone, false, kAlignLeft, false},
        {"Q!Q", kRightLineNone, false, kAlignLeft, false},
        {"Q", kRightLineLower, false, kAlignLeft, false},
        {">!<", kRightLineNone, false, kAlignLeft, false},
        {"W!W", kRightLineNone, false, kAlignLeft, false},
        {"! W", kRightLineNone, true, kAlignLeft, false},
        {"!(Color=clRed)W", kRightLineNone, true, kAlignLeft, false},
        {"!\\W^", kRightLineNone, false, kAlignCentre, false},
        {"($eWh)!S", kRightLineNone, true, kAlignLeft, false},
        {"S(`@#Ver 1.00 X", kRightLineNone, false, kAlignLeft, true},
    };
    for (const Case& c : cases) {
        cmcCellObj cell;
        cell.ResetFromModel();
        parser.ApplyAttributes(cell, c.attributes);
        EXPECT_EQ(cell.rightLine, c.rightLine) << c.attributes;
        EXPECT_EQ(cell.autoWidth, c.autoWidth) << c.attributes;
        EXPECT_EQ(cell.hAlign, c.hAlign) << c.attributes;
        EXPECT_EQ(cell.selectable, c.selectable) << c.attributes;
    }
}

TEST_F(MarkupTest, GroupsSetVariablesImagesFlagsAndColours) {
    vars[3] = 1;
    // Each ++ adds one (1 becomes 3). Flag0 is set and then cleared, Flag8 leaves the bits alone,
    // so only 0x80 from Flag7 remains; an unknown colour keeps clRed and an unknown group is
    // ignored.
    const cmcCellObj cell =
        Parse("{(@ch3++)(@ch3 ++)(@ch4 = 12)(ImageIndex=5)(Flag0=1)(Flag7=1)(Flag0=0)(Flag8=1)"
              "(Color=clRed)(Color=clNope)(Unknown)}");
    EXPECT_EQ(vars[3], 3);
    EXPECT_EQ(vars[4], 12);
    EXPECT_EQ(cell.imageIndex, 5);
    EXPECT_EQ(cell.userFlags, 0x80);
    EXPECT_EQ(cell.color, ColourConstant("clRed"));
}

TEST_F(MarkupTest, TextEscapes) {
    vars[1] = 5;
    vars[2] = 1234567;
    struct Case {
        const char* cell;
        std::optional<std::string> text;
    };
    // \n and \N give a newline and \_ a blank that survives trimming; \( ) prints an expression
    // over variables, and 1234567 prints as its first six digits. Other escaped bytes stand for
    // themselves, a lone final backslash stays, and text of blanks only gives no text at all.
    const Case cases[] = {
        {"Operating\\nFreq", "Operating\nFreq"},
        {"A\\NB", "A\nB"},
        {" \t\\_ ", " "},
        {"\\(@ch1)", "5"},
        {"CH\\( @ch1 + 2 )", "CH7"},
        {"\\(@ch2)", "123456"},
        {"a\\\\b\\x\\", "a\\bx\\"},
        {"\x83\x5cn", "\x83\x5cn"}, // trail byte 0x5C is not an escape
        {" \t ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.cell).text, c.text) << c.cell;
}

TEST_F(MarkupTest, SpacerCellHasOneBlankAndHalfTheBaseHeight) {
    // Half of the base's -17 is -8.5, kept as -8; the cell's own font takes the parser's face
    // while the base font stays at -17.
    const cmcCellObj cell = Parse("{H(Font=,,,%50,,,)}\\_");
    EXPECT_EQ(cell.text, " ");
    EXPECT_TRUE(cell.autoHeight);
    ASSERT_TRUE(cell.font);
    EXPECT_EQ(cell.font->height, -8);
    EXPECT_EQ(cell.font->face, kDefaultFaceName);
    ASSERT_TRUE(base.font);
    EXPECT_EQ(base.font->height, -17);
    EXPECT_EQ(base.font->color, ColourConstant("clWindowText"));
}

TEST_F(MarkupTest, EmptyPopupMenuMeansNoneOnBaseCellsAndTheModelsOnOthers) {
    ASSERT_NE(base.EffectivePopupMenu(false), nullptr);
    EXPECT_EQ(*base.EffectivePopupMenu(false), "GI_PMenu_Edit");

    cmcCellObj listBase;
    // Built without a base, {($Basic)($bMn)} has no popup menu at all, so an empty menu on a base
    // cell means none.
    parser.ParseCellText(listBase, "{($Basic)($bMn)}", nullptr, nullptr);
    EXPECT_EQ(listBase.EffectivePopupMenu(false), nullptr);
    EXPECT_EQ(listBase.color, ColourConstant("clMenu"));

    // (PopupMenu=) clears the cell's own menu, so the model's menu shows through, while the
    // column-cut menu is picked when true is passed.
    const cmcCellObj cell =
        Parse("{(PopupMenu=GI_PMenu_Help)(PopupMenu=)(ColCut_PopupMenu=GI_PMenu_UpDn)}");
    EXPECT_FALSE(cell.popupMenu);
    EXPECT_EQ(*cell.EffectivePopupMenu(false), "GI_PMenu_Edit");
    EXPECT_EQ(*cell.EffectivePopupMenu(true), "GI_PMenu_UpDn");
}

TEST_F(MarkupTest, ModelCopyAndCellCopyRules) {
    cmcCellObj model = Parse("{S(%Flex0[4]:p)(Font=,,clRed,,,,)(PopupMenu=GI_PMenu_Help)}T");
    cmcCellObj cell;
    // Parsed with a model, the cell takes its selectable flag, index and parameter but not its
    // text, font or popup menu; the font is reached through the model.
    parser.ParseCellText(cell, "", nullptr, &model);
    EXPECT_TRUE(cell.selectable);
    EXPECT_EQ(cell.index, 4);
    EXPECT_EQ(cell.param, "p");
    EXPECT_FALSE(cell.text); // the cell's own empty text part
    EXPECT_FALSE(cell.font);
    EXPECT_FALSE(cell.popupMenu);
    EXPECT_EQ(cell.EffectiveFont(), model.font.get());

    // Copying a cell gives it its own font object with equal contents, while the popup menu and
    // the text compare equal to the model's.
    const cmcCellObj copy(model);
    ASSERT_TRUE(copy.font);
    EXPECT_NE(copy.font.get(), model.font.get());
    EXPECT_EQ(*copy.font, *model.font);
    EXPECT_EQ(copy.popupMenu, model.popupMenu);
    EXPECT_EQ(copy.text, "T");
}

TEST_F(MarkupTest, DefinitionFaultsAreFatalWithTheirMessages) {
    struct Case {
        const char* cell;
        bool withVars;
        const char* message;
    };
    // Channel references fail when the number is out of range, missing or not a digit, when the
    // parse has no variables, or in a subtraction; an unclosed \( has its own message, and unknown
    // type or category names are quoted in theirs.
    const Case cases[] = {
        {"{(@ch12=0)}", true, "Ch No. Error"},
        {"{(@chX=0)}", true, "Ch No. Error"},
        {"{(@ch0=0)}", false, "Ch No. Error"},
        {"{(%Flex0[@ch])}", true, "Ch No. Error"},
        {"{(%Flex0[@ch0])}", false, "Ch No. Error"},
        {"\\(@ch10)", true, "Ch No. Error"},
        {"\\(@ch1-2)", true, "Ch No. Error"},
        {"CH\\(@ch0", true, "Illegal Ch No."},
        {"{(%CT_Bogus.Flex0)}", true, "Cannot use the specified category.\n'CT_Bogus'"},
        {"{(%NoSuchCategory[1])}", true, "Cannot use the specified cell.\n'NoSuchCategory'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FatalText(c.cell, c.withVars), c.message) << c.cell;
}

TEST(MarkupModels, SelfReferenceIsFatalAndMissingModelFollowsTheStore) {
    FatalCatcher fatal;
    // The Loop model refers to itself, while the Ok model only sets W.
    const TestOverlay overlay(
        {"", "#CellModel_Loop", "S($Loop)", "#", "#CellModel_Ok", "W", "#", "#End_Of_Ovl"});
    cmcGTex store;
    store.SetSource(&overlay.source);
    ProgramNames names;
    MarkupParser parser(store, names, "Face");
    cmcCellObj cell;
    parser.ParseCellText(cell, "{($Ok)}", nullptr, nullptr);
    EXPECT_TRUE(cell.autoWidth);
    try {
        parser.ParseCellText(cell, "{($Loop)}", nullptr, nullptr);
        FAIL();
    } catch (const FatalErrorThrown& e) {
        EXPECT_STREQ(e.what(), "Illegal cell model nesting.\n'Loop'");
    }
    // A model the store does not hold is fatal as well.
    EXPECT_THROW(parser.ParseCellText(cell, "{($Gone)}", nullptr, nullptr), FatalErrorThrown);
}

TEST(MarkupStyle, OptionsMatchByPrefixAndUnknownOnesAreIgnored) {
    cmcGTex store;
    ProgramNames names;
    MarkupParser parser(store, names, "Face");
    SheetStyle style;
    // Text before the first group is skipped. (NoPrintX) does not set noPrint, an empty
    // (TitleString=) keeps the earlier title, and an unknown colour keeps clRed. The last
    // FixedRows group is not closed before (ColorSelectLine), so that option is never applied and
    // fixedRows ends at 0.
    ReadStyle(style,
              "x(FixedCols=3)(FixedRows= 5)(MultiSelect=Line)(NoPrintX)(TitleString= Memory CH)"
              "(TitleString=)(TitleColor=clRed)(TitleColor=clNope)(TitleFont=,,clWhite,,,fsBold,)"
              "(PrintFontRatio=80)(ColCutMenu)(ColSizing)(FixedRows=abc(ColorSelectLine)",
              parser);
    EXPECT_EQ(style.fixedCols, 3);
    EXPECT_EQ(style.fixedRows, 0);
    EXPECT_EQ(style.multiSelect, kMultiSelectLine);
    EXPECT_FALSE(style.noPrint);
    EXPECT_EQ(style.titleString, " Memory CH");
    EXPECT_EQ(style.titleColor, ColourConstant("clRed"));
    ASSERT_TRUE(style.titleFont);
    EXPECT_EQ(style.titleFont->face, "Face");
    EXPECT_EQ(style.titleFont->style, kFsBold);
    EXPECT_EQ(style.printFontRatio, 80);
    EXPECT_TRUE(style.colCutMenu && style.colSizing);
    EXPECT_FALSE(style.colorSelectLine);

    SheetStyle plain;
    // Cell markup in braces is passed over, MultiSelect=Row selects nothing, and an unset title
    // colour defaults to clGrayText.
    ReadStyle(plain, "{($Basic)($bMn)}(NoPrint)(MultiSelect=Row)", parser);
    EXPECT_TRUE(plain.noPrint);
    EXPECT_EQ(plain.multiSelect, kMultiSelectNone);
    EXPECT_FALSE(plain.titleString);
    EXPECT_EQ(plain.titleColor, ColourConstant("clGrayText"));
}

TEST(MarkupBaseCell, FontSizeSuffix) {
    // A zero first value gives a percentage group from the second; a nonzero one gives an absolute
    // height; in the last case a further %90 group follows the absolute -20 after an empty text.
    EXPECT_EQ(BaseCellText("{($Basic)}", {0, 80, false, 90}), "{($Basic)}{(Font=,,,%80,,,)}");
    EXPECT_EQ(BaseCellText("{($Basic)}", {-20, 80, true, 100}), "{($Basic)}{(Font=,,,-20,,,)}");
    EXPECT_EQ(BaseCellText("", {-20, 80, true, 90}), "{(Font=,,,-20,,,)}{(Font=,,,%90,,,)}");
}

TEST(MarkupRows, RowListGrowsByHalf) {
    SheetRowList rows;
    std::vector<int> capacities;
    for (int i = 0; i < 8; ++i) {
        rows.Append(i, i % 2 == 0);
        capacities.push_back(rows.Capacity());
    }
    // Each growth adds half the capacity plus one: 1 to 2, 2 to 4, 4 to 7, 7 to 11.
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 7, 7, 7, 11}));
    EXPECT_EQ(rows.Count(), 8);
    EXPECT_EQ(rows[7].line, 7);
    EXPECT_FALSE(rows[7].lineSelect);
}

TEST(MarkupRows, FirstPassRowsLoopsAndSelection) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int columns;
        std::vector<int> rowLines;
        std::vector<bool> select;
    };
    const std::vector<bool> allOn;
    // An empty select list means the selection is not checked for that case.
    const Case cases[] = {
        {"loop of 3", {"a|b", ":(LoopFrom 3)", "c", ":(LoopTo)"}, 2, {0, 2, 2, 2}, allOn},
        {"count 0", {":(LoopFrom 0)", "c", ":(LoopTo)"}, 1, {1}, allOn},
        {"count 1", {":(LoopFrom 1)", "c", ":(LoopTo)"}, 1, {1}, allOn},
        {"no number", {":(LoopFrom )", "c", ":(LoopTo)"}, 1, {1}, allOn},
        {"two-line body",
         {":(LoopFrom 2)(SelectOFF)", "a", "b|c|d", ":(LoopTo)(SelectON)", "e"},
         3,
         {1, 2, 1, 2, 4},
         {false, false, true, true, true}},
        {"tab and empty lines", {"\t", "", "x||"}, 2, {0, 1, 2}, allOn},
        {"stops at #", {"a", "#", "b|c|d"}, 1, {0}, allOn},
    };
    // ReadRows returns the widest row's cell count. Each row keeps the index of its source line,
    // and a directive line makes no row. A loop repeats its body rows that many times, while a
    // count of 0 or 1 or none reads the body once. (SelectOFF) on the LoopFrom line covers the
    // first pass, and (SelectON) on the LoopTo line takes effect from the second pass on. A line
    // holding only "#" ends the table.
    for (const Case& c : cases) {
        SheetRowList rows;
        EXPECT_EQ(ReadRows(c.lines, rows, nullptr), c.columns) << c.name;
        std::vector<int> rowLines;
        std::vector<bool> select;
        for (int r = 0; r < rows.Count(); ++r) {
            rowLines.push_back(rows[r].line);
            select.push_back(rows[r].lineSelect);
        }
        EXPECT_EQ(rowLines, c.rowLines) << c.name;
        if (!c.select.empty()) {
            EXPECT_EQ(select, c.select) << c.name;
        }
    }
}

TEST(MarkupRows, DirectiveHookSeesEveryGroupAndMaySkipLines) {
    std::vector<std::string> seen;
    // The hook sees each group of a directive line, even after plain text, and passes the groups
    // it does not handle to BaseDirective.
    const DirectiveHook hook = [&](RowPassState& state, std::string_view group) {
        seen.emplace_back(group);
        if (group == "Skip2")
            state.skipCount = 2;
        else
            BaseDirective(state, group);
    };
    const std::vector<std::string> lines = {":(Own)x(Skip2)", "a|b|c", ":(Never)", "d"};
    SheetRowList rows;
    EXPECT_EQ(ReadRows(lines, rows, hook), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Own", "Skip2"}));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0].line, 3);
}

TEST(MarkupRows, EmptyTablesAreFatal) {
    FatalCatcher fatal;
    const std::vector<std::vector<std::string>> tables = {{},
                                                          {""},
                                                          {":(LoopFrom 2)", ":(LoopTo)"},
                                                          {"#", "a"},
                                                          {":(LoopFrom 99999)", "a", ":(LoopTo)"}};
    // Each table must throw the same message: no lines, a lone empty line, an empty loop body, "#"
    // first, and a loop of 99999 passes.
    for (const std::vector<std::string>& lines : tables) {
        SheetRowList rows;
        try {
            ReadRows(lines, rows, nullptr);
            ADD_FAILURE() << lines.size();
        } catch (const FatalErrorThrown& e) {
            EXPECT_STREQ(e.what(), "Illegal Cell assign");
        }
    }
}

TEST_F(MarkupTest, LoopOfOneHundredRowsCoversIndexesZeroTo99) {
    const std::vector<std::string> lines = {
        "|{($iChI)(@ch0=0)}Frequency",
        ":(LoopFrom 100)",
        "{($iChN)}Ch|{($eWh)(%CL_Mch_Freq[@ch0])}999.999999",
        ":(LoopTo)",
    };
    SheetRowList rows;
    // The header gives row 0 and the loop 100 more rows, 101 in all, with 2 columns.
    const int columns = ReadRows(lines, rows, nullptr);
    ASSERT_EQ(columns, 2);
    ASSERT_EQ(rows.Count(), 101);

    SheetCellTable table;
    table.Reset(columns, rows.Count(), 1, 1);
    FixedTextMetrics metrics;
    std::vector<int> rowsRead;
    int cellsRead = 0;
    CellPass pass{.parser = parser,
                  .base = base,
                  .vars = vars,
                  .metrics = &metrics,
                  .scale = 1,
                  .multiSelect = true};
    pass.onRowRead = [&](int row) { rowsRead.push_back(row); };
    pass.onCellRead = [&](int, int) { ++cellsRead; };
    // ReadCells reports every row and every cell as it reads it, and body row r binds channel
    // index r - 1, so @ch0 advances on each pass through the loop body.
    ReadCells(pass, lines, rows, table);

    EXPECT_EQ(rowsRead.size(), 101u);
    EXPECT_EQ(cellsRead, 2 * 101);
    EXPECT_FALSE(table.At(0, 0).text); // the margin cell
    for (int row = 1; row <= 100; ++row) {
        const cmcCellObj& cell = table.At(1, row);
        ASSERT_EQ(cell.category, CL_Mch_Freq) << row;
        ASSERT_EQ(cell.index, row - 1) << row;
        ASSERT_EQ(cell.model, &base);
        ASSERT_TRUE(table.LineSelectable(row));
    }
    ASSERT_TRUE(table.At(0, 100).font && table.At(0, 99).font);
    // Each repeated row's margin cell has a font object of its own.
    EXPECT_NE(table.At(0, 100).font.get(), table.At(0, 99).font.get());
    EXPECT_EQ(table.firstSelectableCol, 1);
    EXPECT_EQ(table.firstSelectableRow, 1);

    // Fixed-width measuring: 8 px per byte at -17 / 17 px per line, plus the
    // 8 and 2 pixel margins; the repeated rows keep the first body row's height.
    EXPECT_EQ(table.ColumnWidth(0), 2 * 8 + 8);
    EXPECT_EQ(table.ColumnWidth(1), 10 * 8 + 8);
    EXPECT_EQ(table.RowHeight(0), 17 + 2);
    EXPECT_EQ(table.RowHeight(100), 17 + 2);
}

TEST_F(MarkupTest, SecondPassLeavesCellsBeyondTheLineFreshAndScalesMargins) {
    const std::vector<std::string> lines = {"a|b|{W}ccc", "{W(Font=,,,%50,,,)}dd", "\t"};
    SheetRowList rows;
    const int columns = ReadRows(lines, rows, nullptr);
    SheetCellTable table;
    // 3 is the width and height every cell keeps until a flag measures it.
    table.Reset(columns, rows.Count(), 3, 3);
    FixedTextMetrics metrics;
    // Scale 2 doubles the margins, from 8 to 16 px across.
    ReadCells(
        CellPass{.parser = parser, .base = base, .vars = vars, .metrics = &metrics, .scale = 2},
        lines, rows, table);
    EXPECT_EQ(table.At(1, 1).model, nullptr);
    EXPECT_EQ(table.At(1, 1).category, kNoCategory);
    // The line of just a tab still gives a cell modelled on the base.
    EXPECT_EQ(table.At(0, 2).model, &base);
    EXPECT_EQ(table.ColumnWidth(2), 3 * 8 + 16);
    EXPECT_EQ(table.ColumnWidth(0), 2 * 4 + 16); // half-height font: 4 px per byte
    // No cell in column 1 carries W, so it keeps the reset width of 3.
    EXPECT_EQ(table.ColumnWidth(1), 3);
    EXPECT_EQ(table.RowHeight(0), 3); // W does not touch heights
    EXPECT_EQ(table.firstSelectableCol, -1);
    EXPECT_FALSE(table.LineSelectable(0)); // no MultiSelect
}

TEST_F(MarkupTest, BodyLinesOfMenusAndToolBars) {
    cmcCellObj menuBase;
    parser.ParseCellText(menuBase, "{($Basic)(%CT_PopupMenu.)}", nullptr, nullptr);
    cmcCellObj item;
    // A leading + gives a result of 1 with the item's text before the tabs and its markup after
    // them; the item takes the popup menu type from its model.
    EXPECT_EQ(
        parser.ParseBodyLine(item, " +&New\t\t\t\t\t{(%CL_Menu_File_New:Ctrl+N)}", menuBase, true),
        1);
    EXPECT_EQ(item.text, "&New");
    EXPECT_EQ(item.category, CL_Menu_File_New);
    EXPECT_EQ(item.cellType, CT_PopupMenu);
    EXPECT_EQ(item.param, "Ctrl+N");
    EXPECT_EQ(item.model, &menuBase);
    // When the last argument is true and the + is missing, the line gives no result.
    EXPECT_EQ(parser.ParseBodyLine(item, "  no plus", menuBase, true), std::nullopt);

    // With false, a line without + gives 0 and its groups are read as in any cell.
    EXPECT_EQ(parser.ParseBodyLine(item, "Open\t\t\t{(ImageIndex=1)(%CL_Menu_File_Open)(Flag2=1)}",
                                   menuBase, false),
              0);
    EXPECT_EQ(item.text, "Open");
    EXPECT_EQ(item.imageIndex, 1);
    EXPECT_EQ(item.userFlags, 0x04);
    // Menu lines are parsed with no variables, so a channel reference is fatal.
    EXPECT_THROW(parser.ParseBodyLine(item, "+x{(@ch0=1)}", menuBase, true), FatalErrorThrown);
}

TEST(MarkupEntries, ReadEntryLinesStopsAtTheEndMark) {
    const TestOverlay overlay(
        {"", "#K_Cells", "a|b", "", "c", "#", "#K_Empty", "#", "#K_Blank", "", "#", "#End_Of_Ovl"});
    cmcGTex store;
    store.SetSource(&overlay.source);
    // An entry's lines run from its "#K_" name to the next "#"; its blank lines are kept, so an
    // entry holding one blank line gives one empty string and an entry holding none gives nothing.
    EXPECT_EQ(ReadEntryLines(store, "K_Cells"), (std::vector<std::string>{"a|b", "", "c"}));
    EXPECT_TRUE(ReadEntryLines(store, "K_Empty").empty());
    EXPECT_EQ(ReadEntryLines(store, "K_Blank"), (std::vector<std::string>{""}));
}
