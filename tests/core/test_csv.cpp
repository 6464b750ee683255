// Channel files: the export layout with both kinds of separators, the import
// rules with their corrections, discards and messages, round trips (also
// through a spreadsheet program where one is installed), the document's
// open, save and sheet checks.
#include "files/CsvColumns.h"
#include "files/CsvSeparators.h"
#include "files/CsvSheetSpellings.h"
#include "files/QcfDocumentFile.h"
#include "files/cmcLoadFile.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/MemoryMap.h"
#include "text/AppMessageBox.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// One destination for the default image and for the load file's radio, so the defaults an import
// falls back to match those NewChannelDefaults decodes.
constexpr int kDestination = 0;
// The decimal point comes first and the field separator second, as the export lines show: a period
// with commas, or a comma with semicolons.
const CsvSeparators kEnglish{'.', ','};
const CsvSeparators kGerman{',', ';'};

// Builds a full-size image filled with one destination's defaults; SetUp starts every CsvTest from
// it, and round trips reset to it before importing.
cmcEeprom DefaultImage(int destination = kDestination) {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    FillDefaultImage(image, destination);
    return image;
}

// Decodes one memory channel and clears its image pointer, the same way NewChannelDefaults and
// BusyChannel leave theirs, so tests compare values built either way.
datCh Channel(const cmcEeprom& image, int index) {
    datCh ch = ChannelCodec::Decode(image, kKindMemory, index);
    ch.image = nullptr;
    return ch;
}

// The channel a new one starts as: the destination's VFO defaults.
datCh NewChannelDefaults(int index, std::uint32_t hz) {
    const cmcEeprom defaults = DefaultImage();
    // Takes the default image's VFO channel and turns it into memory channel index.
    datCh ch = ChannelCodec::Decode(defaults, kKindVfo, 0);
    ch.kind = kKindMemory;
    ch.index = index;
    ch.image = nullptr;
    ch.inUse = true;
    // Bank 10 and the skip rule are what the tests expect a channel created from a file line to
    // get; indices from 200 start skipped.
    ch.bank = 10;
    ch.skip = index < 200 ? 0 : 1;
    ch.rxHz = hz;
    return ch;
}

// A used channel with every setting that a channel file carries away from
// the defaults.
datCh BusyChannel(int index, int variant) {
    datCh ch;
    ch.kind = kKindMemory;
    ch.index = index;
    // Odd variants share one frequency; even ones step up 25 kHz per variant from 144 MHz, so
    // variant 4 gives 144100000 Hz.
    ch.rxHz = variant % 2 ? 146012500 : 144000000 + 25000u * static_cast<unsigned>(variant);
    // Variants divisible by 3 have no offset and duplex 0; the others use 600000 Hz.
    ch.offsetHz = variant % 3 ? 600000 : 0;
    ch.duplex = variant % 3;
    ch.reverse = variant % 2;
    ch.txInhibit = (variant / 2) % 2;
    ch.power = variant % 3;
    ch.toneMode = variant % 7;
    ch.bank = 10;
    // Indices from 200 always keep skip 1, the value a new channel there gets.
    ch.skip = index >= 200 ? 1 : variant % 2;
    ch.mode = variant % 2;
    // Each index uses its own multiplier, so neighbouring variants differ in several settings at
    // once; variant 3 gives tone 21, tsql 9 and DTCS 33. The moduli keep indices within 0 to 49
    // and 0 to 103, the highest values the settings tests read.
    ch.toneIndex = (variant * 7) % 50;
    ch.tsqlIndex = (variant * 3) % 50;
    ch.dtcsIndex = (variant * 11) % 104;
    ch.dtcsPolarity = variant % 4;
    ch.dtmf = (variant / 3) % 2;
    ch.tuningStep = variant % 9;
    ch.nameDisplay = variant % 2;
    // Includes an empty name, one starting with a quote and one with leading blanks, all of which
    // export and import must carry unchanged.
    const char* names[] = {"REPT", "AB-7 Z", "", "\"Q", "  X", "CALL1"};
    ch.name = std::string(names[variant % 6]);
    // Names are stored padded with blanks to six characters, as Channel returns them.
    ch.name.resize(6, ' ');
    return ch;
}

// Points the copy at the target image before encoding it there; taking the channel by value leaves
// the caller's channel unchanged.
void Put(cmcEeprom& image, datCh ch) {
    ch.image = &image;
    ChannelCodec::Encode(ch, image);
}

