/*
 * Writes the lines the radio commands add on standard error after a failure: where the settings
 * file lies, which device a port number maps to and why opening it failed, and two destinations
 * shown by number and name. The private helpers format a destination and the system's reason for a
 * failed open. Device and settings paths are escaped before they reach the terminal.
 */
#include "RadioNotes.h"

#include "base/NativePath.h"
#include "base/QtSettingsStorage.h"
#include "base/indEnviron.h"
#include "radio/image/Destinations.h"
#include "text/TerminalText.h"

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// A destination with no known name shows as its number alone, for example "3" rather than "3
// NAME".
std::string DestinationShown(int destination) {
    const std::string_view name = Destinations::Name(destination);
    return name.empty() ? std::to_string(destination)
                        : std::to_string(destination) + " " + std::string(name);
}

// ": REASON" when the open failed with an error of the system's.
std::string OpenReason(const SerialOpenResult& open) {
    // A successful open, or a failed one without a system error number, adds nothing.
    if (open.Ok() || open.systemError == 0)
        return {};
    return std::string(": ") + std::strerror(open.systemError);
}

} // namespace

std::string SettingsFileShown() {
    return EscapeControlsInLine(
        NativePath(QtSettingsStorage::UserSettingsFile(kEnvironRegistryRoot)).toStdString());
}

void PrintNoPortHint() {
    std::fprintf(stderr,
                 "rw6810pn-cli radio: no COM port is set in %s;\n"
                 "use --port with a port number as rw6810pn-cli list ports shows them, or with "
                 "a device path (--port /dev/ttyUSB0)\n",
                 SettingsFileShown().c_str());
}

void PrintPortDevice(int port, const std::string& device, const SerialOpenResult& open) {
    // An empty device means the port number maps to nothing, so the open result is not reported.
    if (device.empty()) {
        std::fprintf(stderr,
                     "COM %d stands for no device in the port map of %s;\n"
                     "rw6810pn-cli list ports shows the port numbers, and --port also takes "
                     "a device path\n",
                     port, SettingsFileShown().c_str());
        return;
    }
    std::fprintf(stderr, "COM %d stands for %s%s\n", port, EscapeControlsInLine(device).c_str(),
                 OpenReason(open).c_str());
}

void PrintDeviceFailure(const std::string& device, const SerialOpenResult& open) {
    const std::string reason = OpenReason(open);
    // Without a system reason this prints nothing at all.
    if (!reason.empty())
        std::fprintf(stderr, "%s%s\n", EscapeControlsInLine(device).c_str(), reason.c_str());
}

void PrintDestinations(const std::string& description, int ours, int transceivers) {
    std::fprintf(stderr, "%s is %s, the transceiver's is %s\n", description.c_str(),
                 DestinationShown(ours).c_str(), DestinationShown(transceivers).c_str());
}

} // namespace cli
