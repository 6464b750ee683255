// Reads channel records of the EEPROM image into decoded channels and writes
// them back. Writing touches only the bytes and bits that belong to the
// channel's record; the bits marked "left unchanged" keep their values.
#pragma once

#include "radio/image/cmcEeprom.h"
#include "radio/image/datCh.h"

#include <cstdint>

namespace ChannelCodec {

// First and last index of a kind; -1 and -2 for a kind without channels.
int FirstIndex(int kind);
int LastIndex(int kind);
bool IsValidIndex(int kind, int index);

// The channel of the kind at the index. A kind without channels or an index
// outside its range gives a fresh channel of that kind and index, not in use.
datCh Decode(const cmcEeprom& image, int kind, int index);

// Writes the channel back at its own kind and index; weather channels, kinds
// without channels and indexes outside the range write nothing. The unit bits
// are chosen from the frequency and offset, whatever the channel carries.
void Encode(const datCh& channel, cmcEeprom& image);

// The display-state layout at any address (main state 0x1520, presets F1 and
// F2): the channel part, in-use and scan-skip bits. Decoding gives kind 2
// with the index given.
datCh DecodeStateRecord(const cmcEeprom& image, std::int32_t address, int index);
void EncodeStateRecord(const datCh& channel, cmcEeprom& image, std::int32_t address);

// The members a new channel starts with: those of the default image's VFO
// record (kind and index set to the row's), no bank, and scan skip off for
// memory channels 0-199 and marine channels but on for every other row.
datCh NewChannel(const cmcEeprom& defaultImage, int kind, int index);

} // namespace ChannelCodec
