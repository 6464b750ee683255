// The field catalogue's dispatcher and channel fields on the built-in default
// images: new channels, frequency entry, choices, marks, colours, row labels
// and a property run that every field writes only its own bytes.
#include "FatalCatcher.h"
#include "FolderPlatform.h"

#include "RecordingCanvas.h"
#include "StandaloneCatalogueHost.h"
#include "app/AppObjects.h"
#include "radio/catalogue/CatalogueColours.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Destination passed to every host in these tests.
constexpr int kUsaA = 0;
// A 0-based row index, so its 1-based channel-number label reads "151".
constexpr int kNewChannel = 150; // empty on every default image

// A cell of the given category and row; the type defaults to CT_Conv, the type of memory-channel
// cells.
cmcCellObj Cell(int category, int index, int type = CT_Conv) {
    cmcCellObj cell;
    cell.category = category;
    cell.index = index;
    cell.cellType = type;
    return cell;
}

class Catalogue : public ::testing::Test {
protected:
    // Runs once for the whole suite: the application objects use the temporary folder as their
    // platform folder, with a 1920x1080 screen.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        objects = new AppObjectsScope({"rw6810pn"}, FolderPlatform(*dir, ScreenSize{1920, 1080}));
    }
    // Deleted in the reverse order of creation.
    static void TearDownTestSuite() {
        delete objects;
        delete dir;
    }

    // A fresh host also starts from a fresh working image, so tests that change the flags store
    // their channel again afterwards.
    void UseHost(int destination, DestinationFlags flags) {
        host = std::make_unique<StandaloneCatalogueHost>(destination, flags);
    }

    // A request as the sheet sends it; text makes it a text entry.
    cmcCellCapsule Send(cmcCellObj& cell, int command, std::optional<std::string> text = {},
                        std::string argumentText = {}) {
        // Both grid pointers point at the fixture, and repaintMatching routes the dispatcher's
        // repaint calls to Repainted on it.
        cmcCellCapsule request;
        request.grid = request.grid2 = this;
        request.cell = &cell;
        request.command = command;
        request.argumentText = std::move(argumentText);
        request.repaintMatching = {&Catalogue::Repainted, this};
        // A text entry clears the command and carries the typed text in inputText instead.
        if (text) {
            request.mode = kModeTextEntered;
            request.command = 0;
            request.inputText = *text;
        }
        // The dispatcher's answer is kept in answer, and the request is returned so tests can read
        // outputText, the jump fields and the flags set on it.
        answer = CatalogueDispatch(*host, request, 1);
        return request;
    }

    // The item chosen in the cell's selection list.
    cmcCellCapsule Choose(cmcCellObj& cell, int value) {
        // The chosen value travels as the index of a Flex0 item cell, which is reached through a
        // list capsule set as the request's parent, with Enter in list-choice mode.
        cmcCellObj item = Cell(Flex0, value, kNoCellType);
        cmcCellCapsule list;
        list.cell = &item;
        cmcCellCapsule request;
        request.grid = request.grid2 = this;
        request.cell = &cell;
        request.command = kCmdEnter;
        request.mode = kModeListChoice;
        request.parent = &list;
        request.repaintMatching = {&Catalogue::Repainted, this};
        answer = CatalogueDispatch(*host, request, 1);
        return request;
    }

    std::string Draw(cmcCellObj& cell, RecordingCanvas* canvas = nullptr,
                     std::uint8_t* marks = nullptr) {
        // The cell rect runs from (0,0) to (59,19); the pillar test's expected fill is measured in
        // it.
        cmcCellCapsule request;
        request.grid = request.grid2 = this;
        request.cell = &cell;
        request.canvas = canvas;
        request.rect = {0, 0, 59, 19};
        CatalogueDispatch(*host, request, 0);
        if (canvas)
            canvas->Record();
        if (marks)
            *marks = request.flags & (kCapsuleWarning | kCapsuleError);
        return request.outputText;
    }

    datCh Channel(int index, int kind = kKindMemory) {
        return ChannelCodec::Decode(host->WorkingImage(), kind, index);
    }

    void Store(const datCh& channel) { ChannelCodec::Encode(channel, host->WorkingImage()); }

    // Collects the changed-bits of each repaint, so tests can check repaints.back().
    static void Repainted(void* target, const cmcCellCapsule&, int bits) {
        static_cast<Catalogue*>(target)->repaints.push_back(bits);
    }

    static QTemporaryDir* dir;
    static AppObjectsScope* objects;
    // Each test starts on destination kUsaA with all flags clear.
    std::unique_ptr<StandaloneCatalogueHost> host =
        std::make_unique<StandaloneCatalogueHost>(kUsaA, DestinationFlags{});
    std::vector<int> repaints;
    int answer = 0;
};

