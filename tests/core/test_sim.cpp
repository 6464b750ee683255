// The simulated transceiver: its answers to the program's requests as the
// clone line defines them (frames, data text, checksums, counts), the echo of
// a single-wire cable, the effect of every fault, the line pacing, and the
// program on a real pseudo-terminal.
#include "clone/PosixSerialDevice.h"
#include "files/QcfDocumentFile.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"
#include "sim/SimCommandLine.h"
#include "sim/SimImage.h"
#include "sim/SimLinePacer.h"
#include "sim/SimRadio.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's requests, written as the line carries them.
const std::string kQuery = "FEFEEEEFE032510000FD";
// Fourteen 0xFE bytes lead this request; Frames restarts on each 0xFE, so the extra preamble bytes
// still leave a single frame.
const std::string kRead = "FEFEFEFEFEFEFEFEFEFEFEFEFEFEEEEFE232510000FD";
const std::string kWrite = "FEFEEEEFE332510000FD";

// Turns each pair of hex digits into one byte. A trailing odd digit is dropped because the loop
// needs i + 1 < size, so "ABC" gives the single byte 0xAB.
Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Copies the characters unchanged, for the text part of a frame.
Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Joins the parts in order into one stream, so a whole exchange, such as a write request with its
// data and end frames, reaches the radio in one Receive call.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A data frame from the program: FE FE EE EF E4, the text, FD.
Bytes ProgramDataFrame(std::string_view text) {
    return Cat({Hex("FEFEEEEFE4"), Ascii(text), Hex("FD")});
}

// End frame from the program: FE FE EE EF E5, the maker string, the frame count as text, then FD.
// The count must match the data frames sent, so one data frame with "02" is refused.
Bytes ProgramEnd(std::string_view count) {
    return Cat({Hex("FEFEEEEFE5"), Ascii("Orvo Inc."), Ascii(count), Hex("FD")});
}

// Frames as the program cuts them: each 0xFE starts afresh, bytes before it
// are skipped, 0xFD ends the frame. Kept without preamble and end byte.
std::vector<Bytes> Frames(const Bytes& stream) {
    std::vector<Bytes> frames;
    Bytes current;
    bool open = false;
    for (std::uint8_t byte : stream) {
        // A 0xFE throws away any partly built frame, so a run of preamble bytes still yields one
        // frame, and an unclosed frame is lost when the next 0xFE comes.
        if (byte == 0xFE) {
            current.clear();
            open = true;
        } else if (open && byte == 0xFD) {
            frames.push_back(current);
            open = false;
        } else if (open) {
            current.push_back(byte);
        }
    }
    // A frame still open at the end of the stream is not returned.
    return frames;
}

// A pattern image with the radio's signature.
cmcEeprom SampleImage() {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    // The pattern a * 13 + 5 (mod 256) makes neighbouring addresses differ, e.g. address 0 holds 5
    // and address 1 holds 18, so a byte sent to the wrong address shows up.
    for (std::int32_t a = 0; a <= EepromMap::kClonedLast; ++a)
        image.SetByte(a, static_cast<std::uint8_t>(a * 13 + 5));
    // Set after the pattern loop so that these signature bytes hold fixed values rather than
    // pattern values.
    image.SetByte(EepromMap::kMapRevisionAddress, 1);
    for (int i = 0; i < 8; ++i)
        image.SetByte(EepromMap::kModelIdAddress + i, static_cast<std::uint8_t>("32510001"[i]));
    return image;
}

// Destination 5 and option bits 0x0B are the values the information answer tests expect at payload
// offsets 18 and 19. An empty fault list gives a sound radio.
SimRadioConfig Config(std::initializer_list<SimFault> faults = {}, bool echo = false) {
    SimRadioConfig config;
    config.destination = 5;
    config.options = 0x0B;
    config.echo = echo;
    for (SimFault fault : faults)
        config.faults.Add(fault);
    return config;
}

