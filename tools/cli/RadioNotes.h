// The lines rw6810pn-cli radio adds to the program's own messages, on
// standard error: which device a port number stands for and why it could not
// be opened, what to do when no port is set, and the two destinations that
// differ.
#pragma once

#include "clone/SerialDevice.h"

#include <string>

namespace cli {

// The settings file the radio commands read (~/.config/Orvo/RW-6810P-N.conf).
std::string SettingsFileShown();

// No port number in the settings and none given: how to give one.
void PrintNoPortHint();

// After a failed exchange over a port number: the device it stands for
// (empty: the number stands for none) and, when the open failed, why.
void PrintPortDevice(int port, const std::string& device, const SerialOpenResult& open);
// The same for a device path given instead of a number; only a failed open
// has anything to add.
void PrintDeviceFailure(const std::string& device, const SerialOpenResult& open);

// "DESCRIPTION is N NAME, the transceiver's is M NAME", the destinations by
// number and name as list destinations shows them.
void PrintDestinations(const std::string& description, int ours, int transceivers);

} // namespace cli
