/*
 * Turns the simulator's arguments into a SimCommandLine and builds its usage text. Arguments are
 * read left to right. Options that take a value consume the next argument, and numbers are
 * range-checked. The first unusable argument stops parsing and leaves a message in error. A
 * repeated single-value option overwrites the earlier one, while each --fault adds to the fault
 * set.
 */
#include "sim/SimCommandLine.h"

#include <charconv>

namespace {

// A whole decimal number, or hexadecimal after "0x".
std::optional<long> ParseNumber(std::string_view text) {
    // Example: "0x1F" loses its prefix and parses as 31 in base 16. "12abc" fails because
    // from_chars stops before the end, and "0x" alone leaves empty text and fails. from_chars
    // accepts a leading minus for long, so ranges are left to the caller.
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SimCommandLine> ParseSimCommandLine(std::span<const std::string_view> args,
                                                  std::string& error) {
    SimCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Captures i by reference, so taking a value moves the loop past it and the value is never
        // read as an option. At the last argument it fails with "<option> needs a value".
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // Both bounds are inclusive. For example, "--destination 16" fails with "--destination
        // takes a number from 0 to 15, not '16'". A missing value keeps the "needs a value"
        // message.
        const auto number = [&](long low, long high) -> std::optional<long> {
            const std::optional<std::string_view> text = value();
            if (!text)
                return std::nullopt;
            const std::optional<long> n = ParseNumber(*text);
            if (!n || *n < low || *n > high) {
                error = std::string(arg) + " takes a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            return n;
        };
        // Help only sets a flag and parsing goes on, so a bad argument after it still makes the
        // whole line fail.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--file" || arg == "--save") {
            const std::optional<std::string_view> path = value();
            if (!path)
                return std::nullopt;
            (arg == "--file" ? line.file : line.save) = std::string(*path);
        } else if (arg == "--destination") {
            const std::optional<long> n = number(0, 15);
            if (!n)
                return std::nullopt;
            line.destination = static_cast<int>(*n);
        } else if (arg == "--options") {
            const std::optional<long> n = number(0, 15);
            if (!n)
                return std::nullopt;
            // The range check to 0..15 makes the narrowing cast lossless; the same holds for the
            // int and unsigned casts of destination and baud.
            line.options = static_cast<std::uint8_t>(*n);
        } else if (arg == "--baud") {
            const std::optional<long> n = number(50, 4000000);
            if (!n)
                return std::nullopt;
            line.baud = static_cast<unsigned>(*n);
        } else if (arg == "--fault") {
            const std::optional<std::string_view> name = value();
            if (!name)
                return std::nullopt;
            // Names must match a table entry exactly; on a miss the message lists every known
            // name.
            const std::optional<SimFault> fault = SimFaultFromName(*name);
            if (!fault) {
                error = "unknown fault '" + std::string(*name) + "' (known: " + SimFaultNameList() +
                        ")";
                return std::nullopt;
            }
            line.faults.Add(*fault);
        } else if (arg == "--echo") {
            line.echo = true;
        } else if (arg == "--pace") {
            line.pace = true;
        } else if (arg == "--once") {
            line.once = true;
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else {
            // Anything not recognised fails here, including a stray value whose option is missing.
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return line;
}

// The fault names are joined from the same table SimFaultFromName searches, so the text and the
// parser cannot disagree.
std::string SimUsage() {
    return "Usage: tr6810-sim [--file FILE.qcf] [--destination N] [--options BITS] [--echo]\n"
           "                  [--pace] [--baud N] [--fault NAME]... [--save FILE.qcf]\n"
           "                  [--once] [--verbose]\n"
           "A simulated TR-6810P-N on a pseudo-terminal; the first line of output is the\n"
           "device path to open as the serial port.\n"
           "  --file FILE.qcf   the radio's memory (default: the destination's default image)\n"
           "  --destination N   the radio's destination, 0 to 15 (default: the file's, or 0)\n"
           "  --options BITS    option bits of the model information, 0 to 15: 8 marine,\n"
           "                    4 narrow FM, 2 high power, 1 receive expand (default 0)\n"
           "  --echo            return every received byte (single-wire cable)\n"
           "  --pace            send at the line speed the program set (or --baud N)\n"
           "  --fault NAME      commit a fault; repeatable. Names: " +
           SimFaultNameList() +
           "\n"
           "  --save FILE.qcf   write the memory to a clone file after every stored write\n"
           "  --once            exit after the first finished read or write\n"
           "  --verbose         describe every request on standard error\n";
}
