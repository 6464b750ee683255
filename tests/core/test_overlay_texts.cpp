// Checks the compiled-in overlays themselves: their fixed opening lines, that
// every key the program asks for is present exactly once (a missing or
// misspelt key would end the program at run time), and the shape of the
// help-topic overlay.
#include "text/OverlaySource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Copies count line pointers into strings so each overlay can be searched and compared with
// standard containers; count must not exceed the number of entries in lines.
std::vector<std::string> Lines(const OverlaySource& source) {
    return std::vector<std::string>(source.lines, source.lines + source.count);
}

// Number of key lines per key, up to and including the end mark.
std::map<std::string, int> KeyCounts(const std::vector<std::string>& lines) {
    // Counts are keyed by the text after the '#', so "#GI_Sys_Maker" counts under GI_Sys_Maker,
    // and a key written twice gets 2 and fails the once-only test.
    std::map<std::string, int> counts;
    for (const std::string& line : lines) {
        // A lone "#" closes an entry rather than naming a key, so it is skipped together with
        // value lines and blank lines.
        if (line.size() < 2 || line[0] != '#')
            continue;
        const std::string key = line.substr(1);
        ++counts[key];
        // Lines after the end mark are never counted, even repeated keys; the mark itself is
        // counted once.
        if (key == "End_Of_Ovl")
            break;
    }
    return counts;
}

// Value lines of an entry, up to the first line that begins with "#".
std::vector<std::string> Entry(const std::vector<std::string>& lines, const std::string& key) {
    // Stays empty when the key is absent or when its line is directly followed by another line
    // starting with '#'.
    std::vector<std::string> values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The whole line must match, so looking up GI_AppInd_TimerOff does not pick up
        // "#GI_AppInd_TimerOff2".
        if (lines[i] != "#" + key)
            continue;
        // rfind with position 0 is a starts-with test; values run to the next key line, a lone
        // "#", the end mark or the last line, and blank lines are kept so positional checks can
        // see them.
        for (std::size_t j = i + 1; j < lines.size() && lines[j].rfind('#', 0) != 0; ++j)
            values.push_back(lines[j]);
        // Only the first occurrence of a key is read; a duplicate is left to the count test.
        break;
    }
    return values;
}

