// The faults the simulated transceiver can be told to commit, by name, so that
// tests can drive the program's error paths over a real line.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

enum class SimFault {
    kSilence,          // answers nothing (a cable that still echoes keeps echoing)
    kWrongModel,       // the information answer names model 3250
    kWrongVariant,     // the information answer names variant 0004
    kShortInfo,        // the information block is 41 bytes long
    kOtherDestination, // the information block names the next destination
    kBadChecksum,      // the third data frame of a read has a wrong checksum
    kLowerCase,        // data frames of a read use lower-case hex digits
    kFrameCount,       // the end frame of a read counts one frame too many
    kMissingBlock,     // a read leaves out the block at 0x0C80
    kExtraBlock,       // a read adds a block at 0x18A0, just past the cloned area
    kHalfRead,         // a read stops after half of its data frames, without end frame
    kJunk,             // junk bytes (never 0xFE) before every answer frame
    kPreambles,        // 30 extra 0xFE bytes before every answer frame
    kRefuseWrite,      // a write is answered with E6 01 and not stored
    kNoWriteAnswer,    // a write is stored but not answered
    kCount
};

class SimFaultSet {
public:
    void Add(SimFault fault) { bits_.set(static_cast<std::size_t>(fault)); }
    bool Has(SimFault fault) const { return bits_.test(static_cast<std::size_t>(fault)); }
    bool Empty() const { return bits_.none(); }

private:
    std::bitset<static_cast<std::size_t>(SimFault::kCount)> bits_;
};

// The command-line name of a fault ("silence", "wrong-model" ...).
std::string_view SimFaultName(SimFault fault);
std::optional<SimFault> SimFaultFromName(std::string_view name);
// Every name, separated by ", ", for usage texts.
std::string SimFaultNameList();
