// The settings half of the field catalogue driven through the dispatcher:
// common settings and their copies, number and flag-bits entry, stored texts,
// display states, clone information, sheet checks and command states.
#include "ManualTimeSource.h"
#include "RecordingCanvas.h"
#include "StandaloneCatalogueHost.h"
#include "app/AppObjects.h"
#include "base/EventIds.h"
#include "base/QtSettingsStorage.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/CatalogueColours.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/catalogue/SettingsFormats.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/ModelInfoBlock.h"
#include "sheet/NameTables.h"
#include "text/AppMessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace Layout = CommonSettingsLayout;

// A document with the facts a main controller would answer.
class TestHost : public StandaloneCatalogueHost, public SettingsCatalogueHost {
public:
    using StandaloneCatalogueHost::StandaloneCatalogueHost;

    // The settings facts come from this same object, so the tests steer the catalogue by setting
    // the public fields below; the other overrides return fixed answers.
    SettingsCatalogueHost* SettingsFacts() override { return this; }
    // The clone-information cells read this vector. It starts empty, and
    // CloneInformationShowsTheRadiosAnswer expects an empty text while it stays so.
    std::vector<std::uint8_t> ModelInformation() override { return info; }
    bool Ready() override { return ready; }
    bool CanImport() override { return canImport; }
    bool CanExport() override { return true; }
    bool CanPrintCurrent() override { return true; }
    bool HasAdjustment() override { return false; }
    // Uses count before operator[] so an unknown index returns an empty text and adds no entry to
    // the map.
    std::string RecentEntry(int n) override { return recent.count(n) ? recent[n] : ""; }
    // CommandsAnswerTheirStateAndRunThroughTheHost expects the font-size item with index 125 to be
    // checked and the one with index 100 not, which follows from this fixed percentage.
    int FontSizePercentage() override { return 125; }
    bool ToolbarVisible() override { return true; }
    // The communication-speed item with index 1 is expected to be checked because of this value.
    int ComSpeedHigh() override { return 1; }
    const cmcEeprom& SnapshotImage() override { return snapshot; }

    // Bytes of the model information block, laid out by the ModelInfo offsets when a test fills
    // it.
    std::vector<std::uint8_t> info;
    // ServiceViewShowsAndTakesHexBytesAndFindsDifferences assigns the working image here; the
    // service view then compares each byte against this copy.
    cmcEeprom snapshot;
    // Setting this to false stops File New from running, while SaveAs still runs.
    bool ready = true;
    bool canImport = false;
    std::map<int, std::string> recent;
};

// Answers every question with a fixed answer and counts the questions.
class ScriptedAnswers : public MessagePresenter {
public:
    // Each question text is stored in order so tests can count them and compare the wording, and
    // every question gets the same answer.
    int Show(const QString& text, const QString&, unsigned) override {
        questions.push_back(text.toStdString());
        return answer;
    }
    // Defaults to Cancel, so a question a test does not expect leaves the action unconfirmed.
    int answer = MsgAnswer::kCancel;
    std::vector<std::string> questions;
};