QTemporaryDir* Catalogue::dir = nullptr;
AppObjectsScope* Catalogue::objects = nullptr;

TEST_F(Catalogue, TypingIntoAnEmptyChannelStartsAtItsFrequency) {
    ASSERT_FALSE(Channel(kNewChannel).inUse);
    const cmcEeprom before = host->WorkingImage();
    cmcCellObj name = Cell(CL_Mch_Name, kNewChannel);
    // Typing into an empty channel's name asks for a jump to that row's frequency cell with the
    // key repeated, and it changes no byte.
    const cmcCellCapsule request = Send(name, '1');
    EXPECT_EQ(request.jump, 1);
    EXPECT_EQ(request.jumpCategory, CL_Mch_Freq);
    EXPECT_EQ(request.jumpIndex, kNewChannel);
    EXPECT_EQ(request.jumpType, CT_Conv);
    EXPECT_EQ(request.repeatCommand, '1');
    EXPECT_EQ(request.outputText, "");
    EXPECT_TRUE(host->WorkingImage().Equals(before));

    // Repeated on the frequency cell, the key opens the editor with it typed.
    cmcCellObj freq = Cell(CL_Mch_Freq, kNewChannel);
    const cmcCellCapsule repeated = Send(freq, '1');
    EXPECT_EQ(answer, kDispatchOpenEditor);
    EXPECT_EQ(repeated.outputText, "1");
    EXPECT_EQ(repeated.jump, 0);
    EXPECT_EQ(Draw(name), "");
}

// The expected channel is the VFO record of the default image, given this memory row's identity,
// with bank 10 and no skip.
TEST_F(Catalogue, AFrequencyIntoAnEmptyChannelTakesTheVfoDefaults) {
    cmcCellObj freq = Cell(CL_Mch_Freq, kNewChannel);
    const cmcCellCapsule request = Send(freq, 0, "146.52");
    EXPECT_EQ(request.outputText, "146.520000");
    datCh expected = ChannelCodec::Decode(host->DefaultImage(), kKindVfo, 0);
    expected.kind = kKindMemory;
    expected.index = kNewChannel;
    expected.image = &host->WorkingImage();
    expected.rxHz = 146520000;
    expected.inUse = true;
    expected.bank = 10;
    expected.skip = 0;
    datCh stored = Channel(kNewChannel);
    // The unit flags are copied from the expected channel, so the comparison leaves them out.
    stored.rxUnit6k25 = expected.rxUnit6k25; // chosen by the unit rule
    stored.offsetUnit6k25 = expected.offsetUnit6k25;
    EXPECT_EQ(stored, expected);
    ASSERT_FALSE(repaints.empty());
    EXPECT_EQ(repaints.back(), 1 | kChangedChannel);
    EXPECT_GE(host->handledRequests, 1);
}

// The cases run in order on the same channel: 146.0130 expects 146.0125 and 146.0110 expects
// 146.0100, 130 is raised to 136 and 190.5 lowered to 174, and "abc" leaves the 174 of the case
// before it.
TEST_F(Catalogue, FrequencyEntrySnapsAndClamps) {
    cmcCellObj freq = Cell(CL_Mch_Freq, 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"146.0130", "146.012500"}, {"146.0110", "146.010000"}, {"130", "136.000000"},
        {"190.5", "174.000000"},    {"abc", "174.000000"}, // no digits: unchanged
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(Send(freq, 0, typed).outputText, shown) << typed;
        EXPECT_EQ(Draw(freq), shown) << typed;
    }
    cmcCellObj offset = Cell(CL_Mch_Offset_Freq, 0);
    // Offsets are shown right-aligned ten characters wide; 25 is limited to 20.
    EXPECT_EQ(Send(offset, 0, "0.6").outputText, "  0.600000");
    EXPECT_EQ(Send(offset, 0, "25").outputText, " 20.000000");
}

