/*
 * Converts channels between the EEPROM image and datCh values in three forms. Memory records hold
 * unit counts and a name, with in-use, marine, skip and bank in a separate flag byte and name
 * display in a shared bit. VFO and preset records hold 32-bit Hz values. Weather channels come
 * from a table and are never written. Decode and Encode check kind and index with IsValidIndex and
 * dispatch on kind; both record forms share the six-byte body handled by DecodeBody and
 * EncodeBody. Encoding picks the unit bits afresh from the frequencies, so unit bits read by
 * Decode do not carry over.
 */
#include "radio/image/ChannelCodec.h"

#include "radio/catalogue/ChannelChoices.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/encodings/ToneCodec.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/WeatherChannels.h"

namespace ChannelCodec {

namespace {

using namespace MemoryMap;

// Little-endian, low byte first; ReadU32 likewise takes the low 16 bits from the first two bytes.
std::uint32_t ReadU16(const cmcEeprom& image, std::int32_t address) {
    return image.GetByte(address) | (image.GetByte(address + 1) << 8);
}

std::uint32_t ReadU32(const cmcEeprom& image, std::int32_t address) {
    return ReadU16(image, address) | (ReadU16(image, address + 2) << 16);
}

void WriteU16(cmcEeprom& image, std::int32_t address, std::uint32_t value) {
    image.SetByte(address, static_cast<std::uint8_t>(value));
    image.SetByte(address + 1, static_cast<std::uint8_t>(value >> 8));
}

void WriteU32(cmcEeprom& image, std::int32_t address, std::uint32_t value) {
    WriteU16(image, address, value & 0xFFFF);
    WriteU16(image, address + 2, value >> 16);
}

bool Bit(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

// The value is masked to width bits before shifting, so wider values lose their high bits:
// Field(17, 4, 0) is 1.
std::uint8_t Field(int value, int width, int shift) {
    return static_cast<std::uint8_t>((value & ((1 << width) - 1)) << shift);
}

std::string ReadName(const cmcEeprom& image, std::int32_t address) {
    // Bytes are read as they stand, with no trimming; WriteName pads a shorter name with spaces
    // and drops characters past kRecNameWidth.
    std::string name(kRecNameWidth, ' ');
    for (int i = 0; i < kRecNameWidth; ++i)
        name[i] = static_cast<char>(image.GetByte(address + i));
    return name;
}

void WriteName(cmcEeprom& image, std::int32_t address, const std::string& name) {
    for (int i = 0; i < kRecNameWidth; ++i) {
        const char c = i < static_cast<int>(name.size()) ? name[i] : ' ';
        image.SetByte(address + i, static_cast<std::uint8_t>(c));
    }
}

// The six bytes shared by both layouts: TONE, TSQL and DTCS indexes, step and
// tone mode, units/mode/power, options. Bit 0 of the options byte is the name
// display in the state layout and left unchanged in the channel record.
void DecodeBody(const cmcEeprom& image, std::int32_t tone, datCh& ch) {
    ch.toneIndex = image.GetByte(tone);
    ch.tsqlIndex = image.GetByte(tone + 1);
    ch.dtcsIndex = image.GetByte(tone + 2);
    const std::uint8_t stepMode = image.GetByte(tone + 3);
    // The high nibble holds the tuning step and the low nibble the tone mode.
    ch.tuningStep = stepMode >> 4;
    ch.toneMode = stepMode & 0x0F;
    // Bit 7 holds the receive unit, bit 6 the offset unit, bits 5-4 the mode and bits 3-2 the
    // power. Bits 1-0 are not read here, and EncodeBody keeps them.
    const std::uint8_t units = image.GetByte(tone + 4);
    ch.rxUnit6k25 = Bit(units, 7);
    ch.offsetUnit6k25 = Bit(units, 6);
    ch.mode = (units >> 4) & 3;
    ch.power = (units >> 2) & 3;
    const std::uint8_t options = image.GetByte(tone + 5);
    // Bits 7-6 hold the DTCS polarity, bits 5-4 the duplex, bit 3 DTMF, bit 2 reverse and bit 1 TX
    // inhibit; bit 0 is left to the callers.
    ch.dtcsPolarity = options >> 6;
    ch.duplex = (options >> 4) & 3;
    ch.dtmf = Bit(options, 3);
    ch.reverse = Bit(options, 2);
    ch.txInhibit = Bit(options, 1);
}

void EncodeBody(const datCh& ch, cmcEeprom& image, std::int32_t tone,
                const FrequencyCodec::UnitBits& units, bool nameDisplayInBit0) {
    image.SetByte(tone, static_cast<std::uint8_t>(ch.toneIndex));
    image.SetByte(tone + 1, static_cast<std::uint8_t>(ch.tsqlIndex));
    image.SetByte(tone + 2, static_cast<std::uint8_t>(ch.dtcsIndex));
    image.SetByte(tone + 3, Field(ch.tuningStep, 4, 4) | Field(ch.toneMode, 4, 0));
    const std::uint8_t oldUnits = image.GetByte(tone + 4);
    // The unit bits come from the units argument, not from ch.rxUnit6k25 and ch.offsetUnit6k25, so
    // they match the counts the caller stored.
    image.SetByte(tone + 4, Field(units.receive6k25, 1, 7) | Field(units.offset6k25, 1, 6) |
                                Field(ch.mode, 2, 4) | Field(ch.power, 2, 2) | (oldUnits & 0x03));
    // In the channel record, bit 0 is reread and written back unchanged.
    const std::uint8_t bit0 =
        nameDisplayInBit0 ? Field(ch.nameDisplay, 1, 0) : (image.GetByte(tone + 5) & 0x01);
    image.SetByte(tone + 5, Field(ch.dtcsPolarity, 2, 6) | Field(ch.duplex, 2, 4) |
                                Field(ch.dtmf, 1, 3) | Field(ch.reverse, 1, 2) |
                                Field(ch.txInhibit, 1, 1) | bit0);
}

datCh Fresh(int kind, int index, const cmcEeprom& image) {
    datCh ch;
    ch.kind = kind;
    ch.index = index;
    // The datCh holds a pointer to image, not a copy.
    ch.image = &image;
    return ch;
}

datCh DecodeMemory(const cmcEeprom& image, int index) {
    datCh ch = Fresh(kKindMemory, index, image);
    const std::int32_t record = RecordAddress(index);
    DecodeBody(image, record + kRecTone, ch);
    // Each count is multiplied by its decoded unit: 23362 with the 6.25 kHz bit set gives
    // 146012500 Hz.
    ch.rxHz = FrequencyCodec::FromUnitCount(ReadU16(image, record + kRecReceive), ch.rxUnit6k25);
    ch.offsetHz =
        FrequencyCodec::FromUnitCount(ReadU16(image, record + kRecOffset), ch.offsetUnit6k25);
    ch.name = ReadName(image, record + kRecName);
    // Without a flag byte, inUse, marine and skip keep datCh's defaults.
    if (HasFlagByte(index)) {
        const std::uint8_t flag = image.GetByte(FlagByteAddress(index));
        ch.inUse = !(flag & kFlagEmpty);
        ch.marine = flag & kFlagMarine;
        ch.skip = Bit(flag, 4);
        ch.bank = flag & kFlagBankMask;
    } else {
        ch.bank = ChannelChoices::kBankNone;
    }
    if (HasNameDisplayBit(index)) {
        ch.nameDisplay = image.GetByte(NameDisplayByteAddress(index)) & NameDisplayMask(index);
    } else {
        // Rows without a name display bit always show the name and have no bank, even when the
        // flag byte named one.
        ch.nameDisplay = true;
        ch.bank = ChannelChoices::kBankNone;
    }
    return ch;
}

void EncodeMemory(const datCh& ch, cmcEeprom& image) {
    const int index = ch.index;
    const std::int32_t record = RecordAddress(index);
    // One unit choice serves both the counts and the unit bits in EncodeBody, so the two agree.
    // 146012500 Hz with a 600000 Hz offset are both multiples of 6250 but not both of 5000, so
    // they are stored as counts 23362 and 96.
    const FrequencyCodec::UnitBits units = FrequencyCodec::ChooseUnits(ch.rxHz, ch.offsetHz);
    WriteU16(image, record + kRecReceive, FrequencyCodec::ToUnitCount(ch.rxHz, units.receive6k25));
    WriteU16(image, record + kRecOffset,
             FrequencyCodec::ToUnitCount(ch.offsetHz, units.offset6k25));
    WriteName(image, record + kRecName, ch.name);
    EncodeBody(ch, image, record + kRecTone, units, false);
    if (HasFlagByte(index)) {
        const std::int32_t address = FlagByteAddress(index);
        const std::uint8_t kept = image.GetByte(address) & kFlagKept;
        // An empty row keeps only the kFlagKept bits plus the empty pattern; marine, skip and bank
        // are dropped.
        if (!ch.inUse) {
            image.SetByte(address, kept | kFlagEmptyPattern);
        } else {
            // Marine rows never store a bank.
            const int bank = IsMarineIndex(index) ? ChannelChoices::kBankNone : ch.bank;
            image.SetByte(address, kept | (ch.marine ? kFlagMarine : 0) |
                                       (ch.skip ? kFlagSkip : 0) | Field(bank, 4, 0));
        }
    }
    if (HasNameDisplayBit(index)) {
        const std::int32_t address = NameDisplayByteAddress(index);
        const std::uint8_t mask = NameDisplayMask(index);
        const std::uint8_t old = image.GetByte(address);
        // Only this channel's mask bit changes; the other bits of the shared byte are kept.
        image.SetByte(address, ch.nameDisplay ? (old | mask) : (old & ~mask));
    }
}

// The 20-byte channel part of the hertz layout.
void DecodeHertzPart(const cmcEeprom& image, std::int32_t address, datCh& ch) {
    // This layout stores frequencies directly in 32-bit Hz, with no unit conversion, though the
    // unit bits are still decoded from the body.
    ch.rxHz = ReadU32(image, address + kStReceive);
    ch.offsetHz = ReadU32(image, address + kStOffset);
    ch.name = ReadName(image, address + kStName);
    DecodeBody(image, address + kStTone, ch);
    // Here name display is bit 0 of the options byte, the bit that EncodeBody writes when
    // nameDisplayInBit0 is true.
    ch.nameDisplay = image.GetByte(address + kStOptions) & 0x01;
    ch.bank = ChannelChoices::kBankNone;
}

void EncodeHertzPart(const datCh& ch, cmcEeprom& image, std::int32_t address) {
    WriteU32(image, address + kStReceive, ch.rxHz);
    WriteU32(image, address + kStOffset, ch.offsetHz);
    WriteName(image, address + kStName, ch.name);
    // The unit bits are recomputed from the frequencies even though the stored values are in Hz.
    EncodeBody(ch, image, address + kStTone, FrequencyCodec::ChooseUnits(ch.rxHz, ch.offsetHz),
               true);
}

// No image byte is read: the frequency comes from WeatherChannels and the other fields are fixed
// defaults.
datCh DecodeWeather(const cmcEeprom& image, int index) {
    datCh ch = Fresh(kKindWeather, index, image);
    ch.rxHz = WeatherChannels::FrequencyHz(index);
    ch.toneIndex = ToneCodec::kDefaultToneIndex;
    ch.tsqlIndex = ToneCodec::kDefaultToneIndex;
    ch.dtcsIndex = ToneCodec::kDefaultDtcsIndex;
    ch.tuningStep = 5;
    ch.rxUnit6k25 = true;
    ch.offsetUnit6k25 = true;
    return ch;
}

} // namespace

int FirstIndex(int kind) {
    switch (kind) {
    case kKindMemory:
    case kKindPreset:
    case kKindVfo:
    case kKindVfoAlt:
    case kKindWeather:
        return 0;
    default:
        return -1;
    }
}

// An unknown kind gives -2, which lies below FirstIndex's -1, so IsValidIndex rejects every index
// of that kind. Both VFO kinds have only index 0.
int LastIndex(int kind) {
    switch (kind) {
    case kKindMemory:
        return MemoryMap::kMarineLast;
    case kKindPreset:
        return MemoryMap::kPresetCount - 1;
    case kKindVfo:
    case kKindVfoAlt:
        return 0;
    case kKindWeather:
        return WeatherChannels::kCount - 1;
    default:
        return -2;
    }
}

bool IsValidIndex(int kind, int index) {
    return index >= FirstIndex(kind) && index <= LastIndex(kind);
}

datCh Decode(const cmcEeprom& image, int kind, int index) {
    // An out-of-range request still returns a channel, marked not in use and otherwise left at its
    // defaults.
    if (!IsValidIndex(kind, index)) {
        datCh ch = Fresh(kind, index, image);
        ch.inUse = false;
        return ch;
    }
    switch (kind) {
    case kKindMemory:
        return DecodeMemory(image, index);
    case kKindPreset:
        return DecodeStateRecord(image, PresetAddress(index), index);
    case kKindWeather:
        return DecodeWeather(image, index);
    // Both VFO kinds read the same kVfoRecord.
    default: {
        datCh ch = Fresh(kind, index, image);
        DecodeHertzPart(image, kVfoRecord, ch);
        return ch;
    }
    }
}

void Encode(const datCh& channel, cmcEeprom& image) {
    // An invalid kind or index writes nothing, and weather channels fall to the default case, so
    // they are never written.
    if (!IsValidIndex(channel.kind, channel.index))
        return;
    switch (channel.kind) {
    case kKindMemory:
        EncodeMemory(channel, image);
        break;
    case kKindPreset:
        EncodeStateRecord(channel, image, PresetAddress(channel.index));
        break;
    case kKindVfo:
    case kKindVfoAlt:
        EncodeHertzPart(channel, image, kVfoRecord);
        break;
    default:
        break;
    }
}

datCh DecodeStateRecord(const cmcEeprom& image, std::int32_t address, int index) {
    // The kind is always set to preset, whatever record address is passed.
    datCh ch = Fresh(kKindPreset, index, image);
    DecodeHertzPart(image, address, ch);
    const std::uint8_t status = image.GetByte(address + kStStatus);
    ch.inUse = !(status & kStatusEmpty);
    ch.skip = Bit(status, 4);
    return ch;
}

void EncodeStateRecord(const datCh& channel, cmcEeprom& image, std::int32_t address) {
    EncodeHertzPart(channel, image, address);
    const std::int32_t statusAddress = address + kStStatus;
    // Only the empty and skip bits are replaced; the other status bits are kept.
    const std::uint8_t status = image.GetByte(statusAddress) & ~(kStatusEmpty | kStatusSkip);
    image.SetByte(statusAddress,
                  status | (channel.inUse ? 0 : kStatusEmpty) | (channel.skip ? kStatusSkip : 0));
    const std::int32_t clearedAddress = address + kStCleared;
    // Every write clears kClearedBit in the kStCleared byte.
    image.SetByte(clearedAddress, image.GetByte(clearedAddress) & ~kClearedBit);
}

datCh NewChannel(const cmcEeprom& defaultImage, int kind, int index) {
    // The default image's VFO record serves as the template, and ch.image still points at
    // defaultImage.
    datCh ch = Decode(defaultImage, kKindVfo, 0);
    ch.kind = kind;
    ch.index = index;
    ch.bank = ChannelChoices::kBankNone;
    const bool plainRow = kind == kKindMemory && (index < MemoryMap::kMemoryChannelCount ||
                                                  MemoryMap::IsMarineIndex(index));
    // Skip is 0 only for plain memory rows, meaning those below kMemoryChannelCount or marine
    // ones; other memory rows and every other kind start with skip set to 1.
    ch.skip = plainRow ? 0 : 1;
    return ch;
}

} // namespace ChannelCodec