class SettingsCatalogue : public ::testing::Test {
protected:
    // The application objects need the temporary folder first, so the folder is checked before
    // anything else; the settings actions are registered before any dispatch.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(dir.filePath("settings.conf"));
        platform.lockFolder = dir.path();
        platform.screenSize = [] { return ScreenSize{1920, 1080}; };
        objects = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"},
                                                    std::move(platform));
        RegisterSettingsActions();
        // The fixture keeps the previous presenter so TearDown can put it back after each test.
        previousPresenter = SetMessagePresenter(&answers);
        UseDestination(0);
    }
    void TearDown() override { SetMessagePresenter(previousPresenter); }

    void UseDestination(int destination, DestinationFlags flags = {}) {
        // A new host brings its own working image, so tests that switch destination set again the
        // bytes they need.
        host = std::make_unique<TestHost>(destination, flags);
    }
    cmcEeprom& Image() { return host->WorkingImage(); }

    // A request on a cell of the category, from a grid.
    cmcCellCapsule Request(int category, int index, std::string_view data) {
        // Every request points at this single fixture cell, which is reset each time, so only one
        // request built by Request is valid at a time.
        cell = cmcCellObj();
        cell.category = category;
        cell.index = index;
        cmcCellCapsule request;
        request.cell = &cell;
        // The fixture passes itself as both grids; the state lambda in the command test clears
        // grid2 to ask for a menu item's state.
        request.grid = request.grid2 = this;
        request.argumentText = std::string(data);
        return request;
    }
    std::string Run(cmcCellCapsule& request) {
        // The last argument 1 marks the request as interactive; the sheet checks and the command
        // states pass 0 instead.
        CatalogueDispatch(*host, request, 1);
        return request.outputText;
    }
    std::string Draw(int category, int index = 0, std::string_view data = {}) {
        cmcCellCapsule request = Request(category, index, data);
        return Run(request);
    }
    // The key travels as the command code: a character, 8 for Backspace, or a command constant
    // such as kCmdEnter.
    std::string Key(int category, int key, int index = 0, std::string_view data = {}) {
        cmcCellCapsule request = Request(category, index, data);
        request.command = key;
        return Run(request);
    }
    std::string Type(int category, std::string_view text, int index = 0,
                     std::string_view data = {}) {
        cmcCellCapsule request = Request(category, index, data);
        // This mode makes the dispatcher treat inputText as text typed into the cell's editor.
        request.mode = kModeTextEntered;
        request.inputText = std::string(text);
        return Run(request);
    }
    // Builds the answer of a selection list: the parent capsule holds an item of category Flex0
    // whose index is the chosen value.
    std::string Choose(int category, int value, int index = 0, std::string_view data = {}) {
        cmcCellObj item;
        item.category = Flex0;
        item.index = value;
        cmcCellCapsule list;
        list.cell = &item;
        cmcCellCapsule request = Request(category, index, data);
        request.mode = kModeListChoice;
        request.parent = &list;
        return Run(request);
    }
    std::uint8_t Byte(std::int32_t address) { return Image().GetByte(address); }
    void SetByte(std::int32_t address, std::uint8_t value) { Image().SetByte(address, value); }

    // The clock is declared before clockScope, so it exists when the scope installs it as the
    // current time source.
    ManualTimeSource clock;
    TimeSourceScope clockScope{clock};
    QTemporaryDir dir;
    std::unique_ptr<AppObjectsScope> objects;
    ScriptedAnswers answers;
    MessagePresenter* previousPresenter = nullptr;
    std::unique_ptr<TestHost> host;
    cmcCellObj cell;
};

// Byte 20 is shown as 400, so each stored step is 10 Hz above 200. Typing 404 stores 20 because
// (404 - 200) / 10 = 20.4 goes down, 405 stores 21 because 20.5 goes up, 900 becomes 65 and shows
// 850 as the highest value, and text that is not a number leaves the byte as it was.
TEST_F(SettingsCatalogue, FoghornFrequencyIsTypedInHertzAndStoredInTensAbove200) {
    const std::int32_t address = Layout::kMainCopy + Layout::kFoghornFrequency;
    SetByte(address, 20);
    EXPECT_EQ(Draw(CL_Common_FoghornFreq), "400");
    const struct {
        const char* typed;
        std::uint8_t stored;
        const char* shown;
    } cases[] = {{"404", 20, "400"}, {"405", 21, "410"}, {"900", 65, "850"}, {"abc", 65, "850"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Type(CL_Common_FoghornFreq, c.typed), c.shown) << c.typed;
        EXPECT_EQ(Byte(address), c.stored) << c.typed;
    }
}

// The weather channel byte 9 shows as 10. Space steps up and wraps from 9 to 0, shown as 1, and
// Backspace (8) steps down and wraps from 0 back to 9.
TEST_F(SettingsCatalogue, NumberCellsShowOneMoreAndWrapWhenStepped) {
    const std::int32_t weather = MemoryMap::kMainState + MemoryMap::kStWeatherChannel;
    SetByte(weather, 9);
    EXPECT_EQ(Draw(CL_Common_WXCH), "10");
    EXPECT_EQ(Key(CL_Common_WXCH, ' '), "1");
    EXPECT_EQ(Byte(weather), 0);
    EXPECT_EQ(Key(CL_Common_WXCH, 8), "10");
    EXPECT_EQ(Byte(weather), 9);

    // The copy of preset F2 keeps its own volume.
    const std::int32_t pa = Layout::kCopies[2] + Layout::kPaVolume;
    // The argument text "10,1" directs the entry to the copy at kCopies[2]. The typed 32 is stored
    // as 31, one less, and the main copy is not written.
    EXPECT_EQ(Type(CL_Common_PaVol, "32", 0, "10,1"), "32");
    EXPECT_EQ(Byte(pa), 31);
    EXPECT_NE(Byte(Layout::kMainCopy + Layout::kPaVolume), 31);
    // A digit opens the editor with the digit typed.
    cmcCellCapsule request = Request(CL_Common_PaVol, 0, {});
    request.command = '7';
    // A digit key does not change the value: the dispatcher returns kDispatchOpenEditor with the
    // digit as the editor's starting text.
    EXPECT_EQ(CatalogueDispatch(*host, request, 1), kDispatchOpenEditor);
    EXPECT_EQ(request.outputText, "7");
}

