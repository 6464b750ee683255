/*
 * These tests pin the bucket numbers HashBucket gives for fixed names, and check that cmcHash
 * chains names that share a bucket and finds only exact names. They also check that duplicate
 * inserts are fatal and that the cell-type, category and colour name tables convert both ways.
 * Tests expecting a fatal error construct a FatalCatcher first, then catch FatalErrorThrown and
 * compare its message.
 */
#include "FatalCatcher.h"
#include "sheet/NameTables.h"
#include "sheet/cmcHash.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(HashBucket, FollowsTheByteRule) {
    struct Case {
        std::string name;
        int buckets;
        int bucket;
    };
    // Both bucket counts used elsewhere appear, 101 and 1031, so each expected bucket depends on
    // the count as well as the name.
    const Case cases[] = {
        {"", 1031, 0},
        {"ab", 101, 38},   // even next byte: shift stays
        {"ca", 101, 16},   // odd next byte: shift halves
        {"\x80", 101, 91}, // bytes are signed; the sum is taken unsigned
        {"\x83\x41\x83\x43", 1031, 421},
        {std::string(12, 'a'), 1031, 551}, // shift runs down to 0 and starts over
        {std::string(40, 'a'), 1031, 437}, // sum wraps at 32 bits
        {"clRed", 101, 8},
        {"CL_Mch_Freq", 1031, 414},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashBucket(c.name, c.buckets), c.bucket) << c.name;
}

TEST(cmcHash, ChainsCollidingNamesAndFindsExactNamesOnly) {
    // With one bucket all three names land in the same chain, so Find must compare whole names,
    // case and length included, instead of returning the first entry.
    cmcHash hash(1);
    hash.Insert("clRed", 1);
    hash.Insert("clred", 2);
    hash.Insert("clRe", 3);
    ASSERT_NE(hash.Find("clRed"), nullptr);
    EXPECT_EQ(hash.Find("clRed")->value, 1);
    EXPECT_EQ(hash.Find("clred")->value, 2);
    EXPECT_EQ(hash.Find("clRe")->value, 3);
    // A trailing space and an empty name both miss, so neither prefixes nor extensions of a stored
    // name match.
    EXPECT_EQ(hash.Find("clRed "), nullptr);
    EXPECT_EQ(hash.Find(""), nullptr);
    // The default bucket count equals the 1031 the other tests pass to HashBucket.
    EXPECT_EQ(cmcHash().BucketCount(), 1031);
}

TEST(cmcHash, DuplicateInsertIsFatal) {
    FatalCatcher catcher;
    cmcHash hash(101);
    hash.Insert("clRed", 1);
    try {
        hash.Insert("clRed", 2);
        FAIL() << "no fatal error";
    } catch (const FatalErrorThrown& error) {
        EXPECT_STREQ(error.what(), "Overlapped Hash table.");
    }
    // The rejected second insert leaves the first value in place.
    EXPECT_EQ(hash.Find("clRed")->value, 1);

    // cmcHash2 raises its own duplicate error with a different message, and a null value is enough
    // to trigger it.
    cmcHash2 lists;
    lists.Insert("GI_Sheet_Sel_Mch_Dup#1", nullptr);
    try {
        lists.Insert("GI_Sheet_Sel_Mch_Dup#1", nullptr);
        FAIL() << "no fatal error";
    } catch (const FatalErrorThrown& error) {
        EXPECT_STREQ(error.what(), "Overlapped Hash2 table.");
    }
}