// Feeds the whole request, then takes every byte the radio has queued, so a test sees the complete
// reply at once without any timing.
Bytes Exchange(SimRadio& radio, const Bytes& request) {
    radio.Receive(request);
    return radio.TakeOutput();
}

// What a read delivered, decoded the way the program checks it.
struct ReadResult {
    // Keyed by address, so a byte sent a second time keeps its first value and is counted in
    // duplicateBytes.
    std::map<std::int32_t, std::uint8_t> bytes; // address -> value
    int dataFrames = 0;
    int duplicateBytes = 0;
    bool allUpperCase = true;
    bool allChecksumsGood = true;
    std::string endText; // after the maker string; empty without an end frame
    bool endSeen = false;
};

int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

ReadResult DecodeRead(const Bytes& stream) {
    ReadResult result;
    for (const Bytes& frame : Frames(stream)) {
        EXPECT_GE(frame.size(), 3u);
        // The radio's frames carry EF EE after the preamble, the reverse of the EE EF in the
        // program's frames.
        EXPECT_EQ(frame[0], 0xEF);
        EXPECT_EQ(frame[1], 0xEE);
        // The payload starts after the command byte at index 2.
        const Bytes payload(frame.begin() + 3, frame.end());
        // End frame: the nine-character maker string, then the frame count as text, e.g. "C5".
        if (frame[2] == 0xE5) {
            EXPECT_EQ(std::string(payload.begin(), payload.begin() + 9), "Orvo Inc.");
            result.endText.assign(payload.begin() + 9, payload.end());
            result.endSeen = true;
            continue;
        }
        EXPECT_EQ(frame[2], 0xE4);
        // An odd number of digits fails here, because each byte needs two digits.
        EXPECT_EQ(payload.size() % 2, 0u);
        ++result.dataFrames;
        Bytes decoded;
        unsigned sum = 0;
        // Lower-case letters still decode through HexDigit, but they clear allUpperCase so tests
        // can tell the two apart.
        for (std::size_t i = 0; i + 1 < payload.size(); i += 2) {
            for (std::size_t k = i; k < i + 2; ++k) {
                if (payload[k] >= 'a' && payload[k] <= 'f')
                    result.allUpperCase = false;
            }
            decoded.push_back(
                static_cast<std::uint8_t>(HexDigit(payload[i]) * 16 + HexDigit(payload[i + 1])));
            // The sum includes the trailing checksum byte, so a sound frame sums to 0 mod 256. For
            // "00200401020304D2": 0x20 + 4 + 1 + 2 + 3 + 4 = 0x2E, and 0x2E + 0xD2 = 0x100.
            sum += decoded.back();
        }
        // The layout is address high, address low, count, count data bytes, checksum, so a count
        // of 4 needs 8 decoded bytes.
        EXPECT_EQ(decoded.size(), decoded[2] + 4u);
        if (sum % 256 != 0)
            result.allChecksumsGood = false;
        // Big-endian address, e.g. 00 20 gives 0x20.
        const std::int32_t address = decoded[0] * 256 + decoded[1];
        for (std::size_t i = 0; i < decoded[2]; ++i) {
            // emplace fails when the address is already in the map, which marks a duplicate.
            if (!result.bytes.emplace(address + static_cast<std::int32_t>(i), decoded[3 + i])
                     .second)
                ++result.duplicateBytes;
        }
    }
    return result;
}

// The E1 answer's payload after FE FE EF EE E1, or empty.
Bytes InfoAnswer(const Bytes& stream) {
    // Returns the first E1 frame's payload, skipping echo and junk frames in front of it.
    for (const Bytes& frame : Frames(stream)) {
        if (frame.size() >= 3 && frame[0] == 0xEF && frame[1] == 0xEE && frame[2] == 0xE1)
            return Bytes(frame.begin() + 3, frame.end());
    }
    return {};
}