TEST_F(SettingsCatalogue, ValuesKeptInAllCopiesAreReadFromTheMainCopy) {
    const struct {
        int category;
        int offset;
        bool allCopies;
    } cases[] = {{CL_Common_DTMF_SPEED, Layout::kDtmfSpeed, true},
                 {CL_Common_Beep, Layout::kBeep, false},
                 {CL_Common_PauseTimer, Layout::kPauseTimer, false}};
    // Every copy is cleared first, so a 1 found afterwards was written by this choice. The
    // argument "8,0" addresses kCopies[1], and only DTMF speed spreads to the main copy and the
    // other copies.
    for (const auto& c : cases) {
        for (const std::int32_t copy : Layout::kCopies)
            SetByte(copy + c.offset, 0);
        Choose(c.category, 1, 0, "8,0");
        EXPECT_EQ(Byte(Layout::kCopies[1] + c.offset), 1) << c.category;
        EXPECT_EQ(Byte(Layout::kMainCopy + c.offset), c.allCopies ? 1 : 0) << c.category;
        EXPECT_EQ(Byte(Layout::kCopies[2] + c.offset), c.allCopies ? 1 : 0) << c.category;
    }
    // kCopies[1] is cleared here while the main copy still holds 1 from the loop, so "200ms" shows
    // that a value kept in all copies is read from the main copy even when a preset copy is drawn.
    SetByte(Layout::kCopies[1] + Layout::kDtmfSpeed, 0);
    EXPECT_EQ(Draw(CL_Common_DTMF_SPEED, 0, "8,0"), "200ms");
}

TEST_F(SettingsCatalogue, AutoRepeaterExistsOnlyOnUsaDestinations) {
    const std::int32_t address = Layout::kMainCopy + Layout::kAutoRepeater;
    SetByte(address, 1);
    EXPECT_EQ(Draw(CL_Common_AutoRepeater), "RPT1");
    EXPECT_EQ(Key(CL_Common_AutoRepeater, ' '), "RPT2");

    // Destination 4 has no auto repeater: the cell draws empty, and neither a list choice nor a
    // key changes the stored byte 1.
    UseDestination(4);
    SetByte(address, 1);
    EXPECT_EQ(Draw(CL_Common_AutoRepeater), "");
    EXPECT_EQ(Choose(CL_Common_AutoRepeater, 2), "");
    EXPECT_EQ(Key(CL_Common_AutoRepeater, ' '), "");
    EXPECT_EQ(Byte(address), 1);
}

TEST_F(SettingsCatalogue, BankLinkScanChangeRedrawsTheSheet) {
    std::vector<int> events;
    const cmcEvCallback listener = [](void* context, const cmcEvent& ev) {
        static_cast<std::vector<int>*>(context)->push_back(ev.id);
    };
    // The host needs the event manager before any choice, or the redraw event cannot be sent.
    EvMan().Subscribe(listener, &events);
    host->SetEvents(&EvMan());
    SetByte(Layout::kMainCopy + Layout::kBankLinkScan, 0);
    Draw(CL_Common_BankLinkScan);
    // Choosing the value the byte already holds posts nothing; the clock advance gives a posted
    // event time to arrive before the check.
    Choose(CL_Common_BankLinkScan, 0);
    clock.Advance(20);
    EXPECT_TRUE(events.empty());
    // Only a real change from 0 to 1 posts one redraw of all cells, and it arrives after the clock
    // moves on.
    EXPECT_EQ(Choose(CL_Common_BankLinkScan, 1), "ON");
    clock.Advance(20);
    EXPECT_EQ(events, std::vector<int>{EventId::kRedrawAllCells});
    EvMan().Unsubscribe(listener, &events);
}

