// The simulated transceiver's command line.
#pragma once

#include "sim/SimFaults.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct SimCommandLine {
    std::string file;               // clone file holding the radio's memory
    std::optional<int> destination; // the radio's destination (and default image)
    std::uint8_t options = 0;       // option bits of the information block
    bool echo = false;
    bool pace = false;
    unsigned baud = 0; // fixed pace speed; 0: the line's own
    SimFaultSet faults;
    std::string save; // clone file written after every stored write
    bool once = false;
    bool verbose = false;
    bool help = false;
};

// Parses the arguments after the program name; nothing, with a reason, when
// they are not usable.
std::optional<SimCommandLine> ParseSimCommandLine(std::span<const std::string_view> args,
                                                  std::string& error);

std::string SimUsage();
