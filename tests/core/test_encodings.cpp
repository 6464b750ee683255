/*
 * Table-driven checks of the codecs that carry radio settings between their stored form and what
 * the user sees or types: frequency units and grid snapping, decimal and whole-number entry with
 * rounding and clamping, tone and DTCS tables, choice labels, output power, weather channels,
 * names, free text, DTMF digits, list numbering and foghorn frequencies. Each case pairs an input
 * with its expected stored or shown value, and the streamed input or SCOPED_TRACE names a failing
 * case.
 */
#include "radio/catalogue/ChannelChoices.h"
#include "radio/catalogue/ChannelListText.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/DecimalEntry.h"
#include "radio/encodings/DtmfCodec.h"
#include "radio/encodings/FoghornFrequency.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/encodings/NumberEntry.h"
#include "radio/encodings/OutputPower.h"
#include "radio/encodings/ToneCodec.h"
#include "radio/image/WeatherChannels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace FrequencyCodec;

TEST(Encodings, UnitChoiceAndCounts) {
    struct Case {
        std::uint32_t frequency, offset;
        bool receive6k25, offset6k25;
        std::uint16_t receiveCount, offsetCount;
    };
    // Worked counts: 146012500 / 6250 = 23362, 146010000 / 5000 = 29202, and 600000 is 120 steps
    // of 5 kHz or 96 of 6.25 kHz; the offset follows the receive unit when it fits that grid, but
    // 5000 is no 6.25 kHz multiple and stays on 5 kHz.
    const Case cases[] = {
        {146012500, 0, true, true, 23362, 0},          // 6.25 kHz multiple only
        {146010000, 600000, false, false, 29202, 120}, // both 5 kHz multiples
        {146012500, 600000, true, true, 23362, 96},    // both 6.25 kHz multiples
        {146012500, 5000, true, false, 23362, 1},      // each on its own
        {146011000, 0, false, false, 29202, 0},        // off both grids: remainder dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        const UnitBits units = ChooseUnits(c.frequency, c.offset);
        EXPECT_EQ(units.receive6k25, c.receive6k25);
        EXPECT_EQ(units.offset6k25, c.offset6k25);
        EXPECT_EQ(ToUnitCount(c.frequency, units.receive6k25), c.receiveCount);
        EXPECT_EQ(ToUnitCount(c.offset, units.offset6k25), c.offsetCount);
    }
    EXPECT_EQ(FromUnitCount(23362, true), 146012500u);
    EXPECT_EQ(FromUnitCount(29202, false), 146010000u);
    // 400000000 / 5000 is 80000, above the 65535 a 16-bit count holds.
    EXPECT_EQ(ToUnitCount(400000000, false), 0xFFFF); // too large for the count: held, not wrapped
}

TEST(Encodings, GridSnap) {
    // 146013000 is 500 Hz from 146012500 but 2000 Hz from 146015000, so the 6.25 kHz point wins;
    // 146011000 is 1000 Hz from 146010000 but 1500 Hz from 146012500, so the 5 kHz point wins.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {146013000, 146012500}, // 6.25 kHz grid nearer
        {146011000, 146010000}, // 5 kHz grid nearer
        {146012500, 146012500}, {146010000, 146010000}, {600000, 600000}, {0, 0},
        {146002500, 146005000}, // equal distance to 5000 and 0: the 5 kHz grid, rounded up
        {146048000, 146050000}, // into the next block
        {173999000, 174000000},
    };
    for (const auto& [typed, snapped] : cases)
        EXPECT_EQ(SnapToChannelGrid(typed), snapped) << typed;
}

TEST(Encodings, DecimalEntryParsesRoundsAndClamps) {
    const DecimalEntry& rx = ReceiveFrequencyEntry();
    // Six decimal places with limits -5000000 and 999000000; "1.5" would be 1500000, and the
    // seventh decimal digit only decides rounding.
    const DecimalEntry wide(6, -5000000, 999000000);
    // The receive entry clamps to 136000000..174000000 and the offset entry to at most 20000000,
    // as the "100", "999" and "25" cases show; "146.01234567" is cut to its first nine characters
    // "146.01234", giving 146012340, and "146.5.2" reads as 146.5.
    const std::vector<std::tuple<const DecimalEntry*, std::string, std::optional<std::int64_t>>>
        cases = {
            {&rx, "146.0125", 146012500},
            {&rx, "146.52", 146520000},
            {&rx, "1 4 6 . 5 2 MHz", 146520000}, // only digits, "." and "-" are kept
            {&rx, "146.01234567", 146012340},    // at most 9 characters are read
            {&rx, "146.5.2", 146500000},
            {&rx, "100", 136000000}, // raised to the minimum
            {&rx, "999", 174000000}, // lowered to the maximum
            {&rx, "", std::nullopt},
            {&rx, "abc", std::nullopt},
            {&rx, ".", std::nullopt},
            {&rx, "-", std::nullopt},
            {&wide, "1.0000005", 1000001}, // half away from zero
            {&wide, "1.0000004", 1000000},
            {&wide, "-.0000005", -1},
            {&wide, ".5", 500000},
            {&wide, "-9", -5000000},
            {&OffsetFrequencyEntry(), "25", 20000000},
        };
    for (const auto& [entry, typed, expected] : cases)
        EXPECT_EQ(entry->Parse(typed), expected) << typed;
}