TEST_F(SettingsCatalogue, MicrophoneKeysOfferThePaListWithTheMarineFeature) {
    SetByte(Layout::kMainCopy + Layout::kMicUp, 8);
    SetByte(Layout::kMainCopy + Layout::kMicDown, 10);
    EXPECT_EQ(Draw(CL_Common_MICUp), "MONI/ANM");
    EXPECT_EQ(Draw(CL_Common_MICDown), "MIC-DN");
    // With these destination flags the same stored value 8 gains the PA text.
    UseDestination(0, DestinationFlags{1, 0, 1, 0});
    SetByte(Layout::kMainCopy + Layout::kMicUp, 8);
    EXPECT_EQ(Draw(CL_Common_MICUp), "MONI/ANM PA");
}

TEST_F(SettingsCatalogue, MemoryDisplaySetsNameDisplaysOnlyAfterOk) {
    const auto nameBits = [this] {
        std::vector<std::uint8_t> bits;
        // Reads the bytes from kNameDisplayBits up to 0x14F9. allBits indexes 26 of them, so the
        // range must hold at least that many.
        for (std::int32_t a = MemoryMap::kNameDisplayBits; a <= 0x14F9; ++a)
            bits.push_back(Byte(a));
        return bits;
    };
    SetByte(Layout::kMainCopy + Layout::kMemoryDisplay, 1);
    SetByte(MemoryMap::kNameDisplayBits, 0x5A);
    const std::vector<std::uint8_t> before = nameBits();

    // With Cancel the new value is still written to both display bytes; only the name-display bits
    // of the channels stay as they were.
    answers.answer = MsgAnswer::kCancel;
    EXPECT_EQ(Choose(CL_Common_MemoryDisp, 2), "Name");
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0], "The Name Display setting for all memory channels will be "
                                    "turned ON.\nAre you Sure ?");
    EXPECT_EQ(nameBits(), before);
    EXPECT_EQ(Byte(Layout::kMainCopy + Layout::kMemoryDisplay), 2);
    EXPECT_EQ(Byte(Layout::kMainCopy + Layout::kMemoryDisplaySecond), 2);

    answers.answer = MsgAnswer::kOk;
    // Choosing 0 also asks. With OK it clears all 206 name bits, and the following space steps it
    // to 1, which does not ask.
    Choose(CL_Common_MemoryDisp, 0);
    const auto allBits = [&](std::uint8_t full) {
        const std::vector<std::uint8_t> bits = nameBits();
        // Bytes 0 to 24 hold 25 x 8 = 200 channel bits, and the low seven bits of byte 25 hold the
        // last seven.
        for (std::size_t i = 0; i < 25; ++i)
            EXPECT_EQ(bits[i], full) << i;
        EXPECT_EQ(bits[25] & 0x7F, full & 0x7F); // indexes 200-206
    };
    allBits(0x00);
    Key(CL_Common_MemoryDisp, ' '); // CH: no question
    EXPECT_EQ(answers.questions.size(), 2u);
    Key(CL_Common_MemoryDisp, ' '); // Name
    EXPECT_EQ(answers.questions.size(), 3u);
    allBits(0xFF);

    // The copies of the presets ask nothing and touch no channel.
    Choose(CL_Common_MemoryDisp, 0, 0, "8,0");
    EXPECT_EQ(answers.questions.size(), 3u);
    EXPECT_EQ(Byte(Layout::kCopies[1] + Layout::kMemoryDisplaySecond), 0);
    allBits(0xFF);
}