// Records the messages shown and answers with a fixed answer.
class RecordingPresenter : public MessagePresenter {
public:
    // Installs itself on construction and restores the previous presenter on destruction, so one
    // local instance catches every message for the rest of a test.
    explicit RecordingPresenter(int answer = MsgAnswer::kOk)
        : answer_(answer), previous_(SetMessagePresenter(this)) {}
    ~RecordingPresenter() override { SetMessagePresenter(previous_); }
    // Keeps each text in the order shown; caption and style are ignored.
    int Show(const QString& text, const QString&, unsigned) override {
        texts.push_back(text.toStdString());
        return answer_;
    }
    std::vector<std::string> texts;

private:
    int answer_;
    MessagePresenter* previous_;
};

// One setting read from a line "CH No,Frequency,<title>" / "1,145,<text>".
struct SettingCase {
    std::string title;
    std::string text;
    // Reads the setting under test from a decoded channel as an int.
    std::function<int(const datCh&)> member;
    int expected; // -1: the default's value
    // Whether the line must count exactly one correction; false means none.
    bool corrected;
};

// Holds one image that every import and export in a test works on, so each step in a test sees the
// effects of the steps before it.
class CsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages come from the English overlay; the expected message strings in these tests
        // depend on it.
        ASSERT_TRUE(texts.SetSource(&kOverlayEnglish));
        image = DefaultImage();
    }

    // Sets up a load file on the fixture's image for one sheet; pageStart is the first channel
    // index of the sheet's page, 100 for the second memory page.
    cmcLoadFile LoadFile(int sheet, const CsvSeparators& separators = kEnglish, int pageStart = 0) {
        cmcLoadFile file;
        file.SetImage(&image);
        file.SetRadio(kDestination, {});
        file.SetSheet(sheet, pageStart);
        file.SetSeparators(separators);
        return file;
    }

    // Imports text held in memory and returns the report without showing it; ShowReport shows it
    // separately.
    ImportReport Import(const std::string& contents, int sheet = 0,
                        const CsvSeparators& separators = kEnglish, int pageStart = 0) {
        return LoadFile(sheet, separators, pageStart).ImportContents(contents);
    }

    std::string Export(int sheet, const CsvSeparators& separators = kEnglish, int pageStart = 0) {
        return LoadFile(sheet, separators, pageStart).ExportText();
    }

    // Imports each case's line and checks the stored value and the report.
    void ExpectSettings(const std::vector<SettingCase>& cases) {
        // Cases with expected -1 compare against a fresh channel 1 at 145 MHz, which is what the
        // line creates when its setting falls back to the default.
        const datCh defaults = NewChannelDefaults(1, 145000000);
        for (const SettingCase& c : cases) {
            // Every case writes channel 1 of the same image, so each import replaces the channel
            // left by the previous case.
            const ImportReport report =
                Import("CH No,Frequency," + c.title + "\r\n1,145," + c.text + "\r\n");
            const int expected = c.expected >= 0 ? c.expected : c.member(defaults);
            EXPECT_EQ(c.member(Channel(image, 1)), expected) << c.title << " " << c.text;
            EXPECT_EQ(report.corrections, c.corrected ? 1 : 0) << c.title << " " << c.text;
        }
    }

    cmcGTex texts;
    cmcEeprom image;
};

TEST(CsvSeparatorsTest, FallbacksAndClash) {
    EXPECT_EQ(CsvSeparators::From('.', ','), (CsvSeparators{'.', ','}));
    EXPECT_EQ(CsvSeparators::From(',', ';'), (CsvSeparators{',', ';'}));
    // A clash, or a field separator outside those offered, keeps the decimal point and takes its
    // usual separator; an unusable decimal point falls back to the English pair.
    EXPECT_EQ(CsvSeparators::From(',', ','), (CsvSeparators{',', ';'}));
    EXPECT_EQ(CsvSeparators::From('\'', '\t'), (CsvSeparators{'.', ','}));
    EXPECT_EQ(CsvSeparators::From(',', '|'), (CsvSeparators{',', ';'}));
    EXPECT_EQ(CsvSeparators::FromLocale(QLocale(QLocale::German, QLocale::Germany)), kGerman);
    EXPECT_EQ(CsvSeparators::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
              kEnglish);
}

// No text the sheets show stands for another value among the file's words,
// and every coded column has the sheets' texts.
TEST(CsvColumnsTest, EverySheetSpellingReadsAsTheValueItShows) {
    // Runs over every column up to kCount, coded or not.
    for (int column = 0; column < CsvColumns::kCount; ++column) {
        const auto spellings = CsvSheetSpellings::Spellings(column);
        // A column has sheet spellings exactly when it is coded.
        EXPECT_EQ(spellings.empty(), !CsvColumns::IsCoded(column)) << column;
        for (const CsvSheetSpellings::Spelling& spelling : spellings)
            EXPECT_EQ(CsvColumns::TextCode(column, spelling.text), spelling.code)
                << CsvColumns::Title(column) << " " << spelling.text;
    }
}