TEST(SimRadio, AnswersTheInformationRequest) {
    SimRadio radio(SampleImage(), Config());
    const Bytes out = Exchange(radio, Hex(kQuery));
    // Nothing but the one answer frame.
    ASSERT_EQ(out.size(), 2u + 3 + 4 + 42 + 1);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 9), Hex("FEFEEFEEE132510003"));
    const Bytes info = InfoAnswer(out);
    ASSERT_EQ(info.size(), 4u + 42);
    EXPECT_EQ(info[4 + 1], 1);         // format byte
    EXPECT_EQ(info[4 + 18] & 0x0F, 5); // destination
    EXPECT_EQ(info[4 + 19], 0x0B);     // option bits
    // The fourteen characters at payload offsets 2 to 15.
    EXPECT_EQ(std::string(info.begin() + 4 + 2, info.begin() + 4 + 16), "0001010012D687");
    // The comment is the memory's clone comment; the pattern image holds
    // preamble and end bytes there, which must not reach the frame.
    cmcEeprom image = SampleImage();
    for (int i = 0; i < 16; ++i) {
        // A non-printable memory byte is sent as a space, so a pattern byte equal to 0xFE or 0xFD
        // cannot break the framing.
        const std::uint8_t c = image.GetByte(0x14D0 + i);
        EXPECT_EQ(info[4 + 20 + i], c >= 0x20 && c < 0x7F ? c : ' ') << i;
    }
    image.WriteBlock(0x14D0, reinterpret_cast<const std::uint8_t*>("Club radio No. 7"), 16);
    SimRadio named(image, Config());
    const Bytes namedInfo = InfoAnswer(Exchange(named, Hex(kQuery)));
    EXPECT_EQ(std::string(namedInfo.begin() + 4 + 20, namedInfo.begin() + 4 + 36),
              "Club radio No. 7");
    // The named radio is a separate object, so only this radio's first query has been counted so
    // far.
    EXPECT_EQ(radio.Counters().queries, 1);

    // Junk and repeated preambles before a request do not matter; a request
    // for another model is not answered.
    EXPECT_EQ(InfoAnswer(Exchange(radio, Cat({Hex("0012FD7F"), Hex("FEFEFEFEFE"), Hex(kQuery)}))),
              info);
    // This request differs from kQuery in one byte, and no bytes at all come back, not even an
    // error frame.
    EXPECT_TRUE(Exchange(radio, Hex("FEFEEEEFE032520000FD")).empty());
}

TEST(SimRadio, ReadSendsTheWholeClonedMemoryInCheckedBlocks) {
    const cmcEeprom image = SampleImage();
    SimRadio radio(image, Config());
    const ReadResult read = DecodeRead(Exchange(radio, Hex(kRead)));
    // 0x18A0 is 6304 bytes; 6304 / 32 = 197 with no remainder.
    EXPECT_EQ(read.dataFrames, 197); // 0x18A0 bytes in blocks of 32
    EXPECT_TRUE(read.endSeen);
    // The end text is the data-frame count in hex digits: 197 = 0xC5.
    EXPECT_EQ(read.endText, "C5");
    EXPECT_TRUE(read.allUpperCase);
    EXPECT_TRUE(read.allChecksumsGood);
    EXPECT_EQ(read.duplicateBytes, 0);
    // The map size equals the byte count only if no address repeats, and duplicateBytes checks
    // that as well.
    ASSERT_EQ(read.bytes.size(), 0x18A0u);
    EXPECT_EQ(read.bytes.begin()->first, 0);
    EXPECT_EQ(read.bytes.rbegin()->first, 0x189F);
    for (const auto& [address, value] : read.bytes)
        ASSERT_EQ(value, image.GetByte(address)) << address;
    EXPECT_EQ(radio.Counters().reads, 1);
}