TEST(Encodings, DecimalEntryTexts) {
    const DecimalEntry& rx = ReceiveFrequencyEntry();
    // Texts are right-aligned in ten characters with six decimals, so 0.6 gets two leading spaces
    // and -0.6 one.
    EXPECT_EQ(rx.Format(146010000), "146.010000");
    EXPECT_EQ(OffsetFrequencyEntry().Format(600000), "  0.600000");
    EXPECT_EQ(DecimalEntry(6, -5000000, 0).Format(-600000), " -0.600000");

    EXPECT_EQ(rx.StartEditing(std::nullopt).text, "");
    EXPECT_EQ(rx.StartEditing(146010000).text, "146.010000");
    const auto emptyAtPoint = rx.StartAtPoint(std::nullopt);
    // Caret 2 sits just after the point of "0.000000", and caret 4 just after the point of
    // "146.010000".
    EXPECT_EQ(emptyAtPoint.text, "0.000000");
    EXPECT_EQ(emptyAtPoint.caret, 2);
    EXPECT_EQ(rx.StartAtPoint(146010000).caret, 4);
}

TEST(Encodings, ToneAndDtcsTables) {
    // Both tables strictly ascending and filled to the end.
    for (int i = 1; i < ToneCodec::kToneCount; ++i)
        EXPECT_LT(ToneCodec::ToneTenthsHz(i - 1), ToneCodec::ToneTenthsHz(i)) << i;
    for (int i = 1; i < ToneCodec::kDtcsCount; ++i)
        EXPECT_LT(ToneCodec::DtcsCode(i - 1), ToneCodec::DtcsCode(i)) << i;

    // Index 0 is the first tone and 49 the last; 50 is past the end, so its text is empty, as is
    // DTCS index -1.
    EXPECT_EQ(ToneCodec::ToneText(0), "67.0");
    EXPECT_EQ(ToneCodec::ToneText(ToneCodec::kDefaultToneIndex), "88.5");
    EXPECT_EQ(ToneCodec::ToneText(49), "254.1");
    EXPECT_EQ(ToneCodec::ToneText(50), "");
    EXPECT_EQ(ToneCodec::DtcsText(ToneCodec::kDefaultDtcsIndex), "023");
    EXPECT_EQ(ToneCodec::DtcsText(103), "754");
    EXPECT_EQ(ToneCodec::DtcsText(-1), "");
}

TEST(Encodings, TypedToneChoosesNearest) {
    // "68.15" lies as far from index 0 as from index 1, so the lower index wins and "68.16" goes
    // to 1; anything past the table, even a number too long for an integer, clamps to the last
    // tone, 49.
    const std::pair<std::string, std::optional<int>> tones[] = {
        {"88.5", 8},
        {"88", 8},
        {"68.15", 0} /* equal distance: first */,
        {"68.16", 1},
        {"0", 0},
        {"300", 49},
        {"99999999999999999999", 49},
        {"x", std::nullopt},
    };
    for (const auto& [typed, index] : tones)
        EXPECT_EQ(ToneCodec::NearestTone(typed), index) << typed;
    // "25" reads as code 025 at index 1, and "999" clamps to the last code, index 103.
    const std::pair<std::string, std::optional<int>> codes[] = {
        {"024", 0} /* between 023 and 025 */,
        {"25", 1},
        {"754", 103},
        {"999", 103},
        {"", std::nullopt},
    };
    for (const auto& [typed, index] : codes)
        EXPECT_EQ(ToneCodec::NearestDtcs(typed), index) << typed;
}

