// The fixed name tables of the sheet mark-up: colour names, and the cell-type
// and cell-category names with their numbers, in both directions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Cell types, numbered 0-3; a cell without a type has kNoCellType.
enum CellType : int { CT_Null, CT_PopupMenu, CT_Conv, CT_Func };
// This count must match both the number of CellType enumerators and the number of entries in
// kCellTypeNames. CellTypeName checks its argument against it. The lookup table enters the names 0
// to count-1 with their index as the number. To add a fifth type, change the enum, this count and
// the name array together, or a name will map to the wrong number.
inline constexpr int kCellTypeCount = 4;
// The sentinel is one past the last valid type, 4, so it can never equal a real type number.
// CellTypeNumber returns it for an empty name. CellTypeName gives an empty text for it, because
// its range check stops at kCellTypeCount. CT_Null is type 0, a real type, and is distinct from
// this value.
inline constexpr int kNoCellType = kCellTypeCount;
// Each name is spelled exactly like its enumerator and sits at the index that equals its number.
// The runtime table is filled from this array, so the text "CT_Conv" maps to 2 only because it is
// the third entry. Reordering the array without reordering the enum would silently swap numbers in
// every sheet text.
inline constexpr std::array<std::string_view, kCellTypeCount> kCellTypeNames = {
    "CT_Null", "CT_PopupMenu", "CT_Conv", "CT_Func"};