TEST(NameTables, EveryTypeAndCategoryNameRoundTrips) {
    // Names are grouped by bucket to show that collisions really occur among the table's own
    // names.
    std::map<int, std::vector<std::string_view>> buckets;
    for (int number = 0; number < kCellTypeCount; ++number) {
        const std::string_view name = CellTypeName(number);
        EXPECT_EQ(CellTypeNumber(name), number) << name;
        buckets[HashBucket(name, 1031)].push_back(name);
    }
    for (int number = 0; number < kCategoryCount; ++number) {
        const std::string_view name = CategoryName(number);
        EXPECT_EQ(CategoryNumber(name), number) << name;
        buckets[HashBucket(name, 1031)].push_back(name);
    }
    // The round trip above only proves chaining if some names share a bucket.
    int sharedBuckets = 0;
    for (const auto& [bucket, names] : buckets)
        sharedBuckets += names.size() > 1 ? 1 : 0;
    EXPECT_GT(sharedBuckets, 0);
    // Here is one known pair that collides, and the next line shows the chain still keeps their
    // numbers apart.
    EXPECT_EQ(HashBucket("CL_Mch_Freq", 1031), HashBucket("CL_Common_Scan_Edge", 1031));
    EXPECT_NE(CategoryNumber("CL_Mch_Freq"), CategoryNumber("CL_Common_Scan_Edge"));

    EXPECT_EQ(CategoryName(0), "CL_Null");
    EXPECT_EQ(CategoryName(CL_Mch_Freq), "CL_Mch_Freq");
    EXPECT_EQ(CategoryName(162), "CL_Common_CloneComment");
    EXPECT_EQ(CategoryNumber("CallSheet"), 56);
    EXPECT_EQ(CellTypeName(CT_Func), "CT_Func");
}

TEST(NameTables, EmptyAndOutOfRange) {
    EXPECT_EQ(CellTypeNumber(""), kNoCellType);
    EXPECT_EQ(CategoryNumber(""), kNoCategory);
    // The sentinel kNoCategory has no name, just like negative and far out-of-range numbers.
    for (int number : {-1, kNoCategory, 1000})
        EXPECT_EQ(CategoryName(number), "") << number;
    for (int number : {-1, kNoCellType})
        EXPECT_EQ(CellTypeName(number), "") << number;
}

TEST(NameTables, TypesAndCategoriesShareOneTable) {
    // Type and category names sit in one table, so each lookup also resolves the other kind;
    // "CT_Conv" and "FlexSpace" share a number.
    EXPECT_EQ(CategoryNumber("CT_Conv"), CT_Conv);
    EXPECT_EQ(CategoryNumber("CT_Conv"), CategoryNumber("FlexSpace"));
    EXPECT_EQ(CellTypeNumber("Flex0"), Flex0);
    EXPECT_EQ(FindCellName("CL_Mch_Dup"), CL_Mch_Dup);
    // FindCellName is case-sensitive and reports a miss as an empty optional, not a fatal error.
    EXPECT_EQ(FindCellName("cl_mch_dup"), std::nullopt);
}

TEST(NameTables, UnknownNamesAreFatalWithTheirName) {
    FatalCatcher catcher;
    struct Case {
        bool type;
        std::string name;
        std::string message;
    };
    // Each message is a fixed sentence, a newline, then the name in single quotes.
    const Case cases[] = {
        {true, "CT_Bogus", "Cannot use the specified category.\n'CT_Bogus'"},
        {false, "CL_Mch_Frequency", "Cannot use the specified cell.\n'CL_Mch_Frequency'"},
        {false, "cl_null", "Cannot use the specified cell.\n'cl_null'"},
    };
    for (const Case& c : cases) {
        try {
            if (c.type)
                CellTypeNumber(c.name);
            else
                CategoryNumber(c.name);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no fatal error for " << c.name;
        } catch (const FatalErrorThrown& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(NameTables, ColourNames) {
    std::uint32_t colour = 0;
    for (const ColourName& entry : kColourTable) {
        ASSERT_TRUE(LookUpColour(entry.name, colour)) << entry.name;
        EXPECT_EQ(colour, entry.value) << entry.name;
    }
    EXPECT_TRUE(LookUpColour("clRed", colour));
    EXPECT_EQ(colour, 0x0000FFU);
    // Only the table's own spelling is accepted; the usual spelling fails below.
    EXPECT_TRUE(LookUpColour("clHightlightText", colour));
    EXPECT_EQ(colour, 0xFF00000EU);
    // ColourConstant is usable at compile time.
    static_assert(ColourConstant("clWindow") == 0xFF000005U);

    // Unknown names (case differs, other spelling, empty) leave the colour.
    colour = 0x123456;
    for (std::string_view name : {"clred", "clHighlightText", "", "Red"})
        EXPECT_FALSE(LookUpColour(name, colour)) << name;
    EXPECT_EQ(colour, 0x123456U);
}

} // namespace