TEST(CsvSheetTest, ImportAndExportOfferedForChannelSheetsOnly) {
    // Sheets -1 and 4 to 6 lie outside those offered, so both checks must be false there.
    for (int sheet = -1; sheet <= 6; ++sheet) {
        const bool offered = sheet >= 0 && sheet <= 3;
        EXPECT_EQ(cmcLoadFile::CanImport(sheet), offered) << sheet;
        EXPECT_EQ(cmcLoadFile::CanExport(sheet), offered) << sheet;
    }
}

TEST_F(CsvTest, ExportWithEnglishAndGermanSeparators) {
    // Channel 0 gets fixed settings and a name holding both separator characters, which the export
    // line shows as AB C.
    datCh ch = BusyChannel(0, 0);
    ch.rxHz = 145000000;
    ch.tuningStep = 1;
    ch.name = "AB,C; ";
    Put(image, ch);
    // Channel 1 keeps settings in the image but is marked unused.
    Put(image, [] {
        datCh empty = BusyChannel(1, 1);
        empty.inUse = false;
        return empty;
    }());

    // UTF-8 with a byte-order mark, which spreadsheet programs open as such.
    const std::string english = Export(0);
    EXPECT_EQ(english.substr(0, english.find("\r\n") + 2),
              "\xEF\xBB\xBF"
              "CH No,Frequency,Dup,Dup Reverse,Offset,TX Inhibit,TS,Mode,Name Disp,Name,SKIP,"
              "RF Power,TONE,Repeater Tone,TSQL Frequency,DTCS Code,DTCS Polarity,DTMF\r\n");
    // Frequency and offset carry six decimals, the step its unit, the tone frequencies Hz and the
    // DTCS code three digits.
    EXPECT_NE(english.find("\r\n00,145.000000,OFF,OFF,0.000000,OFF,6.25kHz,FM,OFF,AB C,OFF,High,"
                           "OFF,67.0Hz,67.0Hz,023,BOTH N,OFF\r\n"),
              std::string::npos)
        << english;
    // An unused channel keeps its number, and the other 17 fields are left empty.
    EXPECT_NE(english.find("\r\n01,,,,,,,,,,,,,,,,,\r\n"), std::string::npos);

    const std::string german = Export(0, kGerman);
    // rfind at position 0 tests the prefix: the German file has the same mark and titles,
    // separated by semicolons.
    EXPECT_EQ(german.rfind("\xEF\xBB\xBF"
                           "CH No;Frequency;Dup;",
                           0),
              0u);
    EXPECT_NE(german.find("\r\n00;145,000000;OFF;OFF;0,000000;OFF;6,25kHz;FM;"), std::string::npos)
        << german;
    // 100 channel lines and the title, each ended by CR LF.
    std::size_t lines = 0;
    for (std::size_t at = german.find("\r\n"); at != std::string::npos;
         at = german.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 101u);
    // The first LF belongs to the first CR LF, so no bare LF comes before it.
    EXPECT_EQ(german.find('\n'), german.find("\r\n") + 1);
}

TEST_F(CsvTest, OtherSheetsExportTheirChannelsOrOnlyTheTitle) {
    const auto lines = [this](int sheet) {
        const std::string text = Export(sheet);
        return std::count(text.begin(), text.end(), '\n');
    };
    // Each count is the title plus one line per channel on the sheet: 6 on sheet 2, 1 on sheet 3,
    // 100 on sheet 4; sheet 7 yields only the title.
    EXPECT_EQ(lines(2), 7);
    EXPECT_EQ(lines(3), 2);
    EXPECT_EQ(lines(4), 101);
    EXPECT_EQ(lines(7), 1);
}

TEST_F(CsvTest, TitlesAreFoundInAnyOrderAndCase) {
    // Titles are matched after trimming blanks and ignoring case; the unknown column x is ignored
    // without a message.
    const ImportReport report = Import("frequency , ch no ,x\r\n146.52,5\r\n");
    EXPECT_EQ(report.MessageKeys(), Keys{});
    // Fields the file leaves out take a new channel's defaults.
    EXPECT_EQ(Channel(image, 5), NewChannelDefaults(5, 146520000));
    // Channel 0 is not in the file, so it is unused after the import.
    EXPECT_FALSE(Channel(image, 0).inUse);
}

