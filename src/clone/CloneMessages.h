// The message of a failed clone exchange: the headline of its result code,
// an empty line and the hint lines that fit the code.
#pragma once

#include "clone/SerialDevice.h"

#include <string>

class cmcGTex;

// Where the exchange went: the port number of the settings, or the device
// path used instead of one, and why the port could not be opened.
struct ClonePortInfo {
    int port = 0;
    std::string path;
    SerialOpenStatus openStatus = SerialOpenStatus::kOpened;
};

// Empty for code 0. The headline of code 2 names the port ("Cannot access
// COM %d."); a port the user may not open gets a hint about the group that
// may use serial ports. Codes outside 0 to 17 read as code 1.
std::string CloneErrorText(cmcGTex& texts, int code, const ClonePortInfo& port);