TEST(SimRadio, WriteIsStoredAndAnsweredWithSuccess) {
    SimRadio radio(SampleImage(), Config());
    // Four bytes at 0x20 and one byte at 0x1880. For the second frame, 0x18 + 0x80 + 0x01 + 0x01 +
    // 0x66 = 0x100. The end count "02" matches the two data frames.
    const Bytes out = Exchange(radio, Cat({Hex(kWrite), ProgramDataFrame("00200401020304D2"),
                                           ProgramDataFrame("1880010166"), ProgramEnd("02")}));
    // The E6 answer carries 00 after a stored write and 01 after a refused one, as the refusal
    // tests show.
    EXPECT_EQ(out, Hex("FEFEEFEEE600FD"));
    EXPECT_EQ(radio.Image().GetByte(0x20), 1);
    EXPECT_EQ(radio.Image().GetByte(0x23), 4);
    EXPECT_EQ(radio.Image().GetByte(0x1880), 1);
    // Address 0x24, just past the four written bytes, keeps its pattern value.
    EXPECT_EQ(radio.Image().GetByte(0x24), SampleImage().GetByte(0x24));
    EXPECT_EQ(radio.Counters().writes, 1);

    // A read afterwards sends the written bytes.
    const ReadResult read = DecodeRead(Exchange(radio, Hex(kRead)));
    EXPECT_EQ(read.bytes.at(0x21), 2);
}

TEST(SimRadio, UnsoundWriteIsRefusedAndNotStored) {
    struct Case {
        const char* what;
        Bytes data;
        std::string count;
    };
    // Each case breaks one rule while the rest stays sound. The count-byte case claims 5 bytes but
    // brings 4, with a checksum that still sums right: 0x20 + 5 + 10 = 0x2F, and 0x2F + 0xD1 =
    // 0x100. 0x18A0 is the first address past the cloned memory.
    const std::vector<Case> cases = {
        {"wrong frame count", ProgramDataFrame("00200401020304D2"), "02"},
        {"lower-case digits", ProgramDataFrame("00200401020304d2"), "01"},
        {"wrong checksum", ProgramDataFrame("00200401020304D3"), "01"},
        {"count byte does not fit", ProgramDataFrame("00200501020304D1"), "01"},
        {"odd number of digits", ProgramDataFrame("00200401020304D"), "01"},
        {"beyond the cloned memory", ProgramDataFrame("18A0010047"), "01"},
    };
    for (const Case& c : cases) {
        SimRadio radio(SampleImage(), Config());
        const Bytes out = Exchange(radio, Cat({Hex(kWrite), c.data, ProgramEnd(c.count)}));
        EXPECT_EQ(out, Hex("FEFEEFEEE601FD")) << c.what;
        // A refused write leaves the whole image unchanged; it does not store part of the data.
        EXPECT_TRUE(radio.Image().Equals(SampleImage())) << c.what;
        EXPECT_EQ(radio.Counters().refusedWrites, 1) << c.what;
    }
}

TEST(SimRadio, SpeedSelectionIsTakenSilently) {
    SimRadio radio(SampleImage(), Config());
    const Bytes script = Hex("FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEEEEFE83251000000000201FD");
    // The E8 request gets no answer bytes, yet the radio records it, which SelectedSpeed and the
    // counter show.
    EXPECT_TRUE(Exchange(radio, script).empty());
    EXPECT_EQ(radio.SelectedSpeed(), 1);
    EXPECT_EQ(radio.Counters().speedSelections, 1);
}

TEST(SimRadio, EchoReturnsEveryByteBeforeTheAnswer) {
    SimRadio radio(SampleImage(), Config({}, true));
    // Two junk bytes lead the request, so the test shows that even bytes the radio ignores are
    // echoed.
    const Bytes request = Cat({Hex("0013"), Hex(kQuery)});
    const Bytes out = Exchange(radio, request);
    ASSERT_GT(out.size(), request.size());
    // The echo comes first, byte for byte, and the answer frame follows it.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(request.size())), request);
    EXPECT_EQ(InfoAnswer(out).size(), 46u);

    // A silent radio on a single-wire cable: the echo alone.
    SimRadio silent(SampleImage(), Config({SimFault::kSilence}, true));
    EXPECT_EQ(Exchange(silent, request), request);
}

