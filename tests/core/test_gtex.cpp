/*
 * Tests the keyed text store. It reads an overlay of lines in which "#Key" lines start entries,
 * and it can return one line, a whole entry or the first line of an entry. A source is attached
 * once with SetSource. Every lookup of an unknown key goes through the fatal-error path, and the
 * tests check that the store still answers afterwards. The help store is checked against the same
 * behaviour.
 */
#include "FatalCatcher.h"
#include "TestOverlay.h"
#include "text/cmcGTex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One overlay is shared by all fixture tests. It holds entries of one or more lines, a blank line
// inside an entry, a bare "#" terminator, a key given twice and a key placed after the end mark.
const TestOverlay& Shipped() {
    static const TestOverlay overlay({"",
                                      "#GI_Sys_AppTitle",
                                      "RW-6810P-N",
                                      "#GI_Sys_AppTitleRev",
                                      "RW-6810P-N Rev.1.0",
                                      "",
                                      "#GI_Sys_MyHelpFile",
                                      "RW6810PN.chm",
                                      "RW6810PN.chm",
                                      "",
                                      "#GI_AppInd_Model",
                                      "TR-6810P-N",
                                      "#",
                                      "#GI_Lines",
                                      "zero",
                                      "one",
                                      "two",
                                      "three",
                                      "four",
                                      "five",
                                      "#",
                                      "#GI_Twice",
                                      "first",
                                      "#GI_Twice",
                                      "second",
                                      "#End_Of_Ovl",
                                      "#GI_AfterEnd",
                                      "hidden"});
    return overlay;
}

class GTexTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.SetSource(&Shipped().source)); }
    cmcGTex store;
    // Lets fatal errors arrive as FatalErrorThrown exceptions that the tests can catch.
    FatalCatcher fatal;
};

} // namespace

TEST_F(GTexTest, ReadsLinesOfEntriesAndPastTheirEnd) {
    struct Case {
        const char* key;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"GI_Sys_AppTitle", 0, "RW-6810P-N"},
        {"GI_Sys_AppTitle", 1, "#GI_Sys_AppTitleRev"},
        {"GI_Sys_MyHelpFile", 1, "RW6810PN.chm"},
        {"GI_Sys_MyHelpFile", 2, ""},
        {"GI_AppInd_Model", 1, "#"},
        {"GI_Lines", 5, "five"},
        {"GI_Lines", 2, "two"},
        {"GI_Lines", 3, "three"},
        {"GI_Lines", 0, "zero"},
        {"GI_Twice", 0, "first"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.GetLine(c.key, c.line), c.expected) << c.key << " line " << c.line;
    EXPECT_EQ(store.GetText("GI_Sys_AppTitleRev"), "RW-6810P-N Rev.1.0");
}

TEST_F(GTexTest, EntryEndsAtTerminatorOrNextKey) {
    EXPECT_EQ(store.GetEntry("GI_Sys_AppTitle"), "RW-6810P-N");
    // The blank line stays in the entry, which is why the entry ends in a newline. The next key
    // line ends it, or a bare "#" as for GI_Lines.
    EXPECT_EQ(store.GetEntry("GI_Sys_MyHelpFile"), "RW6810PN.chm\nRW6810PN.chm\n");
    EXPECT_EQ(store.GetEntry("GI_Lines"), "zero\none\ntwo\nthree\nfour\nfive");
}

TEST_F(GTexTest, MissingKeysAreFatal) {
    try {
        store.GetText("GI_AfterEnd");
        FAIL() << "a key after the end mark was found";
    } catch (const FatalErrorThrown& e) {
        EXPECT_STREQ(e.what(), "GTEX Error !\nThe index 'GI_AfterEnd' was not found.");
    }
    EXPECT_THROW(store.GetEntry("GI_Nowhere"), FatalErrorThrown);
    EXPECT_EQ(store.GetText("GI_Sys_AppTitle"), "RW-6810P-N"); // still usable
}

TEST(GTex, SourceIsSetOnceUntilReset) {
    FatalCatcher fatal;
    const TestOverlay other({"", "#GI_Sys_AppTitle", "Other", "#End_Of_Ovl"});
    cmcGTex empty;
    EXPECT_THROW(empty.GetText("GI_Sys_AppTitle"), FatalErrorThrown);
    cmcGTex store;
    ASSERT_TRUE(store.SetSource(&Shipped().source));
    // A second SetSource is refused and the first source stays; only Reset lets a new one be set.
    EXPECT_FALSE(store.SetSource(&other.source));
    EXPECT_EQ(store.GetText("GI_Sys_AppTitle"), "RW-6810P-N");
    store.Reset();
    EXPECT_TRUE(store.SetSource(&other.source));
    EXPECT_EQ(store.GetText("GI_Sys_AppTitle"), "Other");
}

TEST(GTex, ManyKeysInAnyOrderKeepTheirValues) {
    FatalCatcher fatal;
    std::vector<std::string> lines{""};
    constexpr int kKeys = 40;
    for (int i = 0; i < kKeys; ++i) {
        lines.push_back("#K" + std::to_string(i));
        lines.push_back("v" + std::to_string(i));
        lines.push_back("w" + std::to_string(i));
    }
    const TestOverlay overlay(lines); // no end mark: indexing stops at the last line
    cmcGTex store;
    store.SetSource(&overlay.source);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kKeys; ++i) {
            const int k = (i * 17 + round * 5) % kKeys;
            EXPECT_EQ(store.GetLine("K" + std::to_string(k), 1 - round % 2),
                      (round % 2 ? "v" : "w") + std::to_string(k));
        }
    }
    EXPECT_THROW(store.GetText("K40"), FatalErrorThrown);
    EXPECT_THROW(store.GetLine("K39", 2), FatalErrorThrown); // would read past the source
}

TEST(GTex, LongLinesAreCut) {
    FatalCatcher fatal;
    const TestOverlay overlay({"", "#Long", std::string(9000, 'x'), "next", "#End_Of_Ovl"});
    cmcGTex store;
    store.SetSource(&overlay.source);
    EXPECT_EQ(store.GetLine("Long", 0), std::string(8191, 'x'));
    EXPECT_EQ(store.GetLine("Long", 1), "next");
}

TEST(HelpGTex, BehavesLikeTheMainStore) {
    FatalCatcher fatal;
    // Unlike the main overlays, this one has no leading empty line and ends with a bare "#"
    // instead of the end mark.
    const TestOverlay overlay({"#GI_AppItem_Topic_ID", "CL_Mch_Freq\tIDH1001",
                               "#GI_AppItem_Context_ID", "IDH1001\t1", "#"});
    cmcHelpGTex store;
    store.SetSource(&overlay.source);
    EXPECT_EQ(store.GetText("GI_AppItem_Context_ID"), "IDH1001\t1");
    EXPECT_EQ(store.GetEntry("GI_AppItem_Topic_ID"), "CL_Mch_Freq\tIDH1001");
    EXPECT_THROW(store.GetText("GI_Other"), FatalErrorThrown);
}