TEST_F(SettingsCatalogue, BankLinkFlagBitsTextKeysAndDialog) {
    const auto setBits = [this](std::uint16_t bits) {
        // Each bank has its own byte holding 0 or 1. The loop spreads bit n of the mask to bank n,
        // so 0b101 sets banks A and C.
        for (int bank = 0; bank < 10; ++bank)
            SetByte(Layout::kMainCopy + Layout::kBankLinkFirst + bank, (bits >> bank) & 1);
    };
    SetByte(Layout::kMainCopy + Layout::kBankLinkScan, 1);
    setBits(0b101);
    EXPECT_EQ(Draw(CL_Common_BankLink_A_J), "A_C_______");
    // Letters of either case toggle their bank, and K, past J, is ignored. Space clears all banks
    // when any is set and sets all when none is. Backspace (8) inverts every bank, turning
    // AB_DEFGHIJ into __C_______.
    const struct {
        int key;
        const char* shown;
    } steps[] = {{'b', "ABC_______"}, {'J', "ABC______J"}, {' ', "__________"}, {' ', "ABCDEFGHIJ"},
                 {'c', "AB_DEFGHIJ"}, {8, "__C_______"},   {'K', "__C_______"}};
    for (const auto& s : steps)
        EXPECT_EQ(Key(CL_Common_BankLink_A_J, s.key), s.shown) << s.key;
    EXPECT_EQ(Byte(Layout::kMainCopy + Layout::kBankLinkFirst + 2), 1);
    EXPECT_EQ(Byte(Layout::kMainCopy + Layout::kBankLinkFirst + 3), 0);

    Key(CL_Common_BankLink_A_J, kCmdEnter);
    // Enter opens the host's flag-bits dialog for 10 banks instead of changing a bank.
    EXPECT_EQ(host->openedFlagBits, 10);
    // The dialog opens on the value as it stands, in its own word layout.
    EXPECT_EQ(host->openedFlagBitsValue, SettingsFormats::ToDialogWord(0b100, 10));
    // The dialog writes its word back as decimal text.
    const std::uint32_t word = SettingsFormats::ToDialogWord(0b1000000010, 10);
    // Banks B and J, bits 1 and 9, land on word bits 16 and 24, so the decimal text typed back is
    // 16842752.
    EXPECT_EQ(word, (1u << 24) | (1u << 16));
    EXPECT_EQ(Type(CL_Common_BankLink_A_J, std::to_string(word)), "_B_______J");

    // Dimmed while bank link scan is off.
    RecordingCanvas canvas;
    cmcCellCapsule request = Request(CL_Common_BankLink_A_J, 0, {});
    request.canvas = &canvas;
    // The scan switch is turned off after the request is built. The same cell is drawn in the
    // dimmed colour, and its value is left alone.
    SetByte(Layout::kMainCopy + Layout::kBankLinkScan, 0);
    Run(request);
    EXPECT_EQ(canvas.TextColour(), kDimmedTextColour);
}

TEST_F(SettingsCatalogue, DtmfMemoryMarkedSIsChosenInAllCopies) {
    SetByte(Layout::kMainCopy + Layout::kDtmfChannel, 3);
    EXPECT_EQ(Draw(CL_Common_DTMF_CH_NO, 3), "S");
    EXPECT_EQ(Draw(CL_Common_DTMF_CH_NO, 4), "");
    // Choosing 0 on the marked row keeps the mark, and choosing 0 on another row changes nothing,
    // so the stored row 3 stays.
    EXPECT_EQ(Choose(CL_Common_DTMF_CH_NO, 0, 3), "S");
    EXPECT_EQ(Choose(CL_Common_DTMF_CH_NO, 0, 5), "");
    EXPECT_EQ(Byte(Layout::kMainCopy + Layout::kDtmfChannel), 3);
    // Choosing 1 moves the mark to row 5, and the new row is written to every copy.
    EXPECT_EQ(Choose(CL_Common_DTMF_CH_NO, 1, 5), "S");
    for (const std::int32_t copy : Layout::kCopies)
        EXPECT_EQ(Byte(copy + Layout::kDtmfChannel), 5);
    EXPECT_EQ(Draw(CL_Common_DTMF_CH_NO, 3), "");
}

TEST_F(SettingsCatalogue, StoredTextsFollowTheirCharacterRules) {
    // A bank name is upper-cased, its underscore becomes a space, and it is padded to six
    // characters.
    EXPECT_EQ(Type(CL_Bank_Name, "ab_c", 2), "AB C  ");
    EXPECT_EQ(Byte(MemoryMap::BankNameAddress(2)), 'A');
    EXPECT_EQ(Type(CL_DTMF_Memory_Code, "12*#", 1), "12*#");
    // The digits pack two to a byte, giving 0x12 and then 0xEF for '*' and '#'. The last byte of
    // the 16-byte entry holds the digit count, 4.
    EXPECT_EQ(Byte(MemoryMap::DtmfMemoryAddress(1)), 0x12);
    EXPECT_EQ(Byte(MemoryMap::DtmfMemoryAddress(1) + 1), 0xEF);
    EXPECT_EQ(Byte(MemoryMap::DtmfMemoryAddress(1) + 15), 4);
    // The clone comment keeps its case and is padded to 16 characters, and drawing it gives the
    // same text back.
    EXPECT_EQ(Type(CL_Common_CloneComment, "my radio"), "my radio        ");
    EXPECT_EQ(Draw(CL_Common_CloneComment), "my radio        ");
}

