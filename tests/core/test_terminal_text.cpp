// Texts on their way to and from a terminal: control characters from a file
// or the radio are written out as "\xNN", code page 932 becomes UTF-8, and
// typed UTF-8 becomes the program's code page 932 bytes.
#include "radio/encodings/ChannelNameCodec.h"
#include "text/TerminalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::string in;
    std::string out;
};

TEST(TerminalText, ControlCharactersAreWrittenOut) {
    const std::vector<Case> cases = {
        {"\x1B]0;owned\a\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
        {"tab\tand\nline feed stay", "tab\tand\nline feed stay"},
        {std::string("nul\0cr\rdel\x7F", 11), "nul\\x00cr\\x0Ddel\\x7F"},
        {"\x82\xA0\xB1", "\xE3\x81\x82\xEF\xBD\xB1"}, // a hiragana and a half-width kana
        {"\x80\xA0\xFD", "\\x80\\xA0\\xFD"},          // no characters of the code page
        {"AB\x82", "AB\\x82"},                        // a lead byte at the end
        {"\x82\x1B[2J", "\\x82\\x1B[2J"},             // a lead byte before a control
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
}

TEST(TerminalText, EchoedArgumentsKeepTheirTextButNoControls) {
    const std::vector<Case> cases = {
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xC2\x9B"
         "2J",
         "\\x9B2J"}, // the C1 control sequence introducer
        {"\x9B"
         "2J",
         "\\x9B2J"}, // the same as a raw byte
        {"caf\xE9\x1B", "caf\\xE9\\x1B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeControls(c.in), c.out) << c.in;
    // A file name in a message stays on its line.
    EXPECT_EQ(EscapeControls("a\tb\nc"), "a\tb\nc");
    EXPECT_EQ(EscapeControlsInLine("a\tb\nc\x1B\xE9.qcf"), "a\\x09b\\x0Ac\\x1B\\xE9.qcf");
}

TEST(TerminalText, TypedTextBecomesTheProgramsBytes) {
    const std::vector<Case> cases = {
        {"Hello", "Hello"},
        {"\xE3\x81\x82", "\x82\xA0"}, // a hiragana
        {"caf\xC3\xA9", "caf "},      // no form in the code page
        {"\xFF"
         "A",
         " A"},                               // not UTF-8
        {"\x1B]0;owned\a", "\x1B]0;owned\a"}, // controls pass; the field decides
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedText(c.in), c.out) << c.in;
}

TEST(TerminalText, FreeTextFieldsTakeNoControlCharacters) {
    EXPECT_EQ(ChannelNameCodec::EnterFreeText("\x1B]0;owned\a\x1B[2J", 16), " ]0;owned  [2J  ");
    EXPECT_EQ(ChannelNameCodec::EnterFreeText("a\tb\x7F\x82\xA0", 16), "a b \x82\xA0          ");
}

} // namespace
