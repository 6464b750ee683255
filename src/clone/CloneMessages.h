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
    std::string device; // the device the open tried
};

// Empty for CloneCode::kOk. The headline of kCannotOpen names the port
// ("Cannot access COM %d."); a port the user may not open gets a second
// part that names the device and the group that may use serial ports. Codes outside the list read
// as kCannotClone.
std::string CloneErrorText(cmcGTex& texts, int code, const ClonePortInfo& port);
