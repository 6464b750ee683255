/*
 * Checks that ParsePortNumber reads text the way atoi does on typical input: leading blanks and a
 * sign are accepted, digits are read up to the first non-digit, text with no leading number gives
 * 0, and out-of-range values are clamped to the int limits.
 */
#include "base/PortNumber.h"

#include <gtest/gtest.h>

TEST(PortNumber, ReadsLikeAtoi) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"1", 1},
                          {"256", 256},
                          {"257", 257},
                          {"0", 0},
                          {"abc", 0},
                          {"", 0},
                          {"  12", 12},
                          {"+7", 7},
                          {"-3", -3},
                          {"4x2", 4},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParsePortNumber(c.text), c.value) << '"' << c.text << '"';
}