TEST(Encodings, ChoiceTexts) {
    using namespace ChannelChoices;
    EXPECT_EQ(PolarityText(1), "TN-RR");
    EXPECT_EQ(PolarityText(3), "Both R");
    EXPECT_EQ(ToneModeText(kDtcsTransmit), "DTCS(T)");
    EXPECT_EQ(ToneModeText(kDtcsReverse), "DTCS-R");
    // Every label function gives an empty text for a value past its list, as with tone mode 7,
    // step 9, duplex 3 and bank 11.
    EXPECT_EQ(ToneModeText(7), "");
    EXPECT_EQ(TuningStepText(1), "6.25k");
    EXPECT_EQ(TuningStepText(8), "50k");
    EXPECT_EQ(TuningStepText(9), "");
    EXPECT_EQ(DuplexText(2), "+DUP");
    EXPECT_EQ(DuplexText(3), "");
    EXPECT_EQ(ReverseText(1), "Reverse");
    EXPECT_EQ(TxInhibitText(1), "Inhibit");
    EXPECT_EQ(ModeText(kModeFmNarrow), "FM-N");
    EXPECT_TRUE(ModeWarns(kModeFmNarrow, false));
    EXPECT_FALSE(ModeWarns(kModeFmNarrow, true));
    EXPECT_EQ(BankText(0), "Bank-A");
    EXPECT_EQ(BankText(9), "Bank-J");
    EXPECT_EQ(BankText(kBankNone), "OFF");
    EXPECT_EQ(BankText(11), "");
    EXPECT_EQ(UnitText(true), "6.25k");
}

TEST(Encodings, OutputPowerVariants) {
    struct Case {
        int stored;
        bool highPower;
        int level;
        const char* text;
    };
    // Without the high-power flag only three levels exist, so stored 2 and 3 both read as level 2,
    // "Mid"; with it they are "Mid-L" and "Mid-H".
    const Case cases[] = {
        {3, false, 2, "Mid"},  {2, false, 2, "Mid"},  {2, true, 2, "Mid-L"},
        {3, true, 3, "Mid-H"}, {0, false, 0, "High"}, {1, true, 1, "Low"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputPower::Read(c.stored, c.highPower), c.level) << c.stored;
        EXPECT_EQ(OutputPower::Text(c.stored, c.highPower), c.text) << c.stored;
    }
    // A three-level set stores mid-high as kMidLow, the mid value that set reads back.
    EXPECT_EQ(OutputPower::ToStore(OutputPower::kMidHigh, false), OutputPower::kMidLow);
    EXPECT_EQ(OutputPower::ToStore(OutputPower::kMidHigh, true), OutputPower::kMidHigh);
    EXPECT_EQ(OutputPower::LevelCount(false), 3);
    EXPECT_EQ(OutputPower::LevelCount(true), 4);
}

TEST(Encodings, WeatherChannels) {
    EXPECT_EQ(WeatherChannels::FrequencyHz(0), 162550000u);
    EXPECT_EQ(WeatherChannels::FrequencyHz(9), 163275000u);
    // Only indexes 0 to 9 have a frequency; 10 and -1 give 0.
    EXPECT_EQ(WeatherChannels::FrequencyHz(10), 0u);
    EXPECT_EQ(WeatherChannels::FrequencyHz(-1), 0u);
}

TEST(Encodings, NamesAndFreeText) {
    using namespace ChannelNameCodec;
    // Names are upper-cased, cut or padded with spaces to six characters, and "_" and any
    // character outside the accepted set, such as "~`{|}", NUL, DEL or either non-ASCII byte,
    // becomes a space.
    const std::pair<std::string, std::string> names[] = {
        {"ab_c", "AB C  "},   {"abcdefgh", "ABCDEF"}, {"", "      "},
        {"x~`{|}", "X     "}, {"!/:@[^", "!/:@[^"},   {std::string("\x82\xA0z\0\x7F", 5), "  Z   "},
    };
    for (const auto& [typed, stored] : names)
        EXPECT_EQ(EnterName(typed), stored) << typed;

    // The outputs show a comment width of 16 bytes: 12 characters plus 4 spaces; in the next cases
    // 15 + 2 bytes would need 17, so the pair is dropped, while 14 + 2 fits exactly and "z" is
    // cut.
    EXPECT_EQ(EnterFreeText("Hello, world", kCommentWidth), "Hello, world    ");
    // A double-byte character that would straddle the end is left out whole.
    EXPECT_EQ(EnterFreeText(std::string(15, 'a') + "\x82\xA0", kCommentWidth),
              std::string(15, 'a') + " ");
    EXPECT_EQ(EnterFreeText(std::string(14, 'a') + "\x82\xA0z", kCommentWidth),
              std::string(14, 'a') + "\x82\xA0");
}

