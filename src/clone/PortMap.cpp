/*
 * Gives serial devices port numbers that stay the same, kept in the program's settings.
 * FindSerialDevices scans the dev folder under root_. NumberNewDevices writes each device that is
 * not yet mapped to the lowest empty number. ListSerialPorts and PortPath run it before reading
 * the map, so a newly attached device gets its number on first use. Scanning never removes a
 * mapping: an absent device keeps its number but drops out of ListSerialPorts.
 */
#include "clone/PortMap.h"

#include "base/PortNumber.h"
#include "base/indEnviron.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Device nodes named prefix + number, in order of the number.
std::vector<fs::path> NumberedNodes(const fs::path& folder, std::string_view prefix) {
    std::vector<std::pair<long, fs::path>> nodes;
    std::error_code ec;
    // With the error_code form, a missing or unreadable folder yields no entries instead of
    // throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The name must be the prefix followed only by a number, such as ttyUSB12. ttyUSB alone
        // and ttyUSB1a are skipped.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last)
            continue;
        nodes.emplace_back(number, entry.path());
    }
    // Pairs sort by number first, so ttyUSB10 follows ttyUSB2 rather than ttyUSB1.
    std::sort(nodes.begin(), nodes.end());
    std::vector<fs::path> paths;
    for (auto& node : nodes)
        paths.push_back(std::move(node.second));
    return paths;
}

// A ttyS node exists for every port the kernel reserves; only those with a
// UART behind them report a type other than 0.
bool HasUart(const fs::path& root, const std::string& name) {
    std::ifstream type(root / "sys" / "class" / "tty" / name / "type");
    int value = 0;
    // A missing or unreadable type file counts as having no UART.
    return static_cast<bool>(type >> value) && value > 0;
}

fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    // A link whose target cannot be resolved gives an empty path.
    return ec ? fs::path() : canonical;
}

} // namespace

PortMap::PortMap(indEnviron& environ, fs::path root) : environ_(environ), root_(std::move(root)) {}

std::vector<std::string> PortMap::FindSerialDevices() const {
    const fs::path dev = root_ / "dev";
    std::vector<std::string> devices;
    std::set<fs::path> covered;

    std::vector<fs::path> byId;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dev / "serial" / "by-id", ec))
        byId.push_back(entry.path());
    // Sorting by link name keeps the order, and so the numbers handed out, the same from one scan
    // to the next.
    std::sort(byId.begin(), byId.end());
    for (const fs::path& link : byId) {
        const fs::path target = Canonical(link);
        if (target.empty())
            continue;
        // Targets are remembered so that the ttyUSB or ttyACM node behind a by-id link is not
        // listed a second time.
        covered.insert(target);
        devices.push_back(link.string());
    }

    for (const std::string_view prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        for (const fs::path& node : NumberedNodes(dev, prefix)) {
            if (covered.count(Canonical(node)) != 0)
                continue;
            if (prefix == "ttyS" && !HasUart(root_, node.filename().string()))
                continue;
            devices.push_back(node.string());
        }
    }
    return devices;
}

std::vector<std::string> PortMap::ReadEntries() const {
    // Indexed by port number. Index 0 stays empty, and a number with no setting reads as empty.
    std::vector<std::string> entries(kPortMax + 1);
    for (int port = kPortMin; port <= kPortMax; ++port)
        entries[port] = environ_.ReadSettingText(kSubkey, std::to_string(port));
    return entries;
}

void PortMap::NumberNewDevices() {
    std::vector<std::string> entries = ReadEntries();
    for (const std::string& device : FindSerialDevices()) {
        // A device already mapped under any number keeps that number.
        if (std::find(entries.begin(), entries.end(), device) != entries.end())
            continue;
        const auto free = std::find_if(entries.begin() + kPortMin, entries.end(),
                                       [](const std::string& path) { return path.empty(); });
        // Once every number is taken, this device and any later new ones stay unnumbered.
        if (free == entries.end())
            return;
        *free = device;
        const int port = static_cast<int>(free - entries.begin());
        environ_.WriteSettingText(kSubkey, std::to_string(port), device);
    }
}

std::vector<int> PortMap::ListSerialPorts() {
    NumberNewDevices();
    const std::vector<std::string> entries = ReadEntries();
    std::vector<int> ports;
    for (int port = kPortMin; port <= kPortMax; ++port) {
        std::error_code ec;
        // Lists only numbers whose path exists now, so an unplugged device keeps its number but is
        // not offered.
        if (!entries[port].empty() && fs::exists(entries[port], ec))
            ports.push_back(port);
    }
    return ports;
}

std::string PortMap::PortPath(int port) {
    if (port < kPortMin || port > kPortMax)
        return {};
    NumberNewDevices();
    return environ_.ReadSettingText(kSubkey, std::to_string(port));
}

bool PortMap::SetPortPath(int port, const std::string& path) {
    if (port < kPortMin || port > kPortMax)
        return false;
    // The path is not checked. An empty path frees the number for the next new device.
    environ_.WriteSettingText(kSubkey, std::to_string(port), path);
    return true;
}