TEST_F(SettingsCatalogue, ServiceViewShowsAndTakesHexBytesAndFindsDifferences) {
    // Row r shows addresses r x 16 to r x 16 + 15, so 0x1480 / 16 = 328, and column
    // CL_EeDebugWin_3 holds byte 0x1483.
    const int row = 0x1480 / 16;
    EXPECT_EQ(Draw(CL_EeDebugWin_Adr, row), "1480");
    SetByte(0x1483, 0x4B);
    EXPECT_EQ(Draw(CL_EeDebugWin_3, row), "4B");
    // One or two digits of either case are taken; anything else leaves the byte.
    EXPECT_EQ(Type(CL_EeDebugWin_3, "a", row), "0A");
    EXPECT_EQ(Type(CL_EeDebugWin_3, "c7", row), "C7");
    EXPECT_EQ(Type(CL_EeDebugWin_3, "1G", row), "C7");
    EXPECT_EQ(Type(CL_EeDebugWin_3, "123", row), "C7");
    // The only text that was taken is "c7"; "1G" and "123" were refused, so C7 remains.
    EXPECT_EQ(Byte(0x1483), 0xC7);
    // Past the image's end there is nothing.
    EXPECT_EQ(Draw(CL_EeDebugWin_0, Image().Size() / 16 + 1), "");

    // Against the snapshot: changed bytes in red, F3 and F4 go to the next
    // and the previous change, wrapping around the image.
    host->snapshot = Image();
    SetByte(0x0010, 0x99);
    SetByte(0x1483, 0x00);
    RecordingCanvas canvas;
    cmcCellCapsule draw = Request(CL_EeDebugWin_3, row, {});
    draw.canvas = &canvas;
    Run(draw);
    EXPECT_EQ(canvas.TextColour(), 0x0000FFu);
    const struct {
        int key;
        std::int32_t from;
        std::int32_t to;
    } moves[] = {{FunctionKeyCommand(3), 0x0000, 0x0010},
                 {FunctionKeyCommand(3), 0x0010, 0x1483},
                 {FunctionKeyCommand(3), 0x1483, 0x0010},
                 {FunctionKeyCommand(4), 0x0010, 0x1483}};
    for (const auto& move : moves) {
        // Address a maps to the cell of category CL_EeDebugWin_0 + a % 16 at row a / 16. For
        // example, 0x1483 gives category offset 3 and row 328, and the jump fields name the next
        // changed byte in the same way.
        cmcCellCapsule request = Request(CL_EeDebugWin_0 + move.from % 16, move.from / 16, {});
        request.command = move.key;
        Run(request);
        EXPECT_EQ(request.jump, 1);
        EXPECT_EQ(request.jumpCategory, CL_EeDebugWin_0 + move.to % 16) << move.from;
        EXPECT_EQ(request.jumpIndex, move.to / 16) << move.from;
    }
}

