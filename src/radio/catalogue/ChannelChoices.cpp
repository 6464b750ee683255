/*
 * Maps the coded values of a channel's small settings to display texts through fixed arrays
 * indexed by value. Every text function except UnitText passes its array to Lookup. Lookup answers
 * an empty view for a negative value or one past the end, so a stray bit pattern shows blank
 * instead of reading outside the array.
 */
#include "radio/catalogue/ChannelChoices.h"

#include <array>

namespace ChannelChoices {

namespace {

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& texts, int value) {
    // The sign test comes first, so the cast to size_t never turns -1 into a huge index.
    return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : std::string_view();
}

constexpr std::array<std::string_view, kPolarityCount> kPolarities = {"Both N", "TN-RR", "TR-RN",
                                                                      "Both R"};
constexpr std::array<std::string_view, kToneModeCount> kToneModes = {
    "OFF", "TONE", "TSQL", "DTCS(T)", "DTCS", "TSQL-R", "DTCS-R"};
constexpr std::array<std::string_view, kTuningStepCount> kSteps = {
    "5k", "6.25k", "10k", "12.5k", "15k", "20k", "25k", "30k", "50k"};
constexpr std::array<std::string_view, kDuplexCount> kDuplexes = {"OFF", "-DUP", "+DUP"};
constexpr std::array<std::string_view, 2> kReverse = {"OFF", "Reverse"};
constexpr std::array<std::string_view, 2> kTxInhibit = {"OFF", "Inhibit"};
constexpr std::array<std::string_view, kModeCount> kModes = {"FM", "FM-N"};
// Ten banks plus one entry, so value 10 (kBankNone) reads "OFF" and 11-15 of the 4-bit field read
// empty.
constexpr std::array<std::string_view, kBankCount + 1> kBanks = {
    "Bank-A", "Bank-B", "Bank-C", "Bank-D", "Bank-E", "Bank-F",
    "Bank-G", "Bank-H", "Bank-I", "Bank-J", "OFF"};
constexpr std::array<std::string_view, 2> kUnits = {"5k", "6.25k"};

} // namespace

std::string_view PolarityText(int value) {
    return Lookup(kPolarities, value);
}
std::string_view ToneModeText(int value) {
    return Lookup(kToneModes, value);
}
std::string_view TuningStepText(int value) {
    return Lookup(kSteps, value);
}
std::string_view DuplexText(int value) {
    return Lookup(kDuplexes, value);
}
std::string_view ReverseText(int value) {
    return Lookup(kReverse, value);
}
std::string_view TxInhibitText(int value) {
    return Lookup(kTxInhibit, value);
}
std::string_view ModeText(int value) {
    return Lookup(kModes, value);
}
std::string_view BankText(int value) {
    return Lookup(kBanks, value);
}
// Takes a bool, so the index is always 0 or 1 and needs no bound check.
std::string_view UnitText(bool unit6k25) {
    return kUnits[unit6k25 ? 1 : 0];
}

} // namespace ChannelChoices
