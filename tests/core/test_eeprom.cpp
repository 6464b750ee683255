/*
 * Checks the EEPROM image buffer: resizing zeroes it, block reads and writes that do not fit
 * wholly in the image change nothing, Assign makes an independent copy, equality needs equal
 * sizes, out-of-range byte access goes down the fatal-error path, and ImageDifferenceLines lists
 * changed bytes.
 */
#include "FatalCatcher.h"
#include "radio/image/ImageComparison.h"
#include "radio/image/cmcEeprom.h"

#include <gtest/gtest.h>

TEST(Eeprom, ResizeClearsAndEmptyImageHasNoAddresses) {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    image.Fill(0xAA);
    // Resizing to the same size still clears, so the 0xAA fill is gone and the last byte, 0x2FFF,
    // reads 0.
    image.Resize(EepromMap::kImageSize);
    EXPECT_EQ(image.GetByte(0x2FFF), 0);
    image.Resize(0);
    EXPECT_EQ(image.Size(), 0);
    EXPECT_FALSE(image.IsValidAddress(0));
    image.Fill(1); // nothing to fill, nothing happens
    EXPECT_TRUE(image.Equals(cmcEeprom()));
}

TEST(Eeprom, BlocksOutsideTheImageChangeNothing) {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    const std::uint8_t bytes[2] = {1, 2};
    // Each of these is refused whole: 0x2FFF plus two bytes runs one past the end, -1 starts
    // before the image, and length 0 has nothing to write.
    image.WriteBlock(0x2FFF, bytes, 2);
    image.WriteBlock(-1, bytes, 2);
    image.WriteBlock(0, bytes, 0);
    EXPECT_EQ(image.GetByte(0x2FFF), 0);
    EXPECT_EQ(image.GetByte(0), 0);
    image.WriteBlock(0x2FFE, bytes, 2);
    std::uint8_t out[2] = {9, 9};
    // A read that does not fit leaves the buffer untouched (still 9), while 0x2FFE..0x2FFF fits
    // and returns the 1, 2 written above.
    image.ReadBlock(0x2FFF, out, 2);
    EXPECT_EQ(out[0], 9);
    image.ReadBlock(0x2FFE, out, 2);
    EXPECT_EQ(out[1], 2);
}

TEST(Eeprom, AssignCopiesAndCompareNeedsEqualSizes) {
    cmcEeprom big;
    big.Resize(EepromMap::kImageSize);
    big.SetByte(5, 7);
    cmcEeprom copy;
    copy.Assign(big);
    EXPECT_TRUE(copy.Equals(big));
    copy.SetByte(5, 8);
    EXPECT_EQ(big.GetByte(5), 7);
    EXPECT_TRUE(copy.Differs(big));
    cmcEeprom small;
    small.Resize(EepromMap::kClonedSize);
    cmcEeprom zero;
    zero.Resize(EepromMap::kImageSize);
    // Both images are all zero, but 0x3000-style size against the cloned size differs, so Equals
    // is false.
    EXPECT_FALSE(small.Equals(zero));
}

TEST(Eeprom, OutOfRangeByteAccessIsFatal) {
    // While the catcher lives, a fatal error arrives as a FatalErrorThrown naming the method; FAIL
    // runs only if nothing was thrown.
    FatalCatcher fatal;
    cmcEeprom image;
    image.Resize(16);
    try {
        // Size 16 means addresses 0 to 15, so 16 is the first one out of range.
        image.SetByte(16, 1);
        FAIL();
    } catch (const FatalErrorThrown& e) {
        EXPECT_STREQ(e.what(), "Out of EEPROM image address (SetByte).");
    }
    try {
        image.GetByte(-1);
        FAIL();
    } catch (const FatalErrorThrown& e) {
        EXPECT_STREQ(e.what(), "Out of EEPROM image address (GetByte).");
    }
}

TEST(Eeprom, DifferenceLinesNameAddressOldAndNewByte) {
    cmcEeprom before;
    before.Resize(0x20);
    cmcEeprom after = before;
    after.SetByte(0x00, 0x01);
    after.SetByte(0x1F, 0xAB);
    EXPECT_EQ(ImageDifferenceLines(before, after),
              (std::vector<std::string>{"0000 : 00 -> 01", "001F : 00 -> AB"}));
    EXPECT_TRUE(ImageDifferenceLines(after, after).empty());
    // Only the addresses both images have are compared.
    cmcEeprom shorter;
    shorter.Resize(0x10);
    // The 0x10-byte image ends before 0x1F, so only the change at 0000 is listed.
    EXPECT_EQ(ImageDifferenceLines(shorter, after), std::vector<std::string>{"0000 : 00 -> 01"});
}