TEST_F(CsvTest, MissingTitleIsRefusedAndLeavesTheImage) {
    const cmcEeprom before = image;
    // Empty input, a file without CH No, and one written with separators other than the chosen
    // ones all lack the required titles.
    for (const std::string contents :
         {"", "Frequency,Dup\r\n146.52,OFF\r\n", "CH No;Frequency\r\n5;146.52\r\n"}) {
        const ImportReport report = Import(contents);
        EXPECT_EQ(report.MessageKeys(), Keys{"GI_Mess_Import_TitleErr"}) << contents;
        EXPECT_TRUE(image.Equals(before)) << contents;
    }
    RecordingPresenter presenter;
    cmcLoadFile file = LoadFile(0);
    file.SetMessageTexts(&texts);
    // The presenter answers the confirmation with OK, then gets the open error; the test expects
    // true and an untouched image.
    EXPECT_TRUE(file.ImportChannels("/nonexistent/folder/in.csv"));
    EXPECT_TRUE(image.Equals(before));
    EXPECT_EQ(presenter.texts, (std::vector<std::string>{
                                   "Import from the file.\nCurrent sheet will be cleared.\nAre "
                                   "you sure?",
                                   "File error.\nCannot open the file."}));
}

TEST_F(CsvTest, FrequencyRules) {
    const ImportReport plain = Import("CH No,Frequency\r\n5,146.52\r\n");
    EXPECT_EQ(plain.MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 5), NewChannelDefaults(5, 146520000));

    // 146.5213 MHz is snapped to 146.52 MHz and counted as a correction.
    const ImportReport snapped = Import("CH No,Frequency\r\n5,146.5213\r\n");
    EXPECT_EQ(snapped.MessageKeys(), Keys{"GI_Mess_Import_Correct"});
    EXPECT_EQ(Channel(image, 5).rxHz, 146520000u);

    // With German separators the comma is the decimal point, so 146,0125 reads as 146012500 Hz
    // without rounding.
    const ImportReport german = Import("CH No;Frequency\r\n7;146,0125\r\n", 0, kGerman);
    EXPECT_EQ(german.MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 7).rxHz, 146012500u);

    // 135.995 discards its line while 145 on the line before is placed; one discard message covers
    // the file.
    const ImportReport low = Import("CH No,Frequency\r\n3,145\r\n4,135.995\r\n");
    EXPECT_EQ(low.MessageKeys(), Keys{"GI_Mess_Import_Discard"});
    EXPECT_FALSE(Channel(image, 4).inUse);
    EXPECT_TRUE(Channel(image, 3).inUse);

    // A value just over 174 MHz, a unit, a second point, a sign, an exponent or no digits each
    // discard the line.
    for (const std::string bad : {"174.000001", "146.52MHz", "146.5.2", "-146", "1e8", "."}) {
        const ImportReport report = Import("CH No,Frequency\r\n4," + bad + "\r\n");
        EXPECT_EQ(report.MessageKeys(), Keys{"GI_Mess_Import_Discard"}) << bad;
        EXPECT_FALSE(Channel(image, 4).inUse) << bad;
    }

    // An empty frequency, even with other fields set, or a line ending after the channel number
    // leaves the channel unused and brings no message.
    const ImportReport empty = Import("CH No,Frequency,Dup\r\n3,145\r\n4,,DUP+\r\n6\r\n");
    EXPECT_EQ(empty.MessageKeys(), Keys{});
    EXPECT_FALSE(Channel(image, 4).inUse);
    EXPECT_FALSE(Channel(image, 6).inUse);
}

TEST_F(CsvTest, PositionsOutsideTheSheetAreIgnoredSilently) {
    // Index 100 lies past sheet 0, so channel 100 must stay exactly as it was.
    const datCh next = Channel(image, 100);
    const ImportReport report =
        Import("CH No,Frequency\r\n0,145\r\n100,145.0\r\n-1,145\r\nx,145\r\n\r\n2.0,145\r\n");
    EXPECT_EQ(report.MessageKeys(), Keys{});
    EXPECT_TRUE(Channel(image, 0).inUse);
    EXPECT_EQ(Channel(image, 100), next);
    // 2.0 is not read as channel 2.
    EXPECT_FALSE(Channel(image, 2).inUse);
    // The report keeps the skipped lines, numbered from the title line and
    // counting empty lines, for callers that name them.
    std::vector<std::pair<int, std::string>> skipped;
    for (const SkippedLine& line : report.skipped)
        skipped.emplace_back(line.number, line.channel);
    EXPECT_EQ(skipped, (std::vector<std::pair<int, std::string>>{
                           {3, "100"}, {4, "-1"}, {5, "x"}, {7, "2.0"}}));

    // When every line is skipped the report says there was no data; channel 0, placed by the
    // previous import, is unused afterwards, so the sheet is emptied even though nothing is
    // placed.
    EXPECT_EQ(Import("CH No,Frequency\r\n100,145.0\r\n").MessageKeys(),
              Keys{"GI_Mess_Import_NoData"});
    EXPECT_FALSE(Channel(image, 0).inUse);
}

