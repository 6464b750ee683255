/*
 * Tests the channel codec, the default images, the destination rules, the band plans and the
 * channel checks against an in-memory EEPROM image. Each test builds an image with BlankImage or
 * DefaultImage. It then writes channels with ChannelCodec::Encode or sets bytes directly, and
 * reads them back with Decode or the little-endian helpers to pin down the stored layout. Some
 * images are filled with 0xFF, 0x55 or random bytes, so that any bit the encoder must keep would
 * show up as changed. The random test checks every address against a mask of the bits one encode
 * may touch.
 */
#include "radio/catalogue/ChannelChecks.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/DestinationRules.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/RadioIdentity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace MemoryMap;

// Sizes the image to the full EepromMap::kImageSize before filling, so every address the tests
// read exists, including the part past the cloned range.
cmcEeprom BlankImage(std::uint8_t fill = 0) {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    image.Fill(fill);
    return image;
}

// Starts from an all-zero image, so any byte FillDefaultImage does not write stays zero.
cmcEeprom DefaultImage(int destination) {
    cmcEeprom image = BlankImage();
    FillDefaultImage(image, destination);
    return image;
}

// A channel with every member away from its fresh value.
datCh BusyChannel(int kind, int index) {
    // Every member set here differs from a default-constructed datCh, so a field the codec drops
    // or mixes up makes the round-trip comparison fail.
    datCh ch;
    ch.kind = kind;
    ch.index = index;
    ch.rxHz = 146012500;
    ch.offsetHz = 600000;
    ch.duplex = 2;
    ch.reverse = 1;
    ch.txInhibit = 1;
    ch.power = 3;
    ch.toneMode = 6;
    ch.bank = 7;
    ch.skip = 1;
    ch.mode = 1;
    ch.toneIndex = 49;
    ch.tsqlIndex = 12;
    ch.dtcsIndex = 103;
    ch.dtcsPolarity = 3;
    ch.dtmf = 1;
    ch.tuningStep = 8;
    ch.nameDisplay = true;
    ch.name = "AB-7 Z";
    ch.marine = true;
    return ch;
}

// Reads a little-endian 16-bit value: the low byte sits at address and the high byte at address +
// 1.
std::uint16_t U16(const cmcEeprom& image, std::int32_t address) {
    return image.GetByte(address) | (image.GetByte(address + 1) << 8);
}

// Joins two little-endian halves, so the 32-bit value is read low word first.
std::uint32_t U32(const cmcEeprom& image, std::int32_t address) {
    return U16(image, address) | (U16(image, address + 2) << 16);
}

} // namespace