// Cell categories in number order. The sheet texts name them, the field
// catalogue is numbered by them: never reorder, insert or remove a name.
#define RW_CELL_CATEGORIES(X)                                                                      \
    X(CL_Null)                                                                                     \
    X(Flex0)                                                                                       \
    X(FlexSpace)                                                                                   \
    X(FlexKeyOpt)                                                                                  \
    X(FlexMarking_Mode)                                                                            \
    X(CL_Menu_File_New)                                                                            \
    X(CL_Menu_File_Open)                                                                           \
    X(CL_Menu_File_Save)                                                                           \
    X(CL_Menu_File_SaveAs)                                                                         \
    X(CL_Menu_File_Import)                                                                         \
    X(CL_Menu_File_Export)                                                                         \
    X(CL_Menu_File_Print_Current)                                                                  \
    X(CL_Menu_File_Print_All)                                                                      \
    X(CL_Menu_File_Recent)                                                                         \
    X(CL_Menu_File_Exit)                                                                           \
    X(CL_Menu_Edit_Top)                                                                            \
    X(CL_Menu_View_FontSize)                                                                       \
    X(CL_Menu_View_Language)                                                                       \
    X(CL_Menu_View_ToolBar)                                                                        \
    X(CL_Menu_Port_Usb)                                                                            \
    X(CL_Menu_Com_Speed)                                                                           \
    X(CL_Menu_Clone_Read)                                                                          \
    X(CL_Menu_Clone_Write)                                                                         \
    X(CL_Menu_Clone_Info)                                                                          \
    X(CL_Menu_Clone_Adj)                                                                           \
    X(CL_Menu_CallSign_RptDialog)                                                                  \
    X(CL_Menu_CallSign_AutoCorrect)                                                                \
    X(CL_Help_About)                                                                               \
    X(CL_Help_Contents)                                                                            \
    X(CL_Menu_Debug_Compare)                                                                       \
    X(CL_Menu_Debug_CorrectComp)                                                                   \
    X(CL_Menu_Debug_CorrectComp_Model)                                                             \
    X(CL_Menu_Debug_CautionCorrectComp)                                                            \
    X(CL_Menu_Debug_CorrectSort)                                                                   \
    X(CL_Menu_Debug_CorrectOut)                                                                    \
    X(CL_Menu_Debug_CorrectIn)                                                                     \
    X(CL_Menu_Debug_CorrectGps)                                                                    \
    X(CL_Menu_Debug_Window)                                                                        \
    X(CL_Menu_Debug_EeWindow)                                                                      \
    X(CL_EeDebugWin_Adr)                                                                           \
    X(CL_EeDebugWin_0)                                                                             \
    X(CL_EeDebugWin_1)                                                                             \
    X(CL_EeDebugWin_2)                                                                             \
    X(CL_EeDebugWin_3)                                                                             \
    X(CL_EeDebugWin_4)                                                                             \
    X(CL_EeDebugWin_5)                                                                             \
    X(CL_EeDebugWin_6)                                                                             \
    X(CL_EeDebugWin_7)                                                                             \
    X(CL_EeDebugWin_8)                                                                             \
    X(CL_EeDebugWin_9)                                                                             \
    X(CL_EeDebugWin_A)                                                                             \
    X(CL_EeDebugWin_B)                                                                             \
    X(CL_EeDebugWin_C)                                                                             \
    X(CL_EeDebugWin_D)                                                                             \
    X(CL_EeDebugWin_E)                                                                             \
    X(CL_EeDebugWin_F)                                                                             \
    X(CallSheet)                                                                                   \
    X(CL_Check_MemoryCH0)                                                                          \
    X(CL_Check_MemoryCH1)                                                                          \
    X(CL_Check_MemoryCHS)                                                                          \
    X(CL_Check_MemoryCHC)                                                                          \
    X(CL_Check_F1DispCH)                                                                           \
    X(CL_Check_F2DispCH)                                                                           \
    X(CL_CloneInfo_Esn)                                                                            \
    X(CL_CloneInfo_Comment)                                                                        \
    X(CL_CloneInfo_Destination)                                                                    \
    X(CL_CloneInfo_Marine)                                                                         \
    X(CL_CloneInfo_FmNarrow)                                                                       \
    X(CL_CloneInfo_RxExpand)                                                                       \
    X(CL_CloneInfo_HighPower)                                                                      \
    X(CL_Debug_Info_Destination)                                                                   \
    X(CL_Debug_Info_Marine)                                                                        \
    X(CL_Debug_Info_FmNarrow)                                                                      \
    X(CL_Debug_Info_Expand)                                                                        \
    X(CL_Debug_Info_HighPower)                                                                     \
    X(CL_Debug_Language)                                                                           \
    X(CL_Debug_QCS_LOAD)                                                                           \
    X(CL_PMenu_NoItem)                                                                             \
    X(CL_PMenu_BankOff)                                                                            \
    X(CL_PMenu_Edit)                                                                               \
    X(CL_PMenu_Rpt_Set)                                                                            \
    X(CL_PMenu_Copy)                                                                               \
    X(CL_PMenu_Paste)                                                                              \
    X(CL_PMenu_CarryUp)                                                                            \
    X(CL_PMenu_CarryDown)                                                                          \
    X(CL_PMenu_Clear)                                                                              \
    X(CL_PMenu_Delete)                                                                             \
    X(CL_PMenu_Insert)                                                                             \
    X(CL_PMenu_NameDispAllOn)                                                                      \
    X(CL_PMenu_NameDispAllOff)                                                                     \
    X(CL_PMenu_Help)                                                                               \
    X(CL_FBits)                                                                                    \
    X(CL_Misc_ChNo_0Base)                                                                          \
    X(CL_Misc_ChNo_1Base)                                                                          \
    X(CL_Misc_BankNm)                                                                              \
    X(CL_Misc_ChInfo_No)                                                                           \
    X(CL_Misc_QuarterPillar)                                                                       \
    X(CL_Misc_QuarterPillarSpecial)                                                                \
    X(CL_Misc_ChNo_PLink)                                                                          \
    X(CL_Misc_ChNo_Edge)                                                                           \
    X(CL_Misc_GroupNm)                                                                             \
    X(CL_Mch_Freq)                                                                                 \
    X(CL_Mch_Freq_DbgRef)                                                                          \
    X(CL_Mch_Dup)                                                                                  \
    X(CL_Mch_Dup_Reverse)                                                                          \
    X(CL_Mch_Offset_Freq)                                                                          \
    X(CL_Mch_Offset_Freq_DbgRef)                                                                   \
    X(CL_Mch_Tx_Inhibit)                                                                           \
    X(CL_Mch_TS_Pitch)                                                                             \
    X(CL_Mch_RF_Power)                                                                             \
    X(CL_Mch_Decode)                                                                               \
    X(CL_Mch_TONE_Freq)                                                                            \
    X(CL_Mch_TSQL_Freq)                                                                            \
    X(CL_Mch_DTCS)                                                                                 \
    X(CL_Mch_DTCS_Polarity)                                                                        \
    X(CL_Mch_DTMF)                                                                                 \
    X(CL_Mch_Mode)                                                                                 \
    X(CL_Mch_NameDisplay)                                                                          \
    X(CL_Mch_Name)                                                                                 \
    X(CL_Mch_Scan_Skip)                                                                            \
    X(CL_Mch_Marine)                                                                               \
    X(CL_Mch_Bank_Group)                                                                           \
    X(CL_ChList_Atr)                                                                               \
    X(CL_Disp_VMC)                                                                                 \
    X(CL_Disp_ChNo)                                                                                \
    X(CL_Disp_Degug_ChNo_MR)                                                                       \
    X(CL_Disp_Degug_ChNo_Call)                                                                     \
    X(CL_Disp_Degug_ChNo_WX)                                                                       \
    X(CL_Bank_Name)                                                                                \
    X(CL_DTMF_ChNo)                                                                                \
    X(CL_DTMF_Memory_Code)                                                                         \
    X(CL_Common_DTMF_CH_NO)                                                                        \
    X(CL_Common_DTMF_SPEED)                                                                        \
    X(CL_Common_Dimmer)                                                                            \
    X(CL_Common_AutoDimmer)                                                                        \
    X(CL_Common_BacklightColor)                                                                    \
    X(CL_Common_LCDContrast)                                                                       \
    X(CL_Common_Beep)                                                                              \
    X(CL_Common_TOT)                                                                               \
    X(CL_Common_AutoPowerOFF)                                                                      \
    X(CL_Common_MICUp)                                                                             \
    X(CL_Common_MICDown)                                                                           \
    X(CL_Common_Scan_Edge)                                                                         \
    X(CL_Common_PauseTimer)                                                                        \
    X(CL_Common_ResumeTimer)                                                                       \
    X(CL_Common_BankLinkScan)                                                                      \
    X(CL_Common_BankLink_A_J)                                                                      \
    X(CL_Common_WXAlert)                                                                           \
    X(CL_Common_WXCH)                                                                              \
    X(CL_Common_MicGain)                                                                           \
    X(CL_Common_BusyLockout)                                                                       \
    X(CL_Common_AutoRepeater)                                                                      \
    X(CL_Common_SQLControl)                                                                        \
    X(CL_Common_SqlAttSel)                                                                         \
    X(CL_Common_MemoryDisp)                                                                        \
    X(CL_Common_Voltage)                                                                           \
    X(CL_Common_ToneBurst)                                                                         \
    X(CL_Common_SpSelect)                                                                          \
    X(CL_Common_PaVol)                                                                             \
    X(CL_Common_FoghornVol)                                                                        \
    X(CL_Common_FoghornFreq)                                                                       \
    X(CL_Common_MarinPrio)                                                                         \
    X(CL_Common_CloneComment)