TEST_F(Catalogue, PowerFollowsTheVariant) {
    datCh ch = Channel(0);
    ch.power = 3;
    Store(ch);
    cmcCellObj power = Cell(CL_Mch_RF_Power, 0);
    EXPECT_EQ(Draw(power), "Mid");
    // Setting the fourth flag changes the label of power 3; the channel is stored again because
    // the new host has a fresh image.
    UseHost(kUsaA, DestinationFlags{0, 0, 0, 1});
    Store(ch);
    EXPECT_EQ(Draw(power), "Mid-H");
    // On the low-power variant stepping from "Mid" never stores 3.
    UseHost(kUsaA, DestinationFlags{});
    Store(ch);
    // Stepping power with the space key on the default variant must not land on value 3.
    Send(power, ' ');
    EXPECT_NE(Channel(0).power, 3);
}

TEST_F(Catalogue, EmptyChannelsShowEmptyTexts) {
    // Every memory-channel category up to the bank group shows nothing on an empty channel, while
    // the row label still shows its number.
    for (int category = CL_Mch_Freq; category <= CL_Mch_Bank_Group; ++category) {
        cmcCellObj cell = Cell(category, kNewChannel);
        EXPECT_EQ(Draw(cell), "") << CategoryName(category);
    }
    cmcCellObj number = Cell(CL_Misc_ChNo_1Base, kNewChannel);
    EXPECT_EQ(Draw(number), "151");
}

TEST_F(Catalogue, MarineChannelsAlwaysDisplayTheirNames) {
    // Marine row 16 is in use on the default image; its name display reads ON, and neither
    // choosing nor stepping changes the image.
    const int marine = MemoryMap::kMarineFirst + 16;
    ASSERT_TRUE(Channel(marine).inUse);
    cmcCellObj display = Cell(CL_Mch_NameDisplay, marine);
    EXPECT_EQ(Draw(display), "ON");
    const cmcEeprom before = host->WorkingImage();
    EXPECT_EQ(Choose(display, 0).outputText, "ON");
    Send(display, ' ');
    EXPECT_EQ(Draw(display), "ON");
    EXPECT_TRUE(host->WorkingImage().Equals(before));
}

TEST_F(Catalogue, NamesWithoutActionsAndTheNoneCategory) {
    // The empty name and kNoCategory map to each other; categories without an action draw fixed
    // text, or none at all.
    EXPECT_EQ(CategoryName(kNoCategory), "");
    EXPECT_EQ(CategoryNumber(""), kNoCategory);
    const std::vector<std::pair<int, std::string>> cases = {
        {kNoCategory, ""}, {CL_Null, ""}, {CL_Misc_GroupNm, "100 *Yet*"}};
    for (const auto& [category, text] : cases) {
        cmcCellObj cell = Cell(category, 0, kNoCellType);
        EXPECT_EQ(Draw(cell), text) << category;
    }
}

TEST_F(Catalogue, MarksOfFrequencyAndMode) {
    struct Case {
        std::uint32_t rxHz;
        int mode;
        DestinationFlags flags;
        std::string freqText;
        std::uint8_t freqMarks;
        std::uint8_t modeMarks;
    };
    // 135 MHz draws no text and both marks; 150 MHz is a warning unless the third flag is set, and
    // mode 1 is a warning unless the second flag is set.
    const std::vector<Case> cases = {
        {146000000, 0, {}, "146.000000", 0, 0},
        {135000000, 0, {}, "", kCapsuleError | kCapsuleWarning, 0},
        {150000000, 0, {}, "150.000000", kCapsuleWarning, 0}, // outside the band plan
        {150000000, 0, {0, 0, 1, 0}, "150.000000", 0, 0},     // receive expand
        {146000000, 1, {}, "146.000000", 0, kCapsuleWarning}, // FM-N not allowed
        {146000000, 1, {0, 1, 0, 0}, "146.000000", 0, 0},
    };
    for (const Case& c : cases) {
        // The host is replaced for each case so that its flags apply, which is why the channel is
        // stored after it.
        UseHost(kUsaA, c.flags);
        datCh ch = Channel(0);
        ch.rxHz = c.rxHz;
        ch.mode = c.mode;
        Store(ch);
        cmcCellObj freq = Cell(CL_Mch_Freq, 0);
        cmcCellObj mode = Cell(CL_Mch_Mode, 0);
        std::uint8_t marks = 0;
        EXPECT_EQ(Draw(freq, nullptr, &marks), c.freqText) << c.rxHz;
        EXPECT_EQ(marks, c.freqMarks) << c.rxHz;
        Draw(mode, nullptr, &marks);
        EXPECT_EQ(marks, c.modeMarks) << c.rxHz << " mode " << c.mode;
    }
}