TEST_F(SettingsCatalogue, DisplayChannelNamesScanEdgesAndSwitchesTheStateChannel) {
    // Channels up to 199 show as plain numbers. From 200 on they go in pairs, so 200 is " 0A", 203
    // is " 1B" and 205 is " 2B".
    const struct {
        int channel;
        const char* text;
    } texts[] = {{0, "0"}, {199, "199"}, {200, " 0A"}, {203, " 1B"}, {205, " 2B"}};
    for (const auto& t : texts)
        EXPECT_EQ(SettingsFormats::DisplayChannelText(t.channel), t.text);
    // Parsing accepts either case and a leading zero. "1a" maps to 202, and a number past the
    // limit given as 205 is held at 205.
    const struct {
        const char* typed;
        int channel;
    } parses[] = {{"0A", 200}, {"2b", 205}, {"02B", 205}, {"1a", 202}, {"57", 57}, {"999", 205}};
    for (const auto& p : parses)
        EXPECT_EQ(SettingsFormats::ParseDisplayChannel(p.typed, 205), p.channel) << p.typed;
    // Text that is no channel gives an empty result, not channel 0.
    EXPECT_FALSE(SettingsFormats::ParseDisplayChannel("x", 205));

    const std::int32_t state = MemoryMap::kMainState;
    // The typed channel numbers below are taken as memory channels only once the state is in
    // memory mode.
    Choose(CL_Disp_VMC, DisplayState::kMemory);
    EXPECT_EQ(DisplayState::ReadMode(Image(), state), DisplayState::kMemory);
    for (const int channel : {5, 0}) {
        // Typing a channel number copies that memory channel into the state record, so its
        // frequency and in-use flag match the stored channel.
        EXPECT_EQ(Type(CL_Disp_ChNo, std::to_string(channel)), std::to_string(channel));
        const datCh stored = ChannelCodec::Decode(Image(), kKindMemory, channel);
        const datCh shown = ChannelCodec::DecodeStateRecord(Image(), state, 0);
        EXPECT_EQ(shown.rxHz, stored.rxHz);
        EXPECT_EQ(shown.inUse, stored.inUse);
    }

    Choose(CL_Disp_VMC, DisplayState::kVfo);
    EXPECT_EQ(Draw(CL_Disp_VMC), "VFO");
    EXPECT_EQ(Draw(CL_Disp_ChNo), "---");
    // VFO mode shows "---" in place of a channel number and stores 6 in the low three bits of the
    // display-mode byte.
    EXPECT_EQ(Byte(state + MemoryMap::kStDisplayMode) & 0x07, 0x06);

    // Weather mode exists only on the USA destinations.
    UseDestination(4);
    // The mode is read before the choice so the check can prove that choosing weather mode on
    // destination 4 leaves it as it was.
    const DisplayState::DisplayMode mode = DisplayState::ReadMode(Image(), state);
    Choose(CL_Disp_VMC, DisplayState::kWeather);
    EXPECT_EQ(DisplayState::ReadMode(Image(), state), mode);
}

TEST_F(SettingsCatalogue, CloneInformationShowsTheRadiosAnswer) {
    // With the model information still empty, the serial number cell draws nothing.
    EXPECT_EQ(Draw(CL_CloneInfo_Esn), "");
    host->info.assign(ModelInfo::kSize, 0);
    const std::string serial = "0001010012D687";
    std::copy(serial.begin(), serial.end(), host->info.begin() + ModelInfo::kSerial);
    host->info[ModelInfo::kRegion] = 0x25;
    host->info[ModelInfo::kOptions] = 0b1001;
    // The expected text is the first six characters followed by the decimal value of the remaining
    // hex digits 0012D687, which is 1234567. With option bits 0 and 3 set, the first and last
    // option cells read Expand and the middle two read Inhibit.
    EXPECT_EQ(Draw(CL_CloneInfo_Esn), "0001011234567");
    EXPECT_EQ(Draw(CL_CloneInfo_Destination), "EUR_B_0101");
    EXPECT_EQ(Draw(CL_CloneInfo_Marine), "Expand");
    EXPECT_EQ(Draw(CL_CloneInfo_FmNarrow), "Inhibit");
    EXPECT_EQ(Draw(CL_CloneInfo_HighPower), "Inhibit");
    EXPECT_EQ(Draw(CL_CloneInfo_RxExpand), "Expand");
    host->info[ModelInfo::kSerial + 5] = 'G';
    // A character outside the expected digits makes the serial number show as a single space.
    EXPECT_EQ(Draw(CL_CloneInfo_Esn), " ");
    EXPECT_EQ(Draw(CL_Debug_Info_Destination), "USA_A_0000");
}