// Each fault changes exactly what it names; everything else stays as a
// sound radio sends it.
TEST(SimRadio, EachFaultChangesWhatItNames) {
    // One sound single-block write, shared by the cases that need one.
    const Bytes writeRequest =
        Cat({Hex(kWrite), ProgramDataFrame("00200401020304D2"), ProgramEnd("01")});
    struct Case {
        SimFault fault;
        std::function<void(SimRadio&)> check;
    };
    const std::vector<Case> cases = {
        {SimFault::kSilence,
         [&](SimRadio& r) {
             EXPECT_TRUE(Exchange(r, Hex(kQuery)).empty());
             EXPECT_TRUE(Exchange(r, Hex(kRead)).empty());
             EXPECT_TRUE(Exchange(r, writeRequest).empty());
         }},
        {SimFault::kWrongModel,
         [](SimRadio& r) {
             const Bytes info = InfoAnswer(Exchange(r, Hex(kQuery)));
             EXPECT_EQ(Bytes(info.begin(), info.begin() + 4), Hex("32500003"));
             EXPECT_EQ(info.size(), 46u);
         }},
        {SimFault::kWrongVariant,
         [](SimRadio& r) {
             const Bytes info = InfoAnswer(Exchange(r, Hex(kQuery)));
             EXPECT_EQ(Bytes(info.begin(), info.begin() + 4), Hex("32510004"));
         }},
        {SimFault::kShortInfo,
         [](SimRadio& r) {
             const Bytes info = InfoAnswer(Exchange(r, Hex(kQuery)));
             EXPECT_EQ(info.size(), 4u + 41);
             EXPECT_EQ(Bytes(info.begin(), info.begin() + 4), Hex("32510003"));
         }},
        {SimFault::kOtherDestination,
         [](SimRadio& r) {
             const Bytes info = InfoAnswer(Exchange(r, Hex(kQuery)));
             EXPECT_EQ(info[4 + 18] & 0x0F, 6);
             EXPECT_EQ(info[4 + 19], 0x0B);
         }},
        {SimFault::kBadChecksum,
         [](SimRadio& r) {
             const Bytes out = Exchange(r, Hex(kRead));
             const ReadResult read = DecodeRead(out);
             EXPECT_FALSE(read.allChecksumsGood);
             EXPECT_EQ(read.bytes.size(), 0x18A0u);
             EXPECT_EQ(read.endText, "C5");
             // Only the third frame is wrong.
             int bad = 0;
             for (const Bytes& frame : Frames(out)) {
                 if (frame[2] != 0xE4)
                     continue;
                 unsigned sum = 0;
                 // Starting at index 3 skips EF EE E4; the bool result adds 0 or 1 to bad.
                 for (std::size_t i = 3; i + 1 < frame.size(); i += 2)
                     sum += static_cast<unsigned>(HexDigit(frame[i]) * 16 + HexDigit(frame[i + 1]));
                 bad += sum % 256 != 0;
             }
             EXPECT_EQ(bad, 1);
         }},
        {SimFault::kLowerCase,
         [](SimRadio& r) {
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_FALSE(read.allUpperCase);
             EXPECT_TRUE(read.allChecksumsGood);
             EXPECT_EQ(read.bytes.size(), 0x18A0u);
         }},
        {SimFault::kFrameCount,
         [](SimRadio& r) {
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_EQ(read.dataFrames, 197);
             // All 197 frames arrive, but the end count claims one more.
             EXPECT_EQ(read.endText, "C6");
         }},
        {SimFault::kMissingBlock,
         [](SimRadio& r) {
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_EQ(read.dataFrames, 196);
             EXPECT_EQ(read.endText, "C4");
             // The block from 0x0C80 to 0x0C9F, 32 bytes, is left out, and the count drops to 0xC4
             // = 196.
             EXPECT_EQ(read.bytes.size(), 0x18A0u - 32);
             EXPECT_FALSE(read.bytes.contains(0x0C80));
             EXPECT_FALSE(read.bytes.contains(0x0C9F));
         }},
        {SimFault::kExtraBlock,
         [](SimRadio& r) {
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_EQ(read.dataFrames, 198);
             EXPECT_EQ(read.endText, "C6");
             EXPECT_EQ(read.bytes.size(), 0x18A0u + 32);
             // The extra block runs past the last cloned address 0x189F up to 0x18BF.
             EXPECT_EQ(read.bytes.rbegin()->first, 0x18BF);
         }},
        {SimFault::kHalfRead,
         [](SimRadio& r) {
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_EQ(read.dataFrames, 98);
             EXPECT_FALSE(read.endSeen);
             // The reads counter counts only reads that finished with an end frame.
             EXPECT_EQ(r.Counters().reads, 0);
         }},
        {SimFault::kJunk,
         [](SimRadio& r) {
             const Bytes out = Exchange(r, Hex(kQuery));
             EXPECT_NE(out[0], 0xFE);
             EXPECT_EQ(InfoAnswer(out).size(), 46u);
             const ReadResult read = DecodeRead(Exchange(r, Hex(kRead)));
             EXPECT_EQ(read.bytes.size(), 0x18A0u);
             EXPECT_EQ(read.endText, "C5");
         }},
        {SimFault::kPreambles,
         [](SimRadio& r) {
             const Bytes out = Exchange(r, Hex(kQuery));
             // 32 preamble bytes where the sound answer has 2; everything else has the same
             // length.
             EXPECT_EQ(out.size(), 32u + 3 + 4 + 42 + 1);
             EXPECT_EQ(InfoAnswer(out).size(), 46u);
         }},
        {SimFault::kRefuseWrite,
         [&](SimRadio& r) {
             EXPECT_EQ(Exchange(r, writeRequest), Hex("FEFEEFEEE601FD"));
             EXPECT_EQ(r.Image().GetByte(0x20), SampleImage().GetByte(0x20));
         }},
        {SimFault::kNoWriteAnswer,
         [&](SimRadio& r) {
             EXPECT_TRUE(Exchange(r, writeRequest).empty());
             // No answer is sent, yet the data is stored and counted as a write.
             EXPECT_EQ(r.Image().GetByte(0x20), 1);
             EXPECT_EQ(r.Counters().writes, 1);
         }},
    };
    // One case per fault, so adding a fault without a case fails here.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(SimFault::kCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SimFaultName(c.fault)));
        // A fresh radio per case, so counters and image do not carry over between faults.
        SimRadio radio(SampleImage(), Config({c.fault}));
        c.check(radio);
    }
}