TEST(ChannelCodec, RoundTripEveryKind) {
    struct Case {
        int kind, index;
    };
    // Covers both ends of the normal memory rows, the call channel, both ends of the marine rows,
    // both presets and both VFOs.
    for (const Case c : {Case{kKindMemory, 0}, Case{kKindMemory, 199}, Case{kKindMemory, 203},
                         Case{kKindMemory, kCallChannel}, Case{kKindMemory, kMarineFirst},
                         Case{kKindMemory, kMarineLast}, Case{kKindPreset, 0}, Case{kKindPreset, 1},
                         Case{kKindVfo, 0}, Case{kKindVfoAlt, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index);
        cmcEeprom image = BlankImage();
        const datCh written = BusyChannel(c.kind, c.index);
        ChannelCodec::Encode(written, image);
        datCh expected = written;
        // Decode records which image the channel came from, so the expected value must point at
        // the same image before the equality check.
        expected.image = &image;
        // 146.0125 is on the 6.25 kHz grid only and 0.600 on both: both in 6.25 kHz.
        expected.rxUnit6k25 = true;
        expected.offsetUnit6k25 = true;
        // Rows that store no bank read back as bank 10, as do marine rows, whose bank is forced.
        if (c.kind != kKindMemory || c.index == kCallChannel || c.index >= kMarineFirst)
            expected.bank = 10; // no bank stored: none
        // Only memory rows other than the call channel keep the marine flag.
        if (c.kind != kKindMemory || c.index == kCallChannel)
            expected.marine = false;
        // The VFOs and the call channel have no stored skip, so skip always reads back as 0.
        if (c.kind == kKindVfo || c.kind == kKindVfoAlt || c.index == kCallChannel)
            expected.skip = 0;
        EXPECT_EQ(ChannelCodec::Decode(image, c.kind, c.index), expected);

        // Clearing inUse and encoding again checks that an empty memory row keeps its frequency
        // and name, and only its used state changes.
        datCh empty = written;
        empty.inUse = false;
        ChannelCodec::Encode(empty, image);
        const datCh decoded = ChannelCodec::Decode(image, c.kind, c.index);
        // The call channel is left out, because it always decodes as in use (see FlagByteRules).
        if (c.kind == kKindMemory && c.index != kCallChannel) {
            EXPECT_FALSE(decoded.inUse);
            EXPECT_EQ(decoded.rxHz, written.rxHz); // the record is still written
            EXPECT_EQ(decoded.name, written.name);
        }
    }
}

TEST(ChannelCodec, StoredFormOfAMemoryRecord) {
    cmcEeprom image = BlankImage();
    datCh ch;
    ch.kind = kKindMemory;
    ch.index = 3;
    ch.rxHz = 146010000;
    ch.offsetHz = 600000;
    ChannelCodec::Encode(ch, image);
    // A memory record stores the frequency divided by its step: 146010000 / 5000 = 29202 and
    // 600000 / 5000 = 120. Both unit bits stay clear for the 5 kHz grid.
    EXPECT_EQ(U16(image, RecordAddress(3)), 29202);
    EXPECT_EQ(U16(image, RecordAddress(3) + 2), 120);
    EXPECT_EQ(image.GetByte(RecordAddress(3) + kRecUnits) & 0xC0, 0);

    ch.rxHz = 146012500;
    ch.offsetHz = 0;
    ChannelCodec::Encode(ch, image);
    // 146012500 is only on the 6.25 kHz grid, so it is stored as 146012500 / 6250 = 23362, and
    // both unit bits (0xC0) are set even though an offset of 0 fits either grid.
    EXPECT_EQ(U16(image, RecordAddress(3)), 23362);
    EXPECT_EQ(image.GetByte(RecordAddress(3) + kRecUnits) & 0xC0, 0xC0);

    ch.kind = kKindPreset;
    ch.index = 1;
    ChannelCodec::Encode(ch, image);
    // Preset records keep the frequency in plain Hz as a 32-bit value, but the unit bits are still
    // written.
    EXPECT_EQ(U32(image, kPresetF2), 146012500u);
    EXPECT_EQ(image.GetByte(kPresetF2 + kStUnits) & 0xC0, 0xC0);
}

TEST(ChannelCodec, FlagByteRules) {
    struct Case {
        std::uint8_t before;
        bool inUse;
        std::uint8_t after;
    };
    // Used: marine on, skip, bank H (7). Bit 7 is kept in both directions.
    for (const Case c : {Case{0x00, false, 0x3A}, Case{0x80, false, 0xBA}, Case{0x7F, false, 0x3A},
                         Case{0x3A, true, 0x57}, Case{0xBA, true, 0xD7}, Case{0x20, true, 0x57}}) {
        cmcEeprom image = BlankImage();
        image.SetByte(FlagByteAddress(42), c.before);
        datCh ch = BusyChannel(kKindMemory, 42);
        ch.inUse = c.inUse;
        ChannelCodec::Encode(ch, image);
        EXPECT_EQ(image.GetByte(FlagByteAddress(42)), c.after) << int(c.before) << c.inUse;
    }
    cmcEeprom image = BlankImage();
    image.SetByte(FlagByteAddress(5), 0x3A);
    const datCh empty = ChannelCodec::Decode(image, kKindMemory, 5);
    EXPECT_FALSE(empty.inUse);
    EXPECT_EQ(empty.bank, 10);
    EXPECT_EQ(empty.skip, 1);
    // The call channel reads as in use whatever its flag byte holds.
    EXPECT_TRUE(ChannelCodec::Decode(image, kKindMemory, kCallChannel).inUse);
}

TEST(ChannelCodec, LeftUnchangedBitsSurviveAnEncode) {
    // With every byte set to 0xFF, any bit left at 1 after encoding an all-zero channel is one the
    // encoder leaves alone.
    cmcEeprom image = BlankImage(0xFF);
    datCh zero;
    zero.kind = kKindMemory;
    zero.index = 17;
    zero.nameDisplay = false;
    ChannelCodec::Encode(zero, image);
    // 0x03 means only the top six bits of the units byte are written. The random test's 0xFC mask
    // gives the same rule.
    EXPECT_EQ(image.GetByte(RecordAddress(17) + kRecUnits), 0x03);
    // Only bit 0 of the options byte survives in a memory record.
    EXPECT_EQ(image.GetByte(RecordAddress(17) + kRecOptions), 0x01);
    EXPECT_EQ(image.GetByte(FlagByteAddress(17)), 0x80); // kept bit 7, used, bank A
    // Only this channel's own bit in the shared name-display byte is cleared, and the bits of its
    // neighbours stay set.
    EXPECT_EQ(image.GetByte(NameDisplayByteAddress(17)), 0xFF & ~NameDisplayMask(17));

    zero.kind = kKindPreset;
    zero.index = 0;
    ChannelCodec::Encode(zero, image);
    EXPECT_EQ(image.GetByte(kPresetF1 + kStUnits), 0x03);
    EXPECT_EQ(image.GetByte(kPresetF1 + kStOptions), 0x00); // bit 0 is the name display
    // Only the empty and skip bits of the status byte are written: used and not skipped leaves
    // them clear.
    EXPECT_EQ(image.GetByte(kPresetF1 + kStStatus), 0xCF);  // used, no skip, others kept
    EXPECT_EQ(image.GetByte(kPresetF1 + kStCleared), 0xFB);
    // The channel-number and display-mode bytes of a preset are never written by an encode.
    EXPECT_EQ(image.GetByte(kPresetF1 + kStChannelNumber), 0xFF);
    EXPECT_EQ(image.GetByte(kPresetF1 + kStDisplayMode), 0xFF);
}

TEST(ChannelCodec, MarineChannelsAlwaysDisplayNamesAndHaveNoBank) {
    cmcEeprom image = BlankImage();
    // A bank stored in a marine row's flag byte is ignored on decode.
    image.SetByte(FlagByteAddress(kMarineFirst + 4), 0x03); // bank D stored
    const datCh marine = ChannelCodec::Decode(image, kKindMemory, kMarineFirst + 4);
    EXPECT_TRUE(marine.nameDisplay);
    EXPECT_EQ(marine.bank, 10);

    datCh off = BusyChannel(kKindMemory, kMarineFirst + 4);
    off.nameDisplay = false;
    const cmcEeprom before = image;
    ChannelCodec::Encode(off, image);
    // Encoding a marine row with name display off must leave the whole name-display bit area
    // untouched, because marine rows always show names.
    for (std::int32_t a = kNameDisplayBits; a < kVfoRecord; ++a)
        ASSERT_EQ(image.GetByte(a), before.GetByte(a));
    // The encode rewrites the stored bank to the no-bank value 10, even though the channel asked
    // for bank 7.
    EXPECT_EQ(image.GetByte(FlagByteAddress(kMarineFirst + 4)) & kFlagBankMask, 10);
    EXPECT_TRUE(ChannelCodec::Decode(image, kKindMemory, kMarineFirst + 4).nameDisplay);
}

TEST(ChannelCodec, WeatherChannelsAreComputed) {
    // A 0xFF image shows that weather channels are computed from the index and not read from the
    // image.
    const cmcEeprom image = BlankImage(0xFF);
    const datCh wx1 = ChannelCodec::Decode(image, kKindWeather, 0);
    EXPECT_EQ(wx1.rxHz, 162550000u);
    EXPECT_TRUE(wx1.inUse);
    EXPECT_EQ(wx1.offsetHz, 0u);
    EXPECT_EQ(wx1.toneIndex, 8);
    EXPECT_EQ(wx1.tsqlIndex, 8);
    EXPECT_EQ(wx1.dtcsIndex, 0);
    EXPECT_EQ(wx1.tuningStep, 5);
    EXPECT_TRUE(wx1.rxUnit6k25 && wx1.offsetUnit6k25);
    EXPECT_EQ(wx1.name, "      ");
    // The last weather index, 9, gives 163.275 MHz.
    EXPECT_EQ(ChannelCodec::Decode(image, kKindWeather, 9).rxHz, 163275000u);

    cmcEeprom written = image;
    ChannelCodec::Encode(wx1, written);
    // Encoding a weather channel writes nothing at all.
    EXPECT_TRUE(written.Equals(image));
}

TEST(ChannelCodec, IndexRangesOfTheKinds) {
    EXPECT_EQ(ChannelCodec::FirstIndex(kKindMemory), 0);
    // There are 307 memory rows, numbered 0 to 306.
    EXPECT_EQ(ChannelCodec::LastIndex(kKindMemory), 306);
    EXPECT_EQ(ChannelCodec::LastIndex(kKindPreset), 1);
    EXPECT_EQ(ChannelCodec::LastIndex(kKindVfo), 0);
    EXPECT_EQ(ChannelCodec::LastIndex(kKindWeather), 9);
    EXPECT_FALSE(ChannelCodec::IsValidIndex(kKindNone, 0));
    EXPECT_FALSE(ChannelCodec::IsValidIndex(kKindMemory, 307));

    cmcEeprom image = BlankImage(0x55);
    const cmcEeprom before = image;
    // Row 307 is one past the last memory row, so the encode must do nothing. The 0x55 fill would
    // show any stray write.
    datCh outside = BusyChannel(kKindMemory, 307);
    ChannelCodec::Encode(outside, image);
    EXPECT_TRUE(image.Equals(before));
    // Decoding an index outside the range gives a channel that is not in use, not an error.
    EXPECT_FALSE(ChannelCodec::Decode(image, kKindPreset, 2).inUse);
}

// Encoding a random channel at a random row changes only bytes and bits of
// that row: its record, its flag byte and its own name-display bit (kind 1),
// or the channel part, status byte and byte 29 of a state record.
TEST(ChannelCodec, EncodeWritesOnlyInsideItsRecord) {
    // The fixed seed makes every run draw the same 1500 channels, so a failure can be reproduced.
    std::mt19937 random(6810);
    auto any = [&](int n) { return static_cast<int>(random() % n); };
    const int kinds[] = {kKindMemory, kKindPreset, kKindVfo, kKindWeather};
    for (int round = 0; round < 1500; ++round) {
        cmcEeprom image = BlankImage();
        // Random bytes cover only the cloned range, and the rest of the image stays zero.
        std::vector<std::uint8_t> noise(EepromMap::kClonedSize);
        for (std::uint8_t& byte : noise)
            byte = static_cast<std::uint8_t>(random());
        image.WriteBlock(0, noise.data(), EepromMap::kClonedSize);
        const cmcEeprom before = image;

        datCh ch;
        ch.kind = kinds[any(4)];
        // Only valid indexes are drawn, so every encode should write. Every other field takes
        // values well past its normal range to test the masking.
        ch.index = any(ChannelCodec::LastIndex(ch.kind) + 1);
        ch.inUse = any(2);
        ch.rxHz = random();
        // Two draws in three keep the offset at or below 20 MHz, and the rest use any 32-bit
        // value.
        ch.offsetHz = any(3) ? random() % 20000001 : random();
        ch.duplex = any(8);
        ch.reverse = any(4);
        ch.txInhibit = any(4);
        ch.power = any(8);
        ch.toneMode = any(32);
        ch.bank = any(32);
        ch.skip = any(4);
        ch.mode = any(8);
        ch.toneIndex = any(512);
        ch.tsqlIndex = any(512);
        ch.dtcsIndex = any(512);
        ch.dtcsPolarity = any(8);
        ch.dtmf = any(4);
        ch.tuningStep = any(32);
        ch.nameDisplay = any(2);
        ch.name = std::string(static_cast<std::size_t>(any(9)), static_cast<char>(any(256)));
        ch.marine = any(2);
        ChannelCodec::Encode(ch, image);

        // The bits of each address that may change.
        std::vector<std::uint8_t> mayChange(EepromMap::kImageSize, 0);
        auto allow = [&](std::int32_t first, int count) {
            for (int i = 0; i < count; ++i)
                mayChange[first + i] = 0xFF;
        };
        if (ch.kind == kKindMemory) {
            const std::int32_t record = RecordAddress(ch.index);
            allow(record, kRecordSize);
            // These masks match the kept bits seen in LeftUnchangedBitsSurviveAnEncode: bits 0 and
            // 1 of the units byte and bit 0 of the options byte.
            mayChange[record + kRecUnits] = 0xFC;
            mayChange[record + kRecOptions] = 0xFE;
            if (HasFlagByte(ch.index))
                mayChange[FlagByteAddress(ch.index)] = 0x7F;
            if (HasNameDisplayBit(ch.index))
                mayChange[NameDisplayByteAddress(ch.index)] = NameDisplayMask(ch.index);
        } else if (ch.kind == kKindPreset || ch.kind == kKindVfo) {
            const std::int32_t state = ch.kind == kKindVfo ? kVfoRecord : PresetAddress(ch.index);
            // A preset record has the same size as the VFO record, so both allow the same span.
            allow(state, kVfoRecordSize);
            mayChange[state + kStUnits] = 0xFC;
            if (ch.kind == kKindPreset) {
                // Within that span, a preset's status byte may change only in its empty and skip
                // bits, and its cleared byte only in its cleared bit.
                mayChange[state + kStStatus] = kStatusEmpty | kStatusSkip;
                mayChange[state + kStCleared] = kClearedBit;
            }
        }
        for (std::int32_t a = 0; a < EepromMap::kImageSize; ++a) {
            // Any bit outside the allowed mask must match the image as it was before the encode.
            const std::uint8_t fixedBits = ~mayChange[a];
            ASSERT_EQ(image.Data()[a] & fixedBits, before.Data()[a] & fixedBits)
                << "kind " << ch.kind << " index " << ch.index << " address " << a;
        }
    }
}

TEST(DefaultImages, EachDestinationHasItsTellingRows) {
    for (int destination = 0; destination < Destinations::kCount; ++destination) {
        SCOPED_TRACE(destination);
        const cmcEeprom image = DefaultImage(destination);
        // The built-in images are expected to pass the signature check, which returns false.
        EXPECT_FALSE(CheckImageSignature(image, true));

        const datCh first = ChannelCodec::Decode(image, kKindMemory, 0);
        EXPECT_TRUE(first.inUse);
        if (destination == 0) {
            EXPECT_EQ(first.rxHz, 146010000u);
            EXPECT_EQ(first.offsetHz, 600000u);
        }
        if (destination == 4 || destination == 15) {
            EXPECT_EQ(first.rxHz, 145000000u);
        }
        // The VFO starts on the same frequency as row 0.
        EXPECT_EQ(ChannelCodec::Decode(image, kKindVfo, 0).rxHz, first.rxHz);
        // In every default image, rows 1 up to the call channel are empty.
        for (int index = 1; index < kCallChannel; ++index)
            ASSERT_FALSE(ChannelCodec::Decode(image, kKindMemory, index).inUse) << index;

        int marineInUse = 0;
        for (int index = kMarineFirst; index <= kMarineLast; ++index) {
            const datCh marine = ChannelCodec::Decode(image, kKindMemory, index);
            if (!marine.inUse)
                continue;
            ++marineInUse;
            EXPECT_EQ(marine.name.substr(0, 3), " M-");
            // Duplex marine channels use a 4.6 MHz offset and all others have none.
            EXPECT_EQ(marine.offsetHz, marine.duplex ? 4600000u : 0u);
        }
        // 87 marine rows are in use in every destination's default image.
        EXPECT_EQ(marineInUse, 87);
        EXPECT_EQ(ChannelCodec::Decode(image, kKindMemory, kMarineFirst).name, " M- 1 ");
        EXPECT_EQ(ChannelCodec::Decode(image, kKindMemory, kMarineFirst).rxHz, 160650000u);

        const DestinationFlags none;
        const DestinationFlags all{1, 1, 1, 1};
        // The default images raise no errors and no warnings with no flags or with all flags, and
        // the destination rules leave them byte-for-byte unchanged. Warnings are checked only on
        // rows 0 to 206.
        for (const DestinationFlags& flags : {none, all}) {
            EXPECT_FALSE(ChannelChecks::RangeHasError(image, kKindMemory, 0, 306));
            EXPECT_FALSE(ChannelChecks::RangeHasError(image, kKindPreset, 0, 1));
            EXPECT_FALSE(ChannelChecks::RangeWarns(image, kKindMemory, 0, 206, destination, flags));
            EXPECT_FALSE(ChannelChecks::RangeWarns(image, kKindPreset, 0, 1, destination, flags));
            cmcEeprom ruled = image;
            ApplyDestinationRules(ruled, destination, flags);
            EXPECT_TRUE(ruled.Equals(image));
        }
    }
}

TEST(DefaultImages, OtherDestinationsTakeImageSixAndOnlyTheClonedRangeIsFilled) {
    const cmcEeprom six = DefaultImage(6);
    // Destinations 16 and 31 are beyond the named ones and get the same image as destination 6.
    EXPECT_TRUE(DefaultImage(16).Equals(six));
    EXPECT_TRUE(DefaultImage(31).Equals(six));
    EXPECT_EQ(DefaultImages::BuiltInImage(3).size(), std::size_t(EepromMap::kClonedSize));

    cmcEeprom image = BlankImage(0x77);
    FillDefaultImage(image, 0);
    // FillDefaultImage writes only the cloned range, so the 0x77 fill past kClonedLast survives.
    EXPECT_EQ(image.GetByte(EepromMap::kClonedLast + 1), 0x77);
    EXPECT_EQ(image.GetByte(EepromMap::kImageSize - 1), 0x77);
}

TEST(DestinationRules, ForceDestinationDependentBytes) {
    namespace L = CommonSettingsLayout;
    const int europe = 4;
    const cmcEeprom defaults = DefaultImage(europe);
    cmcEeprom image = defaults;
    // Sets the same values in every copy of the common settings, so each copy is checked on its
    // own.
    for (std::int32_t copy : L::kCopies) {
        image.SetByte(copy + L::kReserved12, 9);
        image.SetByte(copy + L::kReserved45, 9);
        image.SetByte(copy + L::kWeatherAlert, 1);
        image.SetByte(copy + L::kAutoRepeater, 2);
        image.SetByte(copy + L::kSpeakerSelect, 2);
        image.SetByte(copy + L::kBeep, 0);
    }
    // Putting preset F1 in weather mode and changing a byte inside its block sets up the restore
    // case.
    DisplayState::WriteMode(image, kPresetF1, DisplayState::kWeather);
    image.SetByte(kPresetF1 + 40, 0x99); // inside the restored 64-byte block
    datCh preset = ChannelCodec::Decode(image, kKindPreset, 1);
    // 146.013 MHz is off both grids. The rules must move it to 146.0125 MHz in every case below.
    preset.rxHz = 146013000;
    ChannelCodec::Encode(preset, image);
    // A map revision of 2 must come back as 1 after the rules run.
    image.SetByte(EepromMap::kMapRevisionAddress, 2);

    struct Case {
        int destination;
        DestinationFlags flags;
        bool usaKept, marineKept;
    };
    // Europe with no flags clears every kept setting. Destination 0 with flags {1, 0, 1, 0} keeps
    // the USA settings and the speaker setting.
    for (const Case c : {Case{europe, {}, false, false}, Case{0, {1, 0, 1, 0}, true, true}}) {
        cmcEeprom ruled = image;
        DestinationRules::Apply(ruled, defaults, c.destination, c.flags);
        for (std::int32_t copy : L::kCopies) {
            // The reserved bytes are zeroed in both cases. A beep of 0 also stays 0.
            EXPECT_EQ(ruled.GetByte(copy + L::kReserved12), 0);
            EXPECT_EQ(ruled.GetByte(copy + L::kReserved45), 0);
            EXPECT_EQ(ruled.GetByte(copy + L::kWeatherAlert), c.usaKept ? 1 : 0);
            EXPECT_EQ(ruled.GetByte(copy + L::kAutoRepeater), c.usaKept ? 2 : 0);
            EXPECT_EQ(ruled.GetByte(copy + L::kSpeakerSelect), c.marineKept ? 2 : 0);
            EXPECT_EQ(ruled.GetByte(copy + L::kBeep), 0);
        }
        // Preset F1's block is restored from the defaults only when the USA settings are not kept.
        const bool presetRestored = !c.usaKept;
        EXPECT_EQ(ruled.GetByte(kPresetF1 + 40),
                  presetRestored ? defaults.GetByte(kPresetF1 + 40) : 0x99);
        EXPECT_EQ(ChannelCodec::Decode(ruled, kKindPreset, 1).rxHz, 146012500u);
        EXPECT_EQ(ruled.GetByte(EepromMap::kMapRevisionAddress), 1);
    }
}

TEST(DestinationRules, OffGridChannelsAreSnappedAndEmptyPresetsSkipped) {
    cmcEeprom image = DefaultImage(0);
    datCh ch = ChannelCodec::Decode(image, kKindMemory, 0);
    // 146.011 MHz is 1000 Hz from 146.010 and 1500 Hz from 146.0125, so the rules move it to the
    // nearer 146.010 MHz.
    ch.rxHz = 146011000;
    ChannelCodec::Encode(ch, image);
    datCh preset = ChannelCodec::Decode(image, kKindPreset, 0);
    // A preset that is not in use is skipped, so its off-grid 146.013 MHz stays as written.
    preset.inUse = false;
    preset.rxHz = 146013000;
    ChannelCodec::Encode(preset, image);
    ApplyDestinationRules(image, 0, {});
    EXPECT_EQ(ChannelCodec::Decode(image, kKindMemory, 0).rxHz, 146010000u);
    EXPECT_EQ(ChannelCodec::Decode(image, kKindPreset, 0).rxHz, 146013000u);
}

TEST(Destinations, NamesBandPlanAndBandIndex) {
    EXPECT_EQ(Destinations::Name(0), "USA_A_0000");
    EXPECT_EQ(Destinations::Name(15), "JPN_1111");
    // An index beyond the named destinations gives an empty name.
    EXPECT_EQ(Destinations::Name(16), "");

    struct Warn {
        std::uint32_t hz;
        int destination;
        bool expand, warns;
    };
    // On destination 0, 144 and 148 MHz are both inside the plan and 1 Hz above 148 MHz warns. The
    // expand flag and the destination decide the other cases.
    for (const Warn w : {Warn{144000000, 0, false, false}, Warn{148000000, 0, false, false},
                         Warn{148000001, 0, false, true}, Warn{143995000, 4, false, true},
                         Warn{146005000, 4, false, true}, Warn{160000000, 4, true, false},
                         Warn{160000000, 16, false, false}, Warn{135995000, 8, true, true},
                         Warn{175000000, 15, true, true}, Warn{175000000, 9, true, false},
                         Warn{255000000, 9, true, true}, Warn{173000000, 9, false, false}})
        EXPECT_EQ(Destinations::BandPlanWarns(w.hz, w.destination, w.expand), w.warns)
            << w.hz << " on " << w.destination;

    struct Band {
        std::uint32_t hz;
        int destination, band;
    };
    for (const Band b :
         {Band{494999, 0, 9}, Band{495000, 0, 0}, Band{145000000, 0, 5}, Band{174000001, 15, 6},
          Band{174000001, 0, 5}, Band{255000000, 0, 6}, Band{479000001, 0, 8}})
        EXPECT_EQ(Destinations::BandIndex(b.hz, b.destination), b.band) << b.hz;
}

TEST(ChannelChecks, WarningsAndErrors) {
    cmcEeprom image = DefaultImage(0);
    const DestinationFlags plain;
    datCh ch = ChannelCodec::Decode(image, kKindMemory, 150);
    ch.inUse = true;
    ch.rxHz = 146000000;
    ch.mode = 1; // FM-N
    ChannelCodec::Encode(ch, image);
    // 146 MHz in FM-N warns on destination 0 with no flags, but not with the second flag set. A
    // warning is not an error.
    EXPECT_TRUE(ChannelChecks::RangeWarns(image, kKindMemory, 100, 199, 0, plain));
    EXPECT_FALSE(ChannelChecks::RangeWarns(image, kKindMemory, 100, 199, 0, {0, 1, 0, 0}));
    EXPECT_FALSE(ChannelChecks::RangeHasError(image, kKindMemory, 100, 199));

    ch.mode = 0;
    ch.rxHz = 180000000;
    ChannelCodec::Encode(ch, image);
    // 180 MHz in mode 0 is an error, and it stops counting once the row is marked not in use.
    EXPECT_TRUE(ChannelChecks::RangeHasError(image, kKindMemory, 100, 199));
    ch.inUse = false;
    ChannelCodec::Encode(ch, image);
    EXPECT_FALSE(ChannelChecks::RangeHasError(image, kKindMemory, 100, 199));

    // A preset in weather mode does not warn on the USA destinations.
    datCh preset = ChannelCodec::Decode(image, kKindPreset, 1);
    preset.rxHz = 162550000;
    ChannelCodec::Encode(preset, image);
    // The weather frequency and weather mode together make preset F2 warn on destination 4 but not
    // on destination 0.
    DisplayState::WriteMode(image, kPresetF2, DisplayState::kWeather);
    EXPECT_FALSE(ChannelChecks::RangeWarns(image, kKindPreset, 0, 1, 0, plain));
    EXPECT_TRUE(ChannelChecks::RangeWarns(image, kKindPreset, 0, 1, 4, plain));
}