TEST_F(Catalogue, TheNarrowItemOfAModeListIsMarked) {
    cmcCellObj opener = Cell(CL_Mch_Mode, 0);
    cmcCellCapsule parent;
    parent.cell = &opener;
    for (const bool narrow : {false, true}) {
        // The second flag is the narrow flag: without it the FM-N item carries a warning with the
        // mark after the text, and with it the item has no warning and the mark position is
        // kMarkAuto.
        UseHost(kUsaA, DestinationFlags{0, narrow ? std::uint8_t(1) : std::uint8_t(0), 0, 0});
        cmcCellObj item = Cell(FlexMarking_Mode, 1, kNoCellType);
        item.text = "FM-N";
        cmcCellCapsule request;
        request.cell = &item;
        request.parent = &parent;
        CatalogueDispatch(*host, request, 0);
        EXPECT_EQ(request.outputText, "FM-N");
        EXPECT_EQ((request.flags & kCapsuleWarning) != 0, !narrow);
        EXPECT_EQ(request.markPosition, narrow ? kMarkAuto : kMarkAfterText);
    }
}

TEST_F(Catalogue, ChoiceFieldsStepOpenTheirListAndTakeTheChoice) {
    cmcCellObj duplex = Cell(CL_Mch_Dup, 0);
    datCh ch = Channel(0);
    ch.duplex = 2;
    Store(ch);
    // From value 2, space wraps to OFF, and 8 steps back to +DUP, value 2 again, which the list
    // then opens at.
    EXPECT_EQ(Send(duplex, ' ').outputText, "OFF"); // wraps
    EXPECT_EQ(Send(duplex, 8).outputText, "+DUP");
    Send(duplex, kCmdEnter);
    EXPECT_EQ(answer, kDispatchClearSelection);
    ASSERT_TRUE(host->openedList);
    EXPECT_EQ(host->openedList->listKey, "GI_Sheet_Sel_Mch_Dup");
    EXPECT_EQ(host->openedList->value, 2);
    EXPECT_EQ(Choose(duplex, 1).outputText, "-DUP");
    EXPECT_EQ(Channel(0).duplex, 1);

    // Tone and DTCS cells take the nearest typed number.
    cmcCellObj tone = Cell(CL_Mch_TONE_Freq, 0);
    // Typing a digit on a tone cell opens the editor; typed tones take the nearest entry, 300
    // becomes the highest (254.1), and "x" leaves the previous value.
    Send(tone, '8');
    EXPECT_EQ(answer, kDispatchOpenEditor);
    const std::vector<std::pair<std::string, std::string>> typed = {
        {"88", "88.5"}, {"100", "100.0"}, {"300", "254.1"}, {"x", "254.1"}};
    for (const auto& [text, shown] : typed)
        EXPECT_EQ(Send(tone, 0, text).outputText, shown) << text;
    cmcCellObj dtcs = Cell(CL_Mch_DTCS, 0);
    // 24 lies between 023 and 025 at equal distance, so the first of them in the list wins.
    EXPECT_EQ(Send(dtcs, 0, "24").outputText, "023"); // equal distance: first in the list
    EXPECT_EQ(Send(dtcs, 0, "750").outputText, "754");
}

TEST_F(Catalogue, NamesFollowTheCharacterRule) {
    cmcCellObj name = Cell(CL_Mch_Name, 0);
    Send(name, kCmdEnter);
    EXPECT_EQ(answer, kDispatchOpenEditor);
    // Names are upper-cased, '_' becomes a space, the name is padded to six characters when
    // stored, and cut at six when too long.
    EXPECT_EQ(Send(name, 0, "ab_c").outputText, "AB C");
    EXPECT_EQ(Channel(0).name, "AB C  ");
    EXPECT_EQ(Send(name, 0, "toolongname").outputText, "TOOLON");
}