// Every key the program looks up; the count test requires each exactly once in the English
// overlay, so a new lookup in the program needs its key added here.
const char* const kExpectedKeys[] = {
    // Program-wide texts and numbers.
    "GI_Sys_AppTitle", "GI_Sys_AppTitleRev", "GI_Sys_Dialog_FExport", "GI_Sys_Dialog_FOpen",
    "GI_Sys_HtmlHelp_Error", "GI_Sys_HtmlHelp_Popup_Height", "GI_Sys_HtmlHelp_Popup_Width",
    "GI_Sys_Maker", "GI_Sys_MyHelpFile", "GI_Sys_Printer_FontPoints", "GI_Sys_Printer_FrameFont",
    "GI_Sys_Printer_Margins", "GI_Sys_Printer_NoPrinter", "GI_Sys_Printer_PrintingDialog",
    "GI_Sys_TreeChangeDelay",
    // About box and Initial Setup.
    "GI_App_About_Button", "GI_App_About_Caption", "GI_App_InitialFile",
    "GI_App_InitialSetup_ComPort_Caption", "GI_App_InitialSetup_Form_Caption",
    "GI_App_InitialSetup_Memo_Caption", "GI_App_InitialSetup_Memo_Caption2",
    "GI_App_Opt_ComSel_Search",
    // Dialog captions, labels, buttons and titles.
    "GI_AppInd_Button_OkCancel", "GI_AppInd_Call_Sign_DR_Caption", "GI_AppInd_Call_Sign_DR_Label",
    "GI_AppInd_Call_Sign_DR_Rpt2", "GI_AppInd_Call_Sign_Detail",
    "GI_AppInd_Call_Sign_Setting_Buttons", "GI_AppInd_Call_Sign_Setting_Caption",
    "GI_AppInd_Call_Sign_Setting_Label", "GI_AppInd_Call_Sign_Setting_Rpt_Caption",
    "GI_AppInd_CharacterEditorCaption", "GI_AppInd_Clone_Write_Setting_Buttons",
    "GI_AppInd_Clone_Write_Setting_Caption", "GI_AppInd_Clone_Write_Setting_Caution",
    "GI_AppInd_CommonTitle", "GI_AppInd_Help_Window", "GI_AppInd_MchFuncTitle", "GI_AppInd_Model",
    "GI_AppInd_Opt_ComSel_Buttons", "GI_AppInd_Opt_ComSel_Caption", "GI_AppInd_Opt_ComSel_Notice",
    "GI_AppInd_Opt_ComSel_OutofRange", "GI_AppInd_Opt_ComSel_SizeOfButtons",
    "GI_AppInd_Preview_Caption", "GI_AppInd_Preview_Setting_Caption",
    "GI_AppInd_Print_All_Setting_Buttons", "GI_AppInd_Print_All_Setting_Caption",
    "GI_AppInd_TimerOff", "GI_AppInd_TimerOff2", "GI_AppInd_YourCallSign_List",
    // Application messages.
    "GI_AppMess_BankChErr_NoChSpace", "GI_AppMess_Callsign_Overflow", "GI_AppMess_ChErr_Overflow",
    "GI_AppMess_ChangeDest", "GI_AppMess_ChangeModel", "GI_AppMess_ChangeModel_QCF",
    "GI_AppMess_Conv_Clear", "GI_AppMess_Conv_Delete", "GI_AppMess_Conv_Init",
    "GI_AppMess_Conv_InitSheet", "GI_AppMess_Conv_Overflow", "GI_AppMess_Conv_Overflow_Paste",
    "GI_AppMess_Conv_Overwrite", "GI_AppMess_NameDisplay_All_OFF", "GI_AppMess_NameDisplay_All_ON",
    "GI_AppMess_S_Clear", "GI_AppMess_S_Copy", "GI_AppMess_S_Delete", "GI_AppMess_S_Insert",
    "GI_AppMess_S_Paste", "GI_AppMess_Tv_Ch_Type", "GI_AppMess_Tv_Preset",
    // File, clone and import messages.
    "GI_Mess_CloneErr_Check", "GI_Mess_CloneErr_Head", "GI_Mess_CloneWrite_Succeeded",
    "GI_Mess_ComSettingErr_Head", "GI_Mess_Confirm_CloneWrite", "GI_Mess_Confirm_ErrMark",
    "GI_Mess_Confirm_ImportFile", "GI_Mess_Confirm_ImportFile_All_Rpt",
    "GI_Mess_Confirm_ImportGpsFile", "GI_Mess_Confirm_WarnMark", "GI_Mess_Confirm_WriteAnother",
    "GI_Mess_Confirm_WriteFile", "GI_Mess_DataError", "GI_Mess_DataWarn",
    "GI_Mess_FileErr_Coverage", "GI_Mess_FileErr_Data", "GI_Mess_FileErr_EtcData",
    "GI_Mess_FileErr_Extra", "GI_Mess_FileErr_FileAccess", "GI_Mess_FileErr_FileOpen",
    "GI_Mess_FileErr_Format", "GI_Mess_FileErr_Headline", "GI_Mess_FileErr_MapRev",
    "GI_Mess_FileErr_Model", "GI_Mess_FileErr_Newer", "GI_Mess_FileErr_TooLarge", "GI_Mess_GotoAdj",
    "GI_Mess_ImportGps_Correct", "GI_Mess_ImportGps_Discard", "GI_Mess_ImportGps_NoChSpace",
    "GI_Mess_ImportGps_NoData", "GI_Mess_ImportGps_TitleErr", "GI_Mess_Import_Correct",
    "GI_Mess_Import_Discard", "GI_Mess_Import_NoChSpace", "GI_Mess_Import_NoData",
    "GI_Mess_Import_OpenErr", "GI_Mess_Import_TitleErr", "GI_Mess_Import_TooLarge",
    "GI_Mess_Language_Change",
    // Single keys.
    "GI_Form_Main_BasicCell", "GI_QCF_New_File_Name", "GI_CellWidthRegList",
    // Cell models.
    "CellModel_Basic", "CellModel_BasicDialog", "CellModel_BasicTree", "CellModel_InitialDialog",
    "CellModel_bMn", "CellModel_cbNE", "CellModel_cbNEo", "CellModel_ciDat", "CellModel_ciInd",
    "CellModel_eWh", "CellModel_i0", "CellModel_iCG", "CellModel_iCG2", "CellModel_iCR",
    "CellModel_iChG", "CellModel_iChI", "CellModel_iChN", "CellModel_iER", "CellModel_iQp",
    "CellModel_iQpS", "CellModel_iSp", "CellModel_iSpL", "CellModel_tipsM", "CellModel_tipsS"};

} // namespace

