/*
 * Builds one factory EEPROM image per destination from the DefaultImageTables facts, and hands
 * them out or copies them into a caller's image. Build sizes a blank image to the cloned range and
 * encodes the VFO. It then derives the channel rows, the three display states, the three settings
 * copies, names, DTMF memories and the signature from that VFO and the destination's facts.
 * BuiltInImage builds all sixteen images on its first call and keeps them; FillDefaultImage copies
 * the chosen one in address by address.
 */
#include "radio/image/DefaultImages.h"

#include "radio/catalogue/ChannelChoices.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/DtmfCodec.h"
#include "radio/encodings/OutputPower.h"
#include "radio/encodings/ToneCodec.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/DefaultImageTables.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"

#include <array>
#include <cstdio>
#include <string>

namespace DefaultImages {

namespace {

namespace T = DefaultImageTables;
namespace Layout = CommonSettingsLayout;
using namespace MemoryMap;

// Index of the built-in image that ImageIndexFor gives any destination outside 0 to kCount-1,
// including Destinations::kNone.
constexpr int kFallbackImage = 6;

// The VFO of a destination: its first frequency, the default offset with
// duplex OFF, default tones, its step, high power, FM.
datCh VfoChannel(const T::DestinationFacts& facts) {
    datCh vfo;
    vfo.kind = kKindVfo;
    vfo.rxHz = facts.firstChannelHz;
    vfo.offsetHz = facts.offsetHz;
    vfo.power = OutputPower::kHigh;
    vfo.toneIndex = ToneCodec::kDefaultToneIndex;
    vfo.tsqlIndex = ToneCodec::kDefaultToneIndex;
    vfo.dtcsIndex = ToneCodec::kDefaultDtcsIndex;
    vfo.tuningStep = facts.tuningStep;
    vfo.bank = ChannelChoices::kBankNone;
    return vfo;
}

// The channel is taken by value, so the result keeps every other member of the source (frequency,
// offset, tones, step, power) and only moves to a new row.
datCh AsRow(datCh channel, int kind, int index) {
    channel.kind = kind;
    channel.index = index;
    return channel;
}

datCh EmptyRow(int index) {
    datCh empty;
    empty.kind = kKindMemory;
    empty.index = index;
    empty.inUse = false;
    return empty;
}

// " M- 1 ", " M-16 ", " M- 1A".
std::string MarineName(const T::MarineChannel& channel) {
    // The number is padded to two places and followed by its suffix, which is a space for plain
    // channels, so every table name is six characters.
    char name[16];
    std::snprintf(name, sizeof name, " M-%2d%c", channel.number, channel.suffix);
    return name;
}

datCh MarineRow(const T::MarineChannel& channel, int index) {
    datCh row;
    row.kind = kKindMemory;
    row.index = index;
    // Worked number: channel 20 is 156.050 + 19 × 0.050 = 157.000 MHz for the ship. As a duplex
    // row it receives the coast station at 161.600 MHz with a 4.6 MHz offset, while 20A receives
    // on 157.000 MHz.
    const std::uint32_t ship = T::MarineShipHz(channel.number);
    if (channel.duplex) {
        row.rxHz = ship + T::kMarineDuplexOffsetHz;
        row.offsetHz = T::kMarineDuplexOffsetHz;
        row.duplex = 1; // -DUP: the ship transmits below the coast station
    } else {
        row.rxHz = ship;
    }
    row.power = OutputPower::kHigh;
    row.toneIndex = ToneCodec::kDefaultToneIndex;
    row.tsqlIndex = ToneCodec::kDefaultToneIndex;
    row.dtcsIndex = ToneCodec::kDefaultDtcsIndex;
    row.tuningStep = T::kMarineTuningStep;
    row.bank = ChannelChoices::kBankNone;
    row.nameDisplay = true;
    row.marine = true;
    row.name = MarineName(channel);
    return row;
}

// The result is the table position, which is what the settings bytes store, not the channel
// number. Channel 16 sits at slot 21 and channel 9 at slot 14; a channel absent from the table
// gives slot 0.
int MarineSlot(const T::MarineChannel& wanted) {
    const auto channels = T::MarineChannels();
    for (std::size_t slot = 0; slot < channels.size(); ++slot) {
        if (channels[slot].number == wanted.number && channels[slot].suffix == wanted.suffix)
            return static_cast<int>(slot);
    }
    return 0;
}

// Writes exactly text.size() bytes and no terminator, so any padding to a field's width must
// already be in text.
void WriteText(cmcEeprom& image, std::int32_t address, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        image.SetByte(address + static_cast<std::int32_t>(i), static_cast<std::uint8_t>(text[i]));
}

void WriteChannels(cmcEeprom& image, const T::DestinationFacts& facts, const datCh& vfo) {
    // Memory 0 takes the VFO's settings, so it starts on the destination's first frequency; skip
    // is set here rather than inherited from the VFO.
    datCh first = AsRow(vfo, kKindMemory, 0);
    first.skip = 0;
    ChannelCodec::Encode(first, image);
    for (int index = 1; index <= kScanEdgeLast; ++index)
        ChannelCodec::Encode(EmptyRow(index), image);

    datCh call = AsRow(vfo, kKindMemory, kCallChannel);
    call.rxHz = facts.callChannelHz;
    ChannelCodec::Encode(call, image);

    const auto marine = T::MarineChannels();
    // Slots past the end of the marine table, up to kMarineCount, are written as unused rows.
    for (int slot = 0; slot < kMarineCount; ++slot) {
        const int index = kMarineFirst + slot;
        ChannelCodec::Encode(slot < static_cast<int>(marine.size()) ? MarineRow(marine[slot], index)
                                                                    : EmptyRow(index),
                             image);
    }
}

// The main display state and both presets: the VFO, in VFO mode, memory
// channel 0 and WX1 remembered.
void WriteDisplayStates(cmcEeprom& image, const datCh& vfo) {
    for (std::int32_t state : {kMainState, kPresetF1, kPresetF2}) {
        ChannelCodec::EncodeStateRecord(vfo, image, state);
        DisplayState::WriteMode(image, state, DisplayState::kVfo);
        DisplayState::WriteMemoryChannel(image, state, 0);
        DisplayState::WriteWeatherChannel(image, state, 0);
    }
}

void WriteSettings(cmcEeprom& image, const T::DestinationFacts& facts) {
    // All three copies get the same bytes: first the listed factory values, then the
    // per-destination auto repeater and the marine priority and call slots, which the settings
    // table leaves out.
    for (std::int32_t copy : Layout::kCopies) {
        for (const T::Setting& setting : T::CommonSettings())
            image.SetByte(copy + setting.offset, setting.value);
        image.SetByte(copy + Layout::kAutoRepeater, facts.autoRepeater);
        image.SetByte(copy + Layout::kMarinePriorityChannel,
                      static_cast<std::uint8_t>(MarineSlot(T::kMarinePriority)));
        image.SetByte(copy + Layout::kMarineCallChannel,
                      static_cast<std::uint8_t>(MarineSlot(T::kMarineCall)));
    }
}

void WriteNamesAndMemories(cmcEeprom& image) {
    const auto banks = T::BankNames();
    for (int bank = 0; bank < kBankCount; ++bank)
        WriteText(image, BankNameAddress(bank), ChannelNameCodec::EnterName(banks[bank]));
    WriteText(image, kCloneComment,
              ChannelNameCodec::EnterFreeText(T::kCloneComment, kCloneCommentWidth));
    const auto dtmf = T::DtmfMemories();
    // Each DTMF memory gets its encoded bytes at the start of its record and the code's length at
    // kDtmfLengthOffset.
    for (int memory = 0; memory < kDtmfCount; ++memory) {
        const DtmfCodec::Code code = DtmfCodec::Enter(dtmf[memory]);
        const std::int32_t address = DtmfMemoryAddress(memory);
        for (std::size_t i = 0; i < code.bytes.size(); ++i)
            image.SetByte(address + static_cast<std::int32_t>(i), code.bytes[i]);
        image.SetByte(address + kDtmfLengthOffset, code.length);
    }
}

void WriteSignature(cmcEeprom& image) {
    image.SetByte(EepromMap::kMapRevisionAddress, EepromMap::kMapRevision);
    WriteText(image, EepromMap::kModelIdAddress, EepromMap::kModelId);
}

// The channel rows and state records reuse the vfo value built here rather than decoding it back
// from the image.
std::vector<std::uint8_t> Build(int destination) {
    const T::DestinationFacts& facts = T::Facts(destination);
    cmcEeprom image;
    image.Resize(EepromMap::kClonedSize);
    const datCh vfo = VfoChannel(facts);
    ChannelCodec::Encode(vfo, image);
    WriteChannels(image, facts, vfo);
    WriteDisplayStates(image, vfo);
    WriteSettings(image, facts);
    WriteNamesAndMemories(image);
    WriteSignature(image);
    return {image.Data(), image.Data() + image.Size()};
}

} // namespace

int ImageIndexFor(int destination) {
    return destination >= 0 && destination < Destinations::kCount ? destination : kFallbackImage;
}

const std::vector<std::uint8_t>& BuiltInImage(int destination) {
    // A function-local static, so the sixteen images are built once, on the first call; C++ runs
    // this initialisation only once even across threads, and later calls just index into it.
    static const std::array<std::vector<std::uint8_t>, Destinations::kCount> images = [] {
        std::array<std::vector<std::uint8_t>, Destinations::kCount> all;
        for (int d = 0; d < Destinations::kCount; ++d)
            all[d] = Build(d);
        return all;
    }();
    return images[ImageIndexFor(destination)];
}

} // namespace DefaultImages

void FillDefaultImage(cmcEeprom& image, int destination) {
    const std::vector<std::uint8_t>& bytes = DefaultImages::BuiltInImage(destination);
    for (std::size_t address = 0; address < bytes.size(); ++address)
        image.SetByte(static_cast<std::int32_t>(address), bytes[address]);
}