TEST_F(Catalogue, DimmedReadOnlyAndPillarDrawing) {
    // With duplex 0 the reverse and offset cells are dimmed; with tone mode 1 the tone cell is
    // normal while TSQL and DTCS are dimmed; DbgRef cells are read-only.
    datCh ch = Channel(0);
    ch.duplex = 0;
    ch.toneMode = 1;
    Store(ch);
    const std::vector<std::pair<int, std::optional<CellColor>>> cases = {
        {CL_Mch_Dup_Reverse, kDimmedTextColour},
        {CL_Mch_Offset_Freq, kDimmedTextColour},
        {CL_Mch_TONE_Freq, std::nullopt},
        {CL_Mch_TSQL_Freq, kDimmedTextColour},
        {CL_Mch_DTCS, kDimmedTextColour},
        {CL_Mch_Freq_DbgRef, kReadOnlyTextColour},
        {CL_Mch_Dup, std::nullopt}};
    for (const auto& [category, colour] : cases) {
        RecordingCanvas canvas;
        cmcCellObj cell = Cell(category, 0);
        Draw(cell, &canvas);
        EXPECT_EQ(canvas.textColour, colour) << CategoryName(category);
    }
    RecordingCanvas canvas;
    // Pillar row 3 fills only the band from y 14 to 19 and draws no text.
    cmcCellObj pillar = Cell(CL_Misc_QuarterPillar, 3);
    EXPECT_EQ(Draw(pillar, &canvas), "");
    ASSERT_EQ(canvas.filled.size(), 1u);
    EXPECT_EQ(canvas.filled[0], (CellRect{0, 14, 59, 19}));
}

TEST_F(Catalogue, RowLabels) {
    // Row labels: 0-based and 1-based numbers, bank letters, edge pairs such as 200 to "1A" and
    // 205 to "3B", and DTMF row 15 as "dF".
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {CL_Misc_ChNo_0Base, 7, "7"},   {CL_Misc_ChNo_1Base, 7, "8"},   {CL_Misc_BankNm, 2, "C"},
        {CL_Misc_ChNo_Edge, 200, "1A"}, {CL_Misc_ChNo_Edge, 205, "3B"}, {CL_DTMF_ChNo, 15, "dF"}};
    for (const auto& [category, index, text] : cases) {
        cmcCellObj cell = Cell(category, index);
        EXPECT_EQ(Draw(cell), text) << CategoryName(category);
    }
}

TEST_F(Catalogue, TheDataTextChoosesTheSettingsCopy) {
    // A data text led by 8 or 9 picks one copy and 10 or 11 another, even after a leading
    // non-digit ("x11"); empty text, 12 and 1 all fall back to the first copy.
    const std::vector<std::tuple<std::string, std::int32_t, std::int32_t>> cases = {
        {"", 0x1660, 0x1520},     {"8,0", 0x1740, 0x1700}, {"9", 0x1740, 0x1700},
        {"10,1", 0x17C0, 0x1780}, {"x11", 0x17C0, 0x1780}, {"12,1", 0x1660, 0x1520},
        {"1,8", 0x1660, 0x1520}};
    for (const auto& [text, settings, state] : cases) {
        const SettingsCopy copy = ChooseSettingsCopy(text);
        EXPECT_EQ(copy.settings, settings) << text;
        EXPECT_EQ(copy.state, state) << text;
    }
}

TEST_F(Catalogue, MarineAttributesGoToAllThreeCopies) {
    const int row = MemoryMap::kMarineFirst + 5;
    cmcCellObj atr = Cell(CL_ChList_Atr, row);
    // Choice 3 is expected to write 5 into bytes 38 and 39 of each settings copy, and the repaint
    // carries kChangedAllCopies.
    Choose(atr, 3);
    for (const std::int32_t copy : CommonSettingsLayout::kCopies) {
        EXPECT_EQ(host->WorkingImage().GetByte(copy + 38), 5);
        EXPECT_EQ(host->WorkingImage().GetByte(copy + 39), 5);
    }
    EXPECT_EQ(Draw(atr), "PC");
    EXPECT_EQ(repaints.back() & kChangedAllCopies, kChangedAllCopies);
}