// The first 22 lines are pinned exactly, blank lines and the lone "#" after the model entry
// included, and the overlay must end with the end mark.
TEST(OverlayTexts, EnglishOverlayOpensWithTheFixedLines) {
    // The help-file entry carries two identical value lines and the model entry is closed by a
    // lone "#" instead of a blank line; both must stay as they are.
    const std::vector<std::string> expected = {"",
                                               "#GI_Sys_AppTitle",
                                               "RW-6810P-N",
                                               "#GI_Sys_AppTitleRev",
                                               "RW-6810P-N Rev.1.0",
                                               "",
                                               "#GI_Sys_Maker",
                                               "Orvo Inc.",
                                               "",
                                               "#GI_App_InitialFile",
                                               "RW6810PN.qcs",
                                               "",
                                               "#GI_Sys_MyHelpFile",
                                               "RW6810PN-help",
                                               "RW6810PN-help",
                                               "",
                                               "#GI_AppInd_Model",
                                               "TR-6810P-N",
                                               "#",
                                               "",
                                               "#GI_Sys_TreeChangeDelay",
                                               "200"};
    const std::vector<std::string> lines = Lines(kOverlayEnglish);
    // ASSERT rather than EXPECT, so the slice below never reads past the end of a short overlay.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    // KeyCounts stops at this mark, so any key placed after it would be reported as missing.
    EXPECT_EQ(lines.back(), "#End_Of_Ovl");
}

TEST(OverlayTexts, EveryKeyTheProgramAsksForIsPresentOnce) {
    const std::map<std::string, int> counts = KeyCounts(Lines(kOverlayEnglish));
    for (const char* key : kExpectedKeys) {
        const auto found = counts.find(key);
        // The message gives the count found, 0 for a missing key, so a misspelt key and a
        // duplicated one can be told apart.
        EXPECT_TRUE(found != counts.end() && found->second == 1)
            << key << " occurs " << (found == counts.end() ? 0 : found->second) << " times";
    }
}

