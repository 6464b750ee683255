// Port numbers 1 to 256 on a system that names serial devices by path: the
// settings subkey "Ports" maps each number (value name) to a device path
// (value). Every serial device found gets the lowest free number the first
// time it is seen and keeps it; any number may also be mapped by hand.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class indEnviron;

class PortMap {
public:
    static constexpr char kSubkey[] = "Ports";

    // root is the folder that holds the system's "dev" and "sys" folders;
    // tests pass a temporary folder with fake entries.
    explicit PortMap(indEnviron& environ, std::filesystem::path root = "/");

    // The serial devices present, in numbering order: USB adapters by their
    // stable name under dev/serial/by-id, then ttyUSB, ttyACM (those without a
    // by-id name) and the ttyS ports that have a UART behind them.
    std::vector<std::string> FindSerialDevices() const;

    // Numbers the devices seen for the first time, then lists the numbers
    // whose device path exists, ascending.
    std::vector<int> ListSerialPorts();

    // The device path of a port number, after numbering new devices; empty
    // when the number is not mapped or outside 1 to 256.
    std::string PortPath(int port);

    // Maps a number by hand; false (and nothing stored) outside 1 to 256.
    bool SetPortPath(int port, const std::string& path);

private:
    std::vector<std::string> ReadEntries() const;
    void NumberNewDevices();

    indEnviron& environ_;
    std::filesystem::path root_;
};
