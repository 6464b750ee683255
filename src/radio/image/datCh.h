// The decoded channel: one channel row of any kind (memory row, display
// preset, VFO record, weather channel) as a plain value object that the
// channel codec reads from and writes back to the EEPROM image.
#pragma once

#include <cstdint>
#include <string>

class cmcEeprom;

// Channel kinds; the index ranges are the codec's.
enum ChannelKind : int {
    kKindNone = 0,
    kKindMemory = 1,  // 0-199 memory, 200-205 scan edges, 206 call, 207-306 marine
    kKindPreset = 2,  // display presets F1 and F2
    kKindVfo = 4,     // the VFO record (defaults for a new channel)
    kKindVfoAlt = 5,  // the same record
    kKindWeather = 7, // WX1-WX10, computed
};

struct datCh {
    int kind = kKindNone;
    int index = 0;
    const cmcEeprom* image = nullptr; // the image decoded from, not owned
    bool inUse = true;
    std::uint32_t rxHz = 0;
    int duplex = 0;
    int reverse = 0;
    std::uint32_t offsetHz = 0;
    int txInhibit = 0;
    int power = 0;
    int toneMode = 0;
    int bank = 0;
    int skip = 0;
    int mode = 0;
    int toneIndex = 0;
    int tsqlIndex = 0;
    int dtcsIndex = 0;
    int dtcsPolarity = 0;
    int dtmf = 0;
    int tuningStep = 0;
    bool rxUnit6k25 = false;
    bool offsetUnit6k25 = false;
    bool nameDisplay = false;
    std::string name = std::string(6, ' ');
    bool marine = false;

    bool operator==(const datCh&) const = default;
};