TEST_F(CsvTest, LineBreaksOfAnyKind) {
    // CR LF, LF and lone CR each end a line, the last line needs no break, and the blank line is
    // ignored, so placed counts three channels.
    for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
        // Each break style starts from a fresh image so an earlier pass cannot satisfy the checks.
        image = DefaultImage();
        const ImportReport report = Import("CH No,Frequency" + lineBreak + "1,145" + lineBreak +
                                           lineBreak + "2,146" + lineBreak + "3,147");
        EXPECT_EQ(report.placed, 3) << lineBreak.size();
        EXPECT_EQ(Channel(image, 3).rxHz, 147000000u);
    }
}

TEST_F(CsvTest, SettingsAreReadThroughTheirTables) {
    const auto tone = [](const datCh& ch) { return ch.toneMode; };
    const auto offset = [](const datCh& ch) { return static_cast<int>(ch.offsetHz); };
    // Words match regardless of case, surrounding blanks and quotes; an unknown word or unusable
    // value keeps the default and counts one correction, while an empty field keeps it silently.
    // DTCS 23 reads as code index 0 but 024 is refused; PSKIP on a memory sheet becomes skip 1
    // with a correction.
    const std::vector<SettingCase> cases = {
        {"TONE", "tsql r", tone, 5, false},
        {"TONE", " TSQL-R ", tone, 5, false},
        {"TONE", "DTCS R", tone, 6, false},
        {"TONE", "DTCS(T)", tone, 3, false},
        {"TONE", "CTCSS", tone, -1, true},
        {"TONE", "", tone, -1, false},
        {"Dup", "dup-", [](const datCh& ch) { return ch.duplex; }, 1, false},
        {"TS", "\"6,25khz\"", [](const datCh& ch) { return ch.tuningStep; }, 1, false},
        {"Mode", "FM-N", [](const datCh& ch) { return ch.mode; }, 1, false},
        {"Mode", "Auto", [](const datCh& ch) { return ch.mode; }, -1, true},
        {"RF Power", "mid", [](const datCh& ch) { return ch.power; }, 2, false},
        {"RF Power", "Mid-H", [](const datCh& ch) { return ch.power; }, 2, false},
        {"SKIP", "PSKIP", [](const datCh& ch) { return ch.skip; }, 1, true},
        {"SKIP", "skip", [](const datCh& ch) { return ch.skip; }, 1, false},
        {"Repeater Tone", "254.1hz", [](const datCh& ch) { return ch.toneIndex; }, 49, false},
        {"TSQL Frequency", "67.1Hz", [](const datCh& ch) { return ch.tsqlIndex; }, -1, true},
        {"DTCS Code", "754", [](const datCh& ch) { return ch.dtcsIndex; }, 103, false},
        {"DTCS Code", "23", [](const datCh& ch) { return ch.dtcsIndex; }, 0, false},
        {"DTCS Code", "024", [](const datCh& ch) { return ch.dtcsIndex; }, -1, true},
        {"DTCS Polarity", "tr-rn", [](const datCh& ch) { return ch.dtcsPolarity; }, 2, false},
        {"DTMF", "DTMF", [](const datCh& ch) { return ch.dtmf; }, 1, false},
        {"Name Disp", "ON", [](const datCh& ch) { return ch.nameDisplay ? 1 : 0; }, 1, false},
        {"Offset", "0.6", offset, 600000, false},
        {"Offset", "0.60625", offset, 606250, false},
        {"Offset", "0.6013", offset, 600000, true},
        {"Offset", "60", offset, -1, true},
        {"Offset", "-0.6", offset, -1, true},
        {"Offset", "abc", offset, -1, true},
        {"Offset", "59.995", offset, 59995000, false},
    };
    // Offsets: 0.6013 is snapped to 600000 Hz and corrected, 60 and negative values are refused,
    // and 59.995 is accepted.
    ExpectSettings(cases);
}