// Cell categories, numbered 0-162; a cell without a category has kNoCategory.
enum CellCategory : int {
// Each listed name expands into an enumerator followed by a comma. The enumerators therefore take
// consecutive values from 0 in list order, for example CL_Null 0, Flex0 1 and FlexSpace 2. The
// trailing comma after the last name is allowed in an enum.
#define RW_CATEGORY_ENUMERATOR(name) name,
    // The list is expanded here and again for kCategoryNames, so an enumerator's value and its
    // name's array index always agree. The name at index n is the spelling of enumerator n.
    RW_CELL_CATEGORIES(RW_CATEGORY_ENUMERATOR)
#undef RW_CATEGORY_ENUMERATOR
};
// The count is written by hand rather than derived. The first static_assert below ties it to the
// last enumerator, so adding or removing a list entry without changing this number fails to
// compile. With 163 names, the valid numbers are 0 to 162.
inline constexpr int kCategoryCount = 163;
// The sentinel, 163, lies outside 0 to 162, so "no category" never clashes with a real one.
// CategoryNumber returns it for an empty name, and CategoryName gives an empty text for it.
// CL_Null is category 0, a real entry, not this value.
inline constexpr int kNoCategory = kCategoryCount;

// Stringizing each entry with # gives every name its enumerator's exact spelling; for example,
// X(CL_Null) becomes "CL_Null" at index 0. The array has exactly kCategoryCount slots, so a longer
// list fails to compile with too many initialisers. A shorter list is caught by the assertion
// below.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryNames = {
#define RW_CATEGORY_NAME(name) #name,
    RW_CELL_CATEGORIES(RW_CATEGORY_NAME)
#undef RW_CATEGORY_NAME
};

