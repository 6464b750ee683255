// The five transmission types the user chooses between: the line settings
// of an exchange and whether the cable returns every byte sent (single-wire
// cable).
#pragma once

#include <string_view>

struct TransmissionType {
    std::string_view settings;
    bool echo = false;
};

inline constexpr int kTransmissionTypeCount = 5;

// Any type other than 1 to 4 counts as 0.
constexpr int NormalTransmissionType(int type) {
    return type >= 1 && type <= 4 ? type : 0;
}

constexpr TransmissionType TransmissionTypeOf(int type) {
    constexpr TransmissionType kTypes[kTransmissionTypeCount] = {{"19200,N,8,1", true},
                                                                 {"9600,N,8,1", true},
                                                                 {"4800,N,8,1", true},
                                                                 {"9600,N,8,1", false},
                                                                 {"4800,N,8,1", false}};
    return kTypes[NormalTransmissionType(type)];
}