// The texts the sheets show for a value read as the file's word for it; near
// spellings the sheets do not show stay unknown and are corrected.
TEST_F(CsvTest, TheSheetsSpellingsAreReadAsTheFilesWords) {
    const auto duplex = [](const datCh& ch) { return ch.duplex; };
    const auto step = [](const datCh& ch) { return ch.tuningStep; };
    const auto tone = [](const datCh& ch) { return ch.toneIndex; };
    const auto dtmf = [](const datCh& ch) { return ch.dtmf; };
    // Only exact spellings count: 100.0 is a tone the sheets show but 100 and 100.0 Hz are not,
    // and Inhibit is no DTMF word even though TX Inhibit uses it.
    ExpectSettings({
        {"Dup", "-DUP", duplex, 1, false},
        {"Dup", " +dup ", duplex, 2, false},
        {"Dup Reverse", "Reverse", [](const datCh& ch) { return ch.reverse; }, 1, false},
        {"TX Inhibit", "Inhibit", [](const datCh& ch) { return ch.txInhibit; }, 1, false},
        {"TS", "12.5k", step, 3, false},
        {"TS", "\"6,25K\"", step, 1, false},
        {"TS", "50k", step, 8, false},
        {"RF Power", "Mid-L", [](const datCh& ch) { return ch.power; }, 2, false},
        {"Repeater Tone", "100.0", tone, 12, false},
        {"TSQL Frequency", " 254.1", [](const datCh& ch) { return ch.tsqlIndex; }, 49, false},
        {"DTCS Polarity", "Both R", [](const datCh& ch) { return ch.dtcsPolarity; }, 3, false},
        {"DTMF", "on", dtmf, 1, false},
        {"Dup", "DUP", duplex, -1, true},
        {"Dup", "+-DUP", duplex, -1, true},
        {"TS", "12.5", step, -1, true},
        {"Repeater Tone", "100", tone, -1, true},
        {"Repeater Tone", "100.0 Hz", tone, -1, true},
        {"DTMF", "Inhibit", dtmf, -1, true},
    });
}

TEST_F(CsvTest, NamesAreCutAndCleaned) {
    // Names over six characters are cut and lower case is raised, each counted as a correction; a
    // tab is dropped silently, quotes around a comma are removed, and short names are padded.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"REPEATER", "REPEAT", true}, {"RPT 1", "RPT 1 ", false}, {"\"A,B\"", "A,B   ", false},
        {"rpt", "RPT   ", true},      {"A\tB", "AB    ", false},  {"", "      ", false},
    };
    for (const auto& [text, stored, corrected] : cases) {
        const ImportReport report = Import("CH No,Frequency,Name\r\n1,145," + text + "\r\n");
        EXPECT_EQ(Channel(image, 1).name, stored) << text;
        EXPECT_EQ(report.MessageKeys(), corrected ? Keys{"GI_Mess_Import_Correct"} : Keys{})
            << text;
    }
}

// One channel line in each text encoding a file comes in: every column lands
// in its place, and a character the program's code page has no form for
// becomes a blank, reported as a correction.
TEST_F(CsvTest, FilesAreReadInTheEncodingTheyAreIn) {
    struct Case {
        const char* what;
        std::string name;     // the name field's bytes in the file
        std::string eightBit; // the encoding of files that are not UTF-8
        std::string stored;
        bool corrected;
    };
    // The eightBit encoding applies only to files that are not UTF-8. Full-width letters become
    // plain CAF with no correction, while a letter with no code page 932 form becomes a blank and
    // counts as a correction.
    const std::vector<Case> cases = {
        {"Latin-1", "CAF\xE9", "CP1252", "CAF   ", true},
        {"UTF-8", "CAF\xC3\x89", "CP932", "CAF   ", true},
        {"UTF-8 with a byte-order mark", "CAF\xC3\x84", "CP932", "CAF   ", true},
        {"UTF-8 full-width letters", "\xEF\xBC\xA3\xEF\xBC\xA1\xEF\xBC\xA6", "CP1252", "CAF   ",
         false},
        {"code page 932", "\x82\x62\x82\x60\x82\x65", "CP932", "CAF   ", false},
        {"code page 932 lead byte before a separator", "CAF\x82", "CP932", "CAF   ", true},
        {"Latin-1 read as code page 932", "CAF\xE9", "CP932", "CAF   ", true},
    };
    for (const Case& c : cases) {
        // Only the byte-order case puts the mark before the title.
        const std::string mark =
            std::string(c.what).find("byte-order") != std::string::npos ? "\xEF\xBB\xBF" : "";
        image = DefaultImage();
        cmcLoadFile file = LoadFile(0);
        file.SetEightBitEncoding(c.eightBit);
        const ImportReport report = file.ImportContents(
            mark + "CH No,Frequency,Name,RF Power,TONE\r\n0,146.52," + c.name + ",Low,TSQL\r\n");
        const datCh ch = Channel(image, 0);
        // Later columns must still land in place, showing the name's bytes did not shift the
        // fields.
        EXPECT_EQ(ch.rxHz, 146520000u) << c.what;
        EXPECT_EQ(ch.name, c.stored) << c.what;
        EXPECT_EQ(ch.power, 1) << c.what;    // Low
        EXPECT_EQ(ch.toneMode, 2) << c.what; // TSQL
        EXPECT_EQ(report.MessageKeys(), c.corrected ? Keys{"GI_Mess_Import_Correct"} : Keys{})
            << c.what;
    }
}

TEST_F(CsvTest, PskipExportedFromAMemorySheetComesBackAsSkip) {
    const std::string contents = "CH No,Frequency,SKIP\r\n0,145,PSKIP\r\n";
    EXPECT_EQ(Import(contents).MessageKeys(), Keys{"GI_Mess_Import_Correct"});
    EXPECT_EQ(Channel(image, 0).skip, 1);
}