TEST_F(Catalogue, AnUnknownCellTypeIsFatal) {
    // FatalCatcher turns the fatal error into a FatalErrorThrown exception; cell type 5 is not one
    // the dispatcher accepts.
    FatalCatcher catcher;
    cmcCellObj cell = Cell(CL_Mch_Freq, 0, 5);
    EXPECT_THROW(Draw(cell), FatalErrorThrown);
}

// Members a field may change (besides the unit bits, which follow the
// frequencies); a new channel's frequency may change every member.
using MemberClear = std::function<void(datCh&)>;
// Maps each channel field to a function that clears the channel members that field may change; an
// empty function means the field may change none.
const std::map<int, MemberClear>& FieldMembers() {
    static const std::map<int, MemberClear> members = {
        {CL_Mch_Freq, [](datCh& c) { c.rxHz = 0, c.inUse = false; }},
        {CL_Mch_Freq_DbgRef, [](datCh&) {}},
        {CL_Mch_Dup, [](datCh& c) { c.duplex = 0; }},
        {CL_Mch_Dup_Reverse, [](datCh& c) { c.reverse = 0; }},
        {CL_Mch_Offset_Freq, [](datCh& c) { c.offsetHz = 0; }},
        {CL_Mch_Offset_Freq_DbgRef, [](datCh&) {}},
        {CL_Mch_Tx_Inhibit, [](datCh& c) { c.txInhibit = 0; }},
        {CL_Mch_TS_Pitch, [](datCh& c) { c.tuningStep = 0; }},
        {CL_Mch_RF_Power, [](datCh& c) { c.power = 0; }},
        {CL_Mch_Decode, [](datCh& c) { c.toneMode = 0; }},
        {CL_Mch_TONE_Freq, [](datCh& c) { c.toneIndex = 0; }},
        {CL_Mch_TSQL_Freq, [](datCh& c) { c.tsqlIndex = 0; }},
        {CL_Mch_DTCS, [](datCh& c) { c.dtcsIndex = 0; }},
        {CL_Mch_DTCS_Polarity, [](datCh& c) { c.dtcsPolarity = 0; }},
        {CL_Mch_DTMF, [](datCh& c) { c.dtmf = 0; }},
        {CL_Mch_Mode, [](datCh& c) { c.mode = 0; }},
        {CL_Mch_NameDisplay, [](datCh& c) { c.nameDisplay = false; }},
        {CL_Mch_Name, [](datCh& c) { c.name.clear(); }},
        {CL_Mch_Scan_Skip, [](datCh& c) { c.skip = 0; }},
        {CL_Mch_Marine, [](datCh& c) { c.marine = false; }},
        {CL_Mch_Bank_Group, [](datCh& c) { c.bank = 0; }},
        {CL_ChList_Atr, [](datCh&) {}},
    };
    return members;
}

// The bytes a request on the row may write.
std::set<std::int32_t> RowBytes(int category, int kind, int index) {
    // The ChList attribute field may write only the two marine bytes in each settings copy.
    std::set<std::int32_t> bytes;
    if (category == CL_ChList_Atr) {
        for (const std::int32_t copy : CommonSettingsLayout::kCopies) {
            bytes.insert(copy + CommonSettingsLayout::kMarinePriorityChannel);
            bytes.insert(copy + CommonSettingsLayout::kMarineCallChannel);
        }
        return bytes;
    }
    // A category without a field entry, such as a row label, may write no byte at all.
    if (!FieldMembers().count(category))
        return bytes;
    // A preset row may write only its state record; a memory row may write its record, plus its
    // flag byte and name-display byte where the memory map has them.
    if (kind == kKindPreset) {
        for (int i = 0; i < MemoryMap::kStateRecordSize; ++i)
            bytes.insert(MemoryMap::PresetAddress(index) + i);
        return bytes;
    }
    for (int i = 0; i < MemoryMap::kRecordSize; ++i)
        bytes.insert(MemoryMap::RecordAddress(index) + i);
    if (MemoryMap::HasFlagByte(index))
        bytes.insert(MemoryMap::FlagByteAddress(index));
    if (MemoryMap::HasNameDisplayBit(index))
        bytes.insert(MemoryMap::NameDisplayByteAddress(index));
    return bytes;
}

