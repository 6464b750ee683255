// Feeds arbitrary typed text to every text-to-value conversion of the value
// encodings: results must stay inside their ranges and fields, and a stored
// form must read back as the text the conversion promises.
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/DecimalEntry.h"
#include "radio/encodings/DtmfCodec.h"
#include "radio/encodings/FoghornFrequency.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/encodings/NumberEntry.h"
#include "radio/encodings/ToneCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Traps on a false condition, so the fuzzer stops right there and records the input as a crash.
void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Unparseable text ends the check at once. A parsed value must lie within the entry's limits and
// read back unchanged through Format and Parse. Frequency entries also go through the channel
// grid, and their snapped value must survive a unit-count round trip.
void CheckDecimal(const DecimalEntry& entry, std::string_view typed, bool frequency) {
    const auto value = entry.Parse(typed);
    if (!value)
        return;
    Check(*value >= entry.Minimum() && *value <= entry.Maximum());
    // The shown text reads back as the same value.
    Check(entry.Parse(entry.Format(*value)) == value);
    if (!frequency)
        return;
    // The snapped value may not pass the entry's maximum and must be a multiple of 5000 or 6250.
    // Snapping it a second time must leave it unchanged.
    const std::uint64_t snapped = FrequencyCodec::SnapToChannelGrid(*value);
    Check(snapped <= static_cast<std::uint64_t>(entry.Maximum()));
    Check(snapped % 5000 == 0 || snapped % 6250 == 0);
    Check(FrequencyCodec::SnapToChannelGrid(snapped) == snapped);
    // ChooseUnits is asked with 0 as its second argument. The 16-bit count taken in the chosen
    // units must convert back to exactly the snapped value.
    const auto units = FrequencyCodec::ChooseUnits(static_cast<std::uint32_t>(snapped), 0);
    const std::uint16_t count =
        FrequencyCodec::ToUnitCount(static_cast<std::uint32_t>(snapped), units.receive6k25);
    Check(FrequencyCodec::FromUnitCount(count, units.receive6k25) == snapped);
}

// Applies the same range and round-trip checks through Text. Next of any valid value, including
// the maximum, must also stay within Minimum and Maximum.
void CheckNumber(const NumberEntry& entry, std::string_view typed) {
    const auto value = entry.Parse(typed);
    if (!value)
        return;
    Check(*value >= entry.Minimum() && *value <= entry.Maximum());
    Check(entry.Parse(entry.Text(*value)) == value);
    const int next = entry.Next(*value);
    Check(next >= entry.Minimum() && next <= entry.Maximum());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);

    // Both frequency entries get the grid checks; the plain decimal entry, limited to -999999
    // through 999999, gets only the range and round-trip checks.
    CheckDecimal(ReceiveFrequencyEntry(), typed, true);
    CheckDecimal(OffsetFrequencyEntry(), typed, true);
    CheckDecimal(DecimalEntry(3, -999999, 999999), typed, false);

    CheckNumber(FoghornFrequency::Entry(), typed);
    CheckNumber(NumberEntry(0, 9, 1, 1), typed);
    CheckNumber(NumberEntry(-98, 98, 7), typed);

    // Each nearest-match look-up may find nothing; any index it does return must lie in [0,
    // count).
    if (const auto tone = ToneCodec::NearestTone(typed))
        Check(*tone >= 0 && *tone < ToneCodec::kToneCount);
    if (const auto code = ToneCodec::NearestDtcs(typed))
        Check(*code >= 0 && *code < ToneCodec::kDtcsCount);

    // An entered name must have exactly kNameWidth characters, all of them name characters, and
    // entering it again must change nothing. Free text must come out exactly kCommentWidth long.
    const std::string name = ChannelNameCodec::EnterName(typed);
    Check(name.size() == ChannelNameCodec::kNameWidth);
    for (char c : name)
        Check(ChannelNameCodec::IsNameCharacter(c));
    Check(ChannelNameCodec::EnterName(name) == name);
    Check(ChannelNameCodec::EnterFreeText(typed, ChannelNameCodec::kCommentWidth).size() ==
          ChannelNameCodec::kCommentWidth);

    // Runs at the largest capacity and at 7. The digit count may not exceed the capacity, the text
    // has one character per digit, and entering that text again gives the same bytes and length.
    for (int capacity : {DtmfCodec::kMaxDigits, 7}) {
        const DtmfCodec::Code code = DtmfCodec::Enter(typed, capacity);
        Check(code.length <= capacity);
        const std::string shown =
            DtmfCodec::Text(code.bytes.data(), code.bytes.size(), code.length);
        Check(shown.size() == code.length);
        // The shown digits enter the same code again.
        const DtmfCodec::Code again = DtmfCodec::Enter(shown, capacity);
        Check(again.bytes == code.bytes && again.length == code.length);
    }
    if (size >= 1) {
        // Stored bytes of any content, with any length byte, read safely.
        const std::uint8_t length = data[0];
        // At most 12 stored bytes are taken: an input of size 20 gives 12, size 5 gives 4, and
        // size 1 gives 0 while the length byte still comes from data[0].
        const std::size_t stored = size - 1 < 12 ? size - 1 : 12;
        Check(DtmfCodec::Text(data + 1, stored, length).size() <= 24);
    }
    return 0;
}