TEST(Encodings, DtmfEntryAndText) {
    // Digits are packed two per byte, high nibble first, with "*" as E and "#" as F, so "12*#"
    // becomes 0x12 0xEF in a 12-byte field holding up to 24 digits.
    const DtmfCodec::Code code = DtmfCodec::Enter("12*#");
    ASSERT_EQ(code.bytes.size(), 12u);
    EXPECT_EQ(code.bytes[0], 0x12);
    EXPECT_EQ(code.bytes[1], 0xEF);
    for (std::size_t i = 2; i < code.bytes.size(); ++i)
        EXPECT_EQ(code.bytes[i], 0) << i;
    EXPECT_EQ(code.length, 4);
    EXPECT_EQ(DtmfCodec::Text(code.bytes.data(), code.bytes.size(), code.length), "12*#");

    const std::pair<std::string, std::string> entries[] = {
        {"1x2 e F", "12*#"}, // E is "*", F is "#", others ignored
        {"abcd0", "ABCD0"},
        {"", ""},
        {std::string(30, '9'), std::string(24, '9')},
    };
    for (const auto& [typed, shown] : entries) {
        const DtmfCodec::Code c = DtmfCodec::Enter(typed);
        EXPECT_EQ(c.length, shown.size()) << typed;
        EXPECT_EQ(DtmfCodec::Text(c.bytes.data(), c.bytes.size(), c.length), shown) << typed;
    }
    // With an odd count the last digit takes the high nibble and the low nibble stays 0.
    const DtmfCodec::Code odd = DtmfCodec::Enter("123");
    EXPECT_EQ(odd.bytes[1], 0x30);
    const std::vector<std::uint8_t> full(12, 0x11);
    // A length of 200 is capped at the 24 digits the 12 bytes hold.
    EXPECT_EQ(DtmfCodec::Text(full.data(), full.size(), 200), std::string(24, '1'));
}

TEST(Encodings, ListNumbers) {
    EXPECT_EQ(ChannelListText::NumberFrom0(0), "0");
    // NumberFrom1 shows the index plus one, and DtmfMemory shows the index as one hex digit.
    EXPECT_EQ(ChannelListText::NumberFrom1(99), "100");
    EXPECT_EQ(ChannelListText::BankLetter(9), "J");
    const char* edges[] = {"1A", "1B", "2A", "2B", "3A", "3B"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ChannelListText::ScanEdge(i), edges[i]);
    EXPECT_EQ(ChannelListText::DtmfMemory(0), "d0");
    EXPECT_EQ(ChannelListText::DtmfMemory(15), "dF");
}

TEST(Encodings, FoghornFrequency) {
    EXPECT_EQ(FoghornFrequency::Text(20), "400");
    EXPECT_EQ(FoghornFrequency::Text(65), "850");
    // "404" stores 20 and "405" stores 21, so a value halfway between two steps rounds up; values
    // beyond either end clamp to 0 or 65.
    const std::pair<std::string, int> cases[] = {
        {"404", 20}, {"405", 21}, {"900", 65}, {"100", 0}, {"-500", 0}};
    for (const auto& [typed, stored] : cases) {
        const auto hz = FoghornFrequency::Entry().Parse(typed);
        ASSERT_TRUE(hz) << typed;
        EXPECT_EQ(FoghornFrequency::Stored(*hz), stored) << typed;
    }
    EXPECT_FALSE(FoghornFrequency::Entry().Parse("Hz"));
}

TEST(Encodings, NumberEntryOffsetRoundingAndWrap) {
    // Stored 0..9 shown as 1..10: "10" stores 9, "0" would be -1 and clamps to 0, non-digits in
    // "WX 4" are ignored, and Next and Previous wrap at the ends.
    const NumberEntry weather(0, 9, 1, 1); // shown as WX1-WX10
    EXPECT_EQ(weather.Text(9), "10");
    EXPECT_EQ(weather.Next(9), 0);
    EXPECT_EQ(weather.Previous(0), 9);
    EXPECT_EQ(weather.Parse("10"), 9);
    EXPECT_EQ(weather.Parse("0"), 0);
    EXPECT_EQ(weather.Parse("WX 4"), 3);
    EXPECT_EQ(weather.Parse("99999999999999999999"), 9);
    EXPECT_TRUE(weather.StartsEntry('7'));
    EXPECT_FALSE(weather.StartsEntry('-'));

    // Step 10 over -100..100: "15" rounds to 20 and "-14" to -10, and Next past 100 wraps to -100;
    // a minus sign starts entry only here, where the range reaches below zero.
    const NumberEntry signedTens(-100, 100, 10);
    EXPECT_EQ(signedTens.Parse("-15"), -20); // halves away from zero
    EXPECT_EQ(signedTens.Parse("-14"), -10);
    EXPECT_EQ(signedTens.Parse("15"), 20);
    EXPECT_EQ(signedTens.Next(100), -100);
    EXPECT_TRUE(signedTens.StartsEntry('-'));
}