TEST(SimLinePacer, KeepsToTheLineSpeed) {
    // 9600 baud, 8N1: 960 bytes per second, in virtual time.
    SimLinePacer pacer;
    // Ten bits per byte (start, eight data, stop): 9600 / 10 = 960 bytes per second.
    pacer.SetLine(9600, 10);
    auto now = SimLinePacer::Clock::time_point{} + std::chrono::hours(1);
    const auto end = now + std::chrono::seconds(1);
    std::size_t sent = 0;
    while (now < end) {
        const std::size_t n = pacer.Allowance(now);
        pacer.Sent(n, now);
        sent += n;
        // The step is at least one microsecond, so virtual time moves on even when Wait returns
        // zero.
        now +=
            std::max(pacer.Wait(now), SimLinePacer::Clock::duration(std::chrono::microseconds(1)));
    }
    EXPECT_GE(sent, 955u);
    EXPECT_LE(sent, 980u); // at most the lead (20 ms) ahead
}

TEST(SimCommandLine, TakesOptionsAndRefusesBadOnes) {
    std::string error;
    // "0x9" shows that options take hex, and "no-e6" is the name of kNoWriteAnswer, as the check
    // below shows.
    const std::vector<std::string_view> good = {"--destination", "3",     "--options", "0x9",
                                                "--fault",       "junk",  "--fault",   "no-e6",
                                                "--echo",        "--once"};
    const std::optional<SimCommandLine> line = ParseSimCommandLine(good, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->destination, 3);
    EXPECT_EQ(line->options, 9);
    EXPECT_TRUE(line->faults.Has(SimFault::kJunk));
    EXPECT_TRUE(line->faults.Has(SimFault::kNoWriteAnswer));
    EXPECT_FALSE(line->faults.Has(SimFault::kSilence));
    EXPECT_TRUE(line->echo && line->once);

    const std::vector<std::vector<std::string_view>> bad = {
        {"--destination", "16"}, {"--fault", "gremlins"}, {"--baud"}, {"--frobnicate"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(ParseSimCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The simulator program, started as a process.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        // The program path becomes argv[0] and is also the path handed to posix_spawn.
        args.insert(args.begin(), TR6810_SIM_PATH);
        int pipeFds[2];
        // If the pipe fails, pid_ and out_ stay -1, so FirstLine reads nothing and the destructor
        // does nothing.
        if (pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to the pipe's write end, and the child does not keep
        // the read end open.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<char*> argv;
        // argv points into the strings of args, which live until posix_spawn returns.
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so read sees end of file once the child's output
        // closes.
        close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    // Kills and then reaps a child not yet waited for, so no process outlives the test.
    ~SimProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }

    // The first line of standard output, waiting at most five seconds in all.
    std::string FirstLine() {
        // One deadline for the whole line: each poll waits only for the time that is left.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string line;
        char c;
        // Stops at a newline, end of file, a read error or the deadline, and returns what arrived
        // so far without the newline.
        while (Readable(out_, RemainingMs(deadline)) && read(out_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // The exit status, waiting at most five seconds; -1 if it does not end.
    int Wait() {
        // 500 tries 10 ms apart give about five seconds.
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // pid_ is cleared so the destructor does not signal a process that has already
                // been reaped; a process ended by a signal gives -1.
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }
    void Signal(int signal) { kill(pid_, signal); }

    static bool Readable(int fd, int ms) {
        pollfd pfd{fd, POLLIN, 0};
        // With no time left it returns false without polling, so a deadline that has passed never
        // blocks.
        return ms > 0 && poll(&pfd, 1, ms) > 0;
    }
    static int RemainingMs(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Time past the deadline counts as zero rather than as a negative value.
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Sends the request and collects the answer up to its first complete frame
// from the radio (echo bytes included), waiting at most three seconds.
Bytes Ask(PosixSerialDevice& port, const Bytes& request) {
    EXPECT_EQ(port.Write(request.data(), static_cast<int>(request.size())),
              static_cast<int>(request.size()));
    Bytes answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        std::uint8_t buffer[256];
        const int n = port.Read(buffer, sizeof buffer);
        answer.insert(answer.end(), buffer, buffer + n);
        // The wait ends only on a frame starting with 0xEF, the radio's order. Echoed request
        // frames start with 0xEE, so they do not end it early.
        for (const Bytes& frame : Frames(answer)) {
            if (frame.size() >= 2 && frame[0] == 0xEF)
                return answer;
        }
        usleep(5000);
    }
    return answer;
}

TEST(SimProgram, AnswersOnItsPseudoTerminalAndEndsOnSignal) {
    SimProcess sim({"--destination", "2", "--echo"});
    // The simulator prints the path of its pseudo-terminal as the first line of its output.
    const std::string path = sim.FirstLine();
    ASSERT_TRUE(path.starts_with("/dev/")) << path;
    PosixSerialDevice port;
    ASSERT_TRUE(port.Open(path, LineSettings{}).Ok());
    const Bytes request = Hex(kQuery);
    const Bytes answer = Ask(port, request);
    ASSERT_GT(answer.size(), request.size());
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + static_cast<long>(request.size())), request);
    const Bytes info = InfoAnswer(answer);
    ASSERT_EQ(info.size(), 46u);
    EXPECT_EQ(Bytes(info.begin(), info.begin() + 4), Hex("32510003"));
    // Destination 2 comes from the command line, not from an image.
    EXPECT_EQ(info[4 + 18] & 0x0F, 2);
    port.Close();
    sim.Signal(SIGTERM);
    // SIGTERM ends the program with exit status 0.
    EXPECT_EQ(sim.Wait(), 0);
}

TEST(SimProgram, OnceSavesTheWrittenMemoryAndEnds) {
    QTemporaryDir dir;
    const std::string saved = (dir.path() + "/written.qcf").toStdString();
    // With --once the program ends after the write and saves its memory to the given file.
    SimProcess sim({"--destination", "4", "--once", "--save", saved});
    const std::string path = sim.FirstLine();
    ASSERT_TRUE(path.starts_with("/dev/")) << path;
    PosixSerialDevice port;
    ASSERT_TRUE(port.Open(path, LineSettings{}).Ok());
    const Bytes answer =
        Ask(port, Cat({Hex(kWrite), ProgramDataFrame("00200401020304D2"), ProgramEnd("01")}));
    EXPECT_EQ(answer, Hex("FEFEEFEEE600FD"));
    port.Close();
    ASSERT_EQ(sim.Wait(), 0);

    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    const QcfOpenResult opened =
        OpenCloneFile(QString::fromStdString(saved), image, RadioIdentity{}, nullptr);
    ASSERT_EQ(opened.code, 0);
    EXPECT_EQ(opened.destination, 4);
    // The destination's default image with the four bytes written.
    cmcEeprom expected;
    expected.Resize(EepromMap::kImageSize);
    // No image file was given, so the saved memory starts from destination 4's default image.
    FillDefaultImage(expected, 4);
    const Bytes written = {1, 2, 3, 4};
    expected.WriteBlock(0x20, written.data(), 4);
    EXPECT_TRUE(image.Equals(expected));
}

TEST(SimImage, ComesFromAFileOrADestinationDefault) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/radio.qcf").toStdString();
    const cmcEeprom sample = SampleImage();
    // Saved with destination 7, which a load with -1 below takes from the file.
    ASSERT_EQ(SaveCloneFile(QString::fromStdString(path), sample, RadioIdentity{}, 7, nullptr), 0);

    cmcEeprom image;
    int destination = -1;
    std::string error;
    ASSERT_TRUE(LoadSimImage(path, -1, image, destination, error)) << error;
    EXPECT_TRUE(image.Equals(sample));
    EXPECT_EQ(destination, 7);
    // A destination other than -1 replaces the one stored in the file.
    ASSERT_TRUE(LoadSimImage(path, 3, image, destination, error));
    EXPECT_EQ(destination, 3);

    // An empty path gives the default image of the destination passed in.
    ASSERT_TRUE(LoadSimImage("", 9, image, destination, error));
    cmcEeprom expected;
    expected.Resize(EepromMap::kImageSize);
    FillDefaultImage(expected, 9);
    EXPECT_TRUE(image.Equals(expected));
    EXPECT_EQ(destination, 9);

    // A file that is not a clone file: refused with the file's message.
    const std::string bad = (dir.path() + "/bad.qcf").toStdString();
    std::FILE* file = std::fopen(bad.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("not a clone file\n", file);
    std::fclose(file);
    EXPECT_FALSE(LoadSimImage(bad, -1, image, destination, error));
    // The error names the file, followed by a colon and a space, and a message follows.
    EXPECT_NE(error.find("bad.qcf: "), std::string::npos) << error;
    EXPECT_GT(error.size(), bad.size() + 2);
}

} // namespace