TEST_F(Catalogue, EveryFieldWritesOnlyItsOwnBytes) {
    std::vector<int> categories;
    for (const auto& [category, clear] : FieldMembers())
        categories.push_back(category);
    // Row-label categories join the run; RowBytes allows them no byte and they have no member
    // check.
    for (const int label :
         {CL_Misc_ChNo_0Base, CL_Misc_ChNo_1Base, CL_Misc_BankNm, CL_Misc_ChNo_Edge,
          CL_Misc_QuarterPillar, CL_Misc_QuarterPillarSpecial, CL_DTMF_ChNo})
        categories.push_back(label);
    const std::vector<int> keys = {
        ' ', 8,   kCmdEnter, kCmdDoubleClick,       '.', '0', '5', '9', 'a',
        'Z', '-', 0,         FunctionKeyCommand(2), 127};
    const std::string alphabet = "0123456789.-+ abcXYZ_*#";

    // Destination 4 sets the first and third flags and destination 15 the fourth, so the run
    // covers several variants.
    for (const int destination : {0, 4, 15}) {
        UseHost(destination, DestinationFlags{static_cast<std::uint8_t>(destination == 4), 0,
                                              static_cast<std::uint8_t>(destination == 4),
                                              static_cast<std::uint8_t>(destination == 15)});
        // The generator is seeded per destination, so a failing step repeats on every run.
        std::mt19937 random(1234 + destination);
        const auto pick = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        RecordingCanvas canvas;
        for (int step = 0; step < 4000; ++step) {
            const int category = categories[pick(static_cast<int>(categories.size()))];
            // One step in five targets preset row 0 or 1 as a CT_Func cell; the others target a
            // memory row up to kMarineLast.
            const bool preset = pick(5) == 0;
            const int kind = preset ? kKindPreset : kKindMemory;
            const int index = preset ? pick(2) : pick(MemoryMap::kMarineLast + 1);
            cmcCellObj cell = Cell(category, index, preset ? CT_Func : CT_Conv);
            const datCh channelBefore = Channel(index, kind);
            const cmcEeprom before = host->WorkingImage();

            const int how = pick(4);
            std::string trace;
            if (how == 0) {
                std::string text;
                for (int n = pick(12); n > 0; --n)
                    text +=
                        alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
                trace = "text '" + text + "'";
                // Text entries on presets carry the data text "8,0".
                Send(cell, 0, text, preset ? "8,0" : "");
            } else if (how == 1) {
                const int value = pick(120);
                trace = "choice " + std::to_string(value);
                Choose(cell, value);
            } else if (how == 2) {
                Draw(cell, &canvas);
                trace = "draw";
            } else {
                const int key = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
                trace = "key " + std::to_string(key);
                Send(cell, key);
            }
            const std::string where = std::string(CategoryName(category)) + " kind " +
                                      std::to_string(kind) + " row " + std::to_string(index) + " " +
                                      trace;

            const std::set<std::int32_t> allowed = RowBytes(category, kind, index);
            const cmcEeprom& after = host->WorkingImage();
            // Every byte of the image is compared, and the first byte written outside the allowed
            // set stops the test with its address.
            for (std::int32_t a = 0; a < after.Size(); ++a) {
                if (after.GetByte(a) != before.GetByte(a)) {
                    ASSERT_TRUE(allowed.count(a)) << where << " wrote 0x" << std::hex << a;
                }
            }
            // Only the field's own members change, unless a new channel starts.
            const auto clear = FieldMembers().find(category);
            // A new channel's first frequency may change every member, so the member check is
            // skipped for it.
            const bool fresh = category == CL_Mch_Freq && !channelBefore.inUse;
            if (clear != FieldMembers().end() && !fresh) {
                datCh a = channelBefore;
                datCh b = Channel(index, kind);
                // Clearing the field's members and the unit flags on both copies leaves only the
                // members the field must not touch; any difference in them fails the test.
                for (datCh* c : {&a, &b}) {
                    clear->second(*c);
                    c->rxUnit6k25 = c->offsetUnit6k25 = false;
                }
                ASSERT_EQ(a, b) << where;
            }
        }
    }
}

} // namespace