TEST_F(SettingsCatalogue, SheetChecksMarkOnlyTheRangeWithABadChannel) {
    const int checks[] = {CL_Check_MemoryCH0, CL_Check_MemoryCH1, CL_Check_MemoryCHS,
                          CL_Check_MemoryCHC, CL_Check_F1DispCH,  CL_Check_F2DispCH};
    const auto marks = [&] {
        std::vector<int> flags;
        for (const int check : checks) {
            cmcCellCapsule request = Request(check, 0, {});
            // Checks run non-interactively and only set flags, so every output text stays empty.
            CatalogueDispatch(*host, request, 0);
            EXPECT_EQ(request.outputText, "");
            flags.push_back(request.flags & (kCapsuleWarning | kCapsuleError));
        }
        return flags;
    };
    EXPECT_EQ(marks(), std::vector<int>(6, 0));

    // Channel 150 is decoded first so that only the fields set below differ from the stored
    // channel.
    datCh channel = ChannelCodec::Decode(Image(), kKindMemory, 150);
    channel.inUse = true;
    channel.rxHz = 180000000;
    ChannelCodec::Encode(channel, Image());
    // Only CL_Check_MemoryCH1, the second check, marks channel 150. A frequency of 180 MHz brings
    // both the warning and the error.
    EXPECT_EQ(marks(), (std::vector<int>{0, kCapsuleWarning | kCapsuleError, 0, 0, 0, 0}));

    channel.rxHz = 150000000; // in the receive range, out of the USA band plan
    ChannelCodec::Encode(channel, Image());
    EXPECT_EQ(marks(), (std::vector<int>{0, kCapsuleWarning, 0, 0, 0, 0}));
}

TEST_F(SettingsCatalogue, CommandsAnswerTheirStateAndRunThroughTheHost) {
    const auto state = [&](int category, int index = 0) {
        cmcCellCapsule request = Request(category, index, {});
        // With no second grid and interactive 0, the dispatcher writes the item's state into the
        // cell's userFlags and its caption into outputText; it does not run the command.
        request.grid2 = nullptr;
        CatalogueDispatch(*host, request, 0);
        return std::make_pair(int(cell.userFlags), request.outputText);
    };
    EXPECT_EQ(state(CL_Menu_File_Import).first, kItemDisabled);
    host->canImport = true;
    EXPECT_EQ(state(CL_Menu_File_Import).first, 0);
    EXPECT_EQ(state(CL_Menu_View_FontSize, 125).first, kItemChecked);
    EXPECT_EQ(state(CL_Menu_View_FontSize, 100).first, 0);
    EXPECT_EQ(state(CL_Menu_Com_Speed, 1).first, kItemChecked);
    EXPECT_EQ(state(CL_Menu_View_ToolBar).first, kItemChecked);
    EXPECT_EQ(state(CL_Menu_Clone_Adj).first, kItemDisabled);
    EXPECT_EQ(state(CL_PMenu_NoItem).first, kItemDisabled);
    host->recent[0] = "a&b.qcf";
    // The caption numbers entries from one and doubles each ampersand in the file name, so index 0
    // with "a&b.qcf" reads "&1 a&&b.qcf".
    EXPECT_EQ(state(CL_Menu_File_Recent, 0),
              std::make_pair(int(kItemCaption), std::string("&1 a&&b.qcf")));
    // Index 1 has no recent entry, so the item is both hidden and disabled.
    EXPECT_EQ(state(CL_Menu_File_Recent, 1).first, kItemHidden | kItemDisabled);

    const auto run = [&](int category, int index = 0) {
        host->commandsRun.clear();
        cmcCellObj item;
        item.category = category;
        item.index = index;
        // An Enter on the cell goes through the host, which records the commands it runs.
        RunCellEvent(*host, item, kCmdEnter);
        return host->commandsRun;
    };
    EXPECT_EQ(run(CL_Menu_File_Exit), std::vector<int>{CL_Menu_File_Exit});
    EXPECT_EQ(run(CallSheet), std::vector<int>{CallSheet});
    // Disabled items do not run: the empty recent entry and the adjustment, which HasAdjustment
    // refuses.
    EXPECT_EQ(run(CL_Menu_File_Recent, 1), std::vector<int>{});
    EXPECT_EQ(run(CL_Menu_Clone_Adj), std::vector<int>{});
    host->ready = false;
    // While the host is not ready, New is refused but SaveAs still runs.
    EXPECT_EQ(run(CL_Menu_File_New), std::vector<int>{});
    EXPECT_EQ(run(CL_Menu_File_SaveAs), std::vector<int>{CL_Menu_File_SaveAs});
    // Asking for the state never runs the command.
    host->commandsRun.clear();
    state(CL_Menu_File_Exit);
    EXPECT_TRUE(host->commandsRun.empty());
}

} // namespace