// The last enumerator, CL_Common_CloneComment, must be 162, so the list, the enum and
// kCategoryCount stay the same length. An entry added anywhere in the list without raising the
// count makes this fail at compile time.
static_assert(CL_Common_CloneComment + 1 == kCategoryCount);
// These checks pin the sixteen CL_EeDebugWin_0 to _F categories at 40 to 55 (55 - 40 + 1 = 16).
// Inserting or removing a name earlier in the list then breaks the build instead of silently
// renumbering them.
static_assert(CL_EeDebugWin_0 == 40 && CL_EeDebugWin_F == 55);
// In the same way, the six CL_Check categories, CL_Check_MemoryCH0 to CL_Check_F2DispCH, are
// pinned at 57 to 62. CallSheet, at 56, sits between the two pinned runs, so it is fixed by them
// as well.
static_assert(CL_Check_MemoryCH0 == 57 && CL_Check_F2DispCH == 62);

// Cell-type and category names share one table, so either lookup finds a name
// of the other kind too (a category lookup of "CT_Conv" gives 2).
// An empty name gives kNoCellType; an unknown name is fatal:
// "Cannot use the specified category.\n'<name>'".
int CellTypeNumber(std::string_view name);
// An empty name gives kNoCategory; an unknown name is fatal:
// "Cannot use the specified cell.\n'<name>'".
int CategoryNumber(std::string_view name);
// The number of a cell-type or category name, without failing.
std::optional<int> FindCellName(std::string_view name);

// The names of numbers 0-3 and 0-162; any other number gives an empty text.
std::string_view CellTypeName(int number);
// The result views the constexpr array, so it stays valid for the whole program and may be kept.
// Because the name table is shared, CategoryName(CategoryNumber("CT_Conv")) gives "FlexSpace", the
// category numbered 2, not "CT_Conv".
std::string_view CategoryName(int number);

// Colours in the 0x00BBGGRR encoding; system colours are 0xFF0000nn.
struct ColourName {
    // A view of a string literal in the table, so it never dangles. It is also the key entered
    // into the runtime colour hash.
    std::string_view name;
    // For ordinary colours the low byte is red: clRed is 0x0000FF and clBlue is 0xFF0000. For
    // system colours the top byte is 0xFF and the low byte is an index, 1 to 20 in this table. The
    // runtime lookup stores the value through int, and C++20 conversion is modular, so the bit
    // pattern returns unchanged.
    std::uint32_t value;
};
// 18 plain colours plus 20 system colours (0xFF000001 to 0xFF000014) give 38. Because the array
// size is fixed by this count, an extra entry fails to compile.
inline constexpr int kColourCount = 38;
// This table is the only source both for the runtime colour hash, filled on first lookup, and for
// the compile-time ColourConstant, so the two always agree. Some names share a value: clGray and
// clDkGray are both 0x808080, and clLtGray and clSilver are both 0xC0C0C0. Only name-to-value is
// indexed, so these duplicates do not disturb lookups.
inline constexpr std::array<ColourName, kColourCount> kColourTable = {{
    {"clAqua", 0xFFFF00},
    {"clBlack", 0x000000},
    {"clBlue", 0xFF0000},
    {"clDkGray", 0x808080},
    {"clFuchsia", 0xFF00FF},
    {"clGray", 0x808080},
    {"clGreen", 0x008000},
    {"clLime", 0x00FF00},
    {"clLtGray", 0xC0C0C0},
    {"clMaroon", 0x000080},
    {"clNavy", 0x800000},
    {"clOlive", 0x008080},
    {"clPurple", 0x800080},
    {"clRed", 0x0000FF},
    {"clSilver", 0xC0C0C0},
    {"clTeal", 0x808000},
    {"clWhite", 0xFFFFFF},
    {"clYellow", 0x00FFFF},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHightlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
}};

// A colour by name at compile time, e.g. ColourConstant("clWindow"); an
// unknown name does not compile.
consteval std::uint32_t ColourConstant(std::string_view name) {
    // A linear search over 38 entries costs nothing at run time, because a consteval function runs
    // only during compilation.
    for (const ColourName& colour : kColourTable) {
        // The comparison is exact and case-sensitive, and the first matching entry's value is
        // returned.
        if (colour.name == name)
            return colour.value;
    }
    // Reaching a throw inside a consteval call means the call is not a constant expression, so an
    // unknown name is a compile error, not a runtime exception. For example,
    // ColourConstant("clWindow") yields 0xFF000005, while ColourConstant("clPink") does not
    // compile.
    throw "unknown colour name";
}

// Sets colour to the named colour and returns true; an unknown name leaves
// colour unchanged and returns false.
bool LookUpColour(std::string_view name, std::uint32_t& colour);