// These entries are read by position; blank lines hold the empty positions, so removing or adding
// one shifts every later index.
TEST(OverlayTexts, NumberedEntriesKeepTheirLinePositions) {
    const std::vector<std::string> lines = Lines(kOverlayEnglish);

    const std::vector<std::string> commonTitle = Entry(lines, "GI_AppInd_CommonTitle");
    // Twelve positions: only 9 and 11 hold text, and the loop below checks that every other
    // position, 10 included, is blank.
    ASSERT_EQ(commonTitle.size(), 12u);
    EXPECT_EQ(commonTitle[9], " Func+[F-1]");
    EXPECT_EQ(commonTitle[11], " Func+[F-2]");
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
        EXPECT_EQ(commonTitle[i], "") << i;

    const std::vector<std::string> mchTitle = Entry(lines, "GI_AppInd_MchFuncTitle");
    // Eleven positions, with text at 1, 3, 8 and 10 and position 4 checked to be blank.
    ASSERT_EQ(mchTitle.size(), 11u);
    EXPECT_EQ(mchTitle[1], " Memory CH");
    EXPECT_EQ(mchTitle[3], " CALL CH");
    EXPECT_EQ(mchTitle[4], "");
    EXPECT_EQ(mchTitle[8], " Func+[F-1] Frequency");
    EXPECT_EQ(mchTitle[10], " Func+[F-2] Frequency");

    // One headline per clone result code 0 to 17; hint lines 0 to 6.
    const std::vector<std::string> head = Entry(lines, "GI_Mess_CloneErr_Head");
    ASSERT_EQ(head.size(), 18u);
    // The %d conversion must survive as written in this headline.
    EXPECT_EQ(head[2], "Cannot access COM %d.");
    EXPECT_EQ(head[14], "Connected transceiver is not compatible model.");
    const std::vector<std::string> hints = Entry(lines, "GI_Mess_CloneErr_Check");
    ASSERT_EQ(hints.size(), 7u);
    EXPECT_EQ(hints[6], "The transceiver cannot be programmed with the current setting.");

    // Both button entries are exactly two lines, OK first and Cancel second.
    for (const char* buttons : {"GI_AppInd_Button_OkCancel", "GI_AppInd_Opt_ComSel_Buttons"})
        EXPECT_EQ(Entry(lines, buttons), (std::vector<std::string>{"OK", "Cancel"})) << buttons;
    // Two value lines: a bare extension, then a filter list whose '|'-separated fields alternate
    // description and pattern.
    EXPECT_EQ(Entry(lines, "GI_Sys_Dialog_FOpen"),
              (std::vector<std::string>{"qcf", "Data files (*.qcf)|*.qcf|All files (*.*)|*.*"}));
}

TEST(OverlayTexts, HelpTopicOverlayMapsCategoriesToContexts) {
    const std::vector<std::string> lines = Lines(kOverlayHelpTopics);
    // The line count, the first key line and the closing lone "#" together pin the overlay's
    // overall shape.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front(), "#GI_AppItem_Topic_ID");
    EXPECT_EQ(lines.back(), "#");

    const std::vector<std::string> topics = Entry(lines, "GI_AppItem_Topic_ID");
    const std::vector<std::string> contexts = Entry(lines, "GI_AppItem_Context_ID");
    ASSERT_EQ(topics.size(), 49u);
    // Context names are distinct (IDH1001 to IDH1048, checked below), so 49 categories over 48
    // contexts means at least two categories share one.
    ASSERT_EQ(contexts.size(), 48u);
    for (const std::string& line : topics) {
        // Exactly one tab separates category from topic; ASSERT because the substr below depends
        // on find('\t') succeeding.
        ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
        EXPECT_EQ(line.rfind("CL_", 0), 0u) << line;
    }
    for (std::size_t i = 0; i < contexts.size(); ++i)
        EXPECT_EQ(contexts[i], "IDH" + std::to_string(1001 + i) + "\t" + std::to_string(1 + i));

    // Every topic named by a category has a context number.
    for (const std::string& line : topics) {
        // Takes the text after the tab, for example "IDH1001" from the first category line.
        const std::string topic = line.substr(line.find('\t') + 1);
        const bool known = std::any_of(contexts.begin(), contexts.end(), [&](const std::string& c) {
            // Adding the tab before the prefix test makes the match exact, so a topic "IDH100"
            // would not be taken as known through "IDH1001\t1".
            return c.rfind(topic + "\t", 0) == 0;
        });
        EXPECT_TRUE(known) << line;
    }
    EXPECT_EQ(topics.front(), "CL_Mch_Freq\tIDH1001");
}