TEST_F(CsvTest, ScanEdgeSheetDefaultsToSkip) {
    // Sheet 2 puts file channel 0 at index 200 and 5 at 205; without a SKIP column they are
    // skipped, and an explicit OFF clears that.
    EXPECT_EQ(Import("CH No,Frequency\r\n0,145\r\n5,146\r\n", 2).MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 200).skip, 1);
    EXPECT_EQ(Channel(image, 205).rxHz, 146000000u);
    EXPECT_FALSE(Channel(image, 201).inUse);
    EXPECT_EQ(Import("CH No,Frequency,SKIP\r\n0,145,OFF\r\n", 2).MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 200).skip, 0);
}

TEST_F(CsvTest, CallSheetFallsBackToTheDefaultCallChannel) {
    // Sheet 3 holds only channel 206.
    const datCh defaultCall = Channel(DefaultImage(), 206);
    Put(image, BusyChannel(206, 1));
    // 175 MHz is refused; instead of discarding the line, the call channel becomes the default
    // one, counted as a correction.
    EXPECT_EQ(Import("CH No,Frequency\r\n0,175\r\n", 3).MessageKeys(),
              Keys{"GI_Mess_Import_Correct"});
    EXPECT_EQ(Channel(image, 206), defaultCall);

    Put(image, BusyChannel(206, 1));
    // A file with only the title also resets the call channel to its default and reports no data.
    EXPECT_EQ(Import("CH No,Frequency\r\n", 3).MessageKeys(), Keys{"GI_Mess_Import_NoData"});
    EXPECT_EQ(Channel(image, 206), defaultCall);

    // Here PSKIP brings no correction, unlike on a memory sheet.
    EXPECT_EQ(Import("CH No,Frequency,SKIP\r\n0,150,PSKIP\r\n", 3).MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 206).rxHz, 150000000u);
}

TEST_F(CsvTest, SecondMemoryPageTakesItsOwnChannels) {
    const datCh first = Channel(image, 0);
    // pageStart 100 on sheet 1 maps file channel 0 to index 100 and leaves the first page as it
    // was.
    EXPECT_EQ(Import("CH No,Frequency\r\n0,147\r\n", 1, kEnglish, 100).MessageKeys(), Keys{});
    EXPECT_EQ(Channel(image, 100).rxHz, 147000000u);
    EXPECT_EQ(Channel(image, 0), first);
}

TEST_F(CsvTest, ReportOrderAndTheMessagesShown) {
    RecordingPresenter presenter;
    cmcLoadFile file = LoadFile(0);
    file.SetMessageTexts(&texts);
    // One discarded line and one cut name give their messages in this order: discards first, then
    // corrections.
    file.ShowReport(Import("CH No,Frequency,Name\r\n1,135,X\r\n2,145,TOOLONGNAME\r\n"));
    EXPECT_EQ(presenter.texts, (std::vector<std::string>{
                                   "Some channels are read as blank due to invalid value/setting.",
                                   "Some settings are changed to the valid value."}));
}

TEST_F(CsvTest, NotesNameEachFieldNotTakenAsGiven) {
    using namespace CsvColumns;
    const ImportReport report = Import("CH No,Frequency,Name,DTCS Code,Offset\r\n"
                                       "1,146.52,OK\r\n"
                                       "2,135,X\r\n"
                                       "3,146.5213,TOOLONGNAME,999,0.6\r\n"
                                       "4,146.52,\xc3\xa9"
                                       "A,023,0.60001\r\n",
                                       1, kEnglish, 100);
    const struct {
        int index, column;
        bool discarded;
    } expected[] = {{102, kFrequency, true}, {103, kFrequency, false}, {103, kName, false},
                    {103, kDtcsCode, false}, {104, kOffset, false},    {104, kName, false}};
    ASSERT_EQ(report.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(report.notes[i].index, expected[i].index) << i;
        EXPECT_EQ(report.notes[i].column, expected[i].column) << i;
        EXPECT_EQ(report.notes[i].discarded, expected[i].discarded) << i;
    }
    EXPECT_EQ(report.discarded, 1);
    EXPECT_EQ(report.corrections, 2);

    // The call sheet takes its default channel for an unusable frequency.
    const ImportReport call = Import("CH No,Frequency\r\n0,99\r\n", 3);
    ASSERT_EQ(call.notes.size(), 1u);
    EXPECT_EQ(call.notes[0].index, 206);
    // Not a discard, since the default channel takes the line's place.
    EXPECT_FALSE(call.notes[0].discarded);
}

