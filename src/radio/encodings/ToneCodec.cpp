/*
 * Holds the CTCSS tone table in tenths of Hz and the DTCS code table, formats their entries by
 * index, and turns typed text into the nearest index. ReadNumber turns the text into an integer
 * mantissa and a count of decimals. Nearest brings that number and each table entry to a common
 * scale, so every comparison stays in integers. An index outside a table yields 0 or empty text.
 */
#include "radio/encodings/ToneCodec.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace ToneCodec {

namespace {

constexpr std::array<int, kToneCount> kTones = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
    1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

constexpr std::array<int, kDtcsCount> kDtcsCodes = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
    116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
    225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
    325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
    452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
    627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

bool InRange(int index, int count) {
    return index >= 0 && index < count;
}

// A typed decimal number as mantissa / 10^decimals. Digits beyond the ninth
// decimal, and all digits once the mantissa reaches 10^14 (far above every
// table entry), are ignored, so that the comparisons below cannot overflow.
struct TypedNumber {
    std::int64_t mantissa = 0;
    int decimals = 0;
};

// Reading starts at the first digit or point, so a leading '-' or letter is skipped: "-88.5" reads
// as 885 with 1 decimal. A second point or any other character ends the number, and "." alone has
// no digit and gives nothing.
std::optional<TypedNumber> ReadNumber(std::string_view typed) {
    constexpr std::int64_t kMantissaLimit = 100000000000000; // 10^14
    constexpr int kMaxDecimals = 9;
    std::size_t at = typed.find_first_of("0123456789.");
    if (at == std::string_view::npos)
        return std::nullopt;
    TypedNumber number;
    bool anyDigit = false;
    bool afterPoint = false;
    for (; at < typed.size(); ++at) {
        const char c = typed[at];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        anyDigit = true;
        // Skipped digits still count as read, so "0.0000000001" returns mantissa 0 with 9
        // decimals.
        if (number.mantissa >= kMantissaLimit || (afterPoint && number.decimals == kMaxDecimals))
            continue;
        if (afterPoint)
            ++number.decimals;
        number.mantissa = number.mantissa * 10 + (c - '0');
    }
    if (!anyDigit)
        return std::nullopt;
    return number;
}

// Index of the entry (in tenths when entryDecimals is 1) nearest to the number.
template <std::size_t N>
std::optional<int> Nearest(const std::array<int, N>& table, int entryDecimals,
                           std::string_view typed) {
    const auto number = ReadNumber(typed);
    if (!number)
        return std::nullopt;
    // Compare number and entry at a common scale of 10^(decimals + entryDecimals).
    std::int64_t typedScale = 1;
    for (int i = 0; i < entryDecimals; ++i)
        typedScale *= 10;
    std::int64_t entryScale = 1;
    for (int i = 0; i < number->decimals; ++i)
        entryScale *= 10;
    // For tones, "88.5" gives 885 × 10 against each entry × 10 and matches index 8 exactly. "88"
    // gives 880, which is 5 from 885 and 26 from 854, so 885 wins. For DTCS, "24" is 1 from both
    // 23 and 25, and the strict < keeps index 0.
    const std::int64_t scaled = number->mantissa * typedScale;
    int best = 0;
    std::int64_t bestDistance = -1;
    for (std::size_t i = 0; i < N; ++i) {
        const std::int64_t entry = table[i] * entryScale;
        const std::int64_t distance = scaled > entry ? scaled - entry : entry - scaled;
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int ToneTenthsHz(int index) {
    return InRange(index, kToneCount) ? kTones[index] : 0;
}

std::string ToneText(int index) {
    if (!InRange(index, kToneCount))
        return {};
    char text[16];
    // 670 shows as "67.0".
    std::snprintf(text, sizeof text, "%d.%d", kTones[index] / 10, kTones[index] % 10);
    return text;
}

int DtcsCode(int index) {
    return InRange(index, kDtcsCount) ? kDtcsCodes[index] : 0;
}

std::string DtcsText(int index) {
    if (!InRange(index, kDtcsCount))
        return {};
    char text[16];
    // Zero-padded to three digits, so 23 shows as "023".
    std::snprintf(text, sizeof text, "%03d", kDtcsCodes[index]);
    return text;
}

std::optional<int> NearestTone(std::string_view typed) {
    return Nearest(kTones, 1, typed);
}

std::optional<int> NearestDtcs(std::string_view typed) {
    return Nearest(kDtcsCodes, 0, typed);
}

} // namespace ToneCodec
