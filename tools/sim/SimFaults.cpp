/*
 * Maps each SimFault to its command-line name through one table indexed by the enumerator's value,
 * and maps names back by a linear search of that table.
 */
#include "sim/SimFaults.h"

#include <array>

namespace {

// Entries must follow SimFault's enumerator order because the index is the value; the size comes
// from kCount, so too few initialisers leave empty names rather than a compile error.
constexpr std::array<std::string_view, static_cast<std::size_t>(SimFault::kCount)> kNames = {
    "silence",      "wrong-model", "wrong-variant", "short-info",    "other-destination",
    "bad-checksum", "lower-case",  "frame-count",   "missing-block", "extra-block",
    "half-read",    "junk",        "preambles",     "refuse-write",  "no-e6",
};

} // namespace

std::string_view SimFaultName(SimFault fault) {
    return kNames.at(static_cast<std::size_t>(fault));
}

std::optional<SimFault> SimFaultFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<SimFault>(i);
    }
    return std::nullopt;
}

std::string SimFaultNameList() {
    std::string list;
    for (std::string_view name : kNames) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}