// Channels of every kind of setting on each importable sheet; the image is
// compared byte for byte after export and import.
class CsvRoundTripTest : public CsvTest,
                         public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// Used channels keep every setting; an empty one keeps only being empty.
void ExpectSameChannel(const datCh& imported, const datCh& exported) {
    EXPECT_EQ(imported.inUse, exported.inUse) << exported.index;
    if (exported.inUse) {
        EXPECT_EQ(imported, exported) << exported.index;
    }
}

// Every fifth channel (i % 5 == 4) is unused, except on the call sheet, whose single channel stays
// used.
void FillSheet(cmcEeprom& image, int first, int count) {
    for (int i = 0; i < count; ++i) {
        datCh ch = BusyChannel(first + i, i);
        ch.inUse = i % 5 != 4 || first == 206;
        Put(image, ch);
    }
}

TEST_P(CsvRoundTripTest, ExportThenImportGivesTheSameImage) {
    const auto [sheet, german] = GetParam();
    // First index and channel count of sheets 0 to 3.
    const int first[] = {0, 100, 200, 206};
    const int count[] = {100, 100, 6, 1};
    // Sheet 1 is the second memory page, so its indices start at 100.
    const int pageStart = sheet == 1 ? 100 : 0;
    FillSheet(image, first[sheet], count[sheet]);
    const CsvSeparators separators = german ? kGerman : kEnglish;
    const std::string text = Export(sheet, separators, pageStart);
    const cmcEeprom exported = image;

    // Importing into a fresh default image means every matching setting came from the file.
    image = DefaultImage();
    const ImportReport report = Import(text, sheet, separators, pageStart);
    EXPECT_EQ(report.MessageKeys(), Keys{});
    for (int index = first[sheet]; index < first[sheet] + count[sheet]; ++index)
        ExpectSameChannel(Channel(image, index), Channel(exported, index));
}

// Eight runs: the four importable sheets, each with English and German separators.
INSTANTIATE_TEST_SUITE_P(Sheets, CsvRoundTripTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Bool()));

TEST_F(CsvTest, ExportFileIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    cmcLoadFile file = LoadFile(0);
    file.SetMessageTexts(&texts);
    FileFailure failure;
    // ExportToFile returns false when it has written the file, with no failure reason, and the
    // file holds exactly what ExportText gives.
    EXPECT_FALSE(file.ExportToFile(path, failure));
    EXPECT_FALSE(failure.HasReason());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), Export(0));

    RecordingPresenter presenter;
    // A folder that does not exist makes it return true, show the open error once and keep the
    // system error number.
    EXPECT_TRUE(file.ExportToFile(dir.filePath("missing/out.csv"), failure));
    EXPECT_EQ(presenter.texts, (std::vector<std::string>{"File error.\n\nCannot open the file."}));
    EXPECT_EQ(failure.systemError, ENOENT);
}

// Export, a spreadsheet program's conversion to its own format and back, and
// import leave the channels as they were.
TEST_F(CsvTest, RoundTripThroughASpreadsheetProgram) {
    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty())
        GTEST_SKIP() << "libreoffice is not installed; the spreadsheet round trip is skipped";
    FillSheet(image, 0, 100);
    const cmcEeprom exported = image;
    QTemporaryDir dir;
    cmcLoadFile file = LoadFile(0);
    FileFailure failure;
    ASSERT_FALSE(file.ExportToFile(dir.filePath("sheet.csv"), failure));
    // Runs a headless conversion with its own profile in the temporary folder, writing into a
    // folder named after the target format; it succeeds only if the process ends within 180
    // seconds with exit code 0.
    const auto convert = [&](const QString& to, const QString& input, const QString& filter) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"),
                               "--headless", "--infilter=" + filter, "--convert-to", to, "--outdir",
                               dir.filePath(to.section(':', 0, 0)), input});
        return process.waitForFinished(180000) && process.exitCode() == 0;
    };
    // CSV to xlsx and back, so the file the import reads was written by the spreadsheet program.
    ASSERT_TRUE(convert("xlsx", dir.filePath("sheet.csv"), "CSV:44,34,76,1"));
    ASSERT_TRUE(convert("csv:Text - txt - csv (StarCalc):44,34,76,1",
                        dir.filePath("xlsx/sheet.xlsx"), "Calc MS Excel 2007 XML"));
    QFile back(dir.filePath("csv/sheet.csv"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    image = DefaultImage();
    // The same load file, still on sheet 0 with English separators, imports the converted text
    // into a fresh default image.
    const ImportReport report = file.ImportContents(back.readAll().toStdString());
    EXPECT_EQ(report.MessageKeys(), Keys{});
    for (int index = 0; index < 100; ++index)
        ExpectSameChannel(Channel(image, index), Channel(exported, index));
}

} // namespace
