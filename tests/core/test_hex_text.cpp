/*
 * Tests hex text conversion. It covers parsing a number of up to eight digits, writing and
 * strictly reading upper-case byte pairs, and leniently turning hand-written text into bytes.
 */
#include "text/HexText.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Views the characters of the text as bytes, without copying them.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(HexText, NumbersTakeEitherCaseAndRefuseAnythingElse) {
    struct Case {
        std::string_view digits;
        std::optional<std::uint32_t> value;
    };
    // Digits of either case are accepted. Empty text, a space, a sign, a non-hex letter or a ninth
    // digit gives no value.
    const Case cases[] = {
        {"0", 0u},
        {"0012D687", 0x0012D687u},
        {"ffFF", 0xFFFFu},
        {"FFFFFFFF", ~0u},
        {"", std::nullopt},
        {"12G4", std::nullopt},
        {" 12", std::nullopt},
        {"123456789", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexValue(c.digits), c.value) << c.digits;
}

TEST(HexText, PairsAreStrictUpperCaseAndHandWrittenTextIsLenient) {
    const std::uint8_t bytes[] = {0x00, 0x0A, 0xBC, 0xFF};
    EXPECT_EQ(UpperHex(bytes), "000ABCFF");
    EXPECT_EQ(UpperHexPairs(Bytes("000ABCFF")),
              std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
    EXPECT_EQ(UpperHexPairs(Bytes("")), std::vector<std::uint8_t>{});
    for (std::string_view bad : {"0a", "ABC", "0G", "A ", "0x"})
        EXPECT_FALSE(UpperHexPairs(Bytes(bad))) << bad;

    // Characters that are not hex digits are skipped, and a final lone digit fills the high half
    // of its byte, so "1" gives 0x10.
    EXPECT_EQ(HexToBytes("0a Bc-1"), (std::vector<std::uint8_t>{0x0A, 0xBC, 0x10}));
    EXPECT_TRUE(HexToBytes("xyz").empty());
}
