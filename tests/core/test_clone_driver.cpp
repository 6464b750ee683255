// The clone protocol driver against a small scripted radio on a fake serial
// device, in virtual time.
#include "FakeSerialDevice.h"
#include "ManualTimeSource.h"

#include "clone/TransmissionType.h"
#include "clone/cmcCloneDrv.h"
#include "clone/cmcComm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Command bytes that the program sends. The radio answers with 0xE1 for information, kData and
// kDataEnd for read data, and 0xE6 for the write result, as scripted below.
constexpr std::uint8_t kInfoRequest = 0xE0;
constexpr std::uint8_t kReadRequest = 0xE2;
constexpr std::uint8_t kWriteRequest = 0xE3;
constexpr std::uint8_t kData = 0xE4;
constexpr std::uint8_t kDataEnd = 0xE5;
constexpr std::uint8_t kSpeed = 0xE8;

Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Always two upper-case digits; the driver rejects lower-case digits, as the read test shows.
std::string Hex(std::uint8_t b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// A frame from the radio: FE FE EF EE, command, payload, FD.
Bytes RadioFrame(std::uint8_t command, const Bytes& payload) {
    // The radio writes EF EE after the preamble. Handle below accepts only EE EF, so frames in the
    // two directions are never confused.
    return Join({{0xFE, 0xFE, 0xEF, 0xEE, command}, payload, {0xFD}});
}

// The text of a data block: address, count, data and checksum in hex.
std::string BlockText(int address, const Bytes& data, int count) {
    // The check byte makes all summed bytes add up to 0 modulo 256. Example: address 0x0010, count
    // 1, data 05 gives 0x00+0x10+1+5 = 22, so the text is "00100105EA" (256-22 = 234 = 0xEA). A
    // sum that is already 0 gives "00".
    unsigned sum = (address >> 8) + (address & 0xFF) + static_cast<unsigned>(count);
    std::string text = Hex(static_cast<std::uint8_t>(address >> 8)) +
                       Hex(static_cast<std::uint8_t>(address)) +
                       Hex(static_cast<std::uint8_t>(count));
    for (std::uint8_t b : data) {
        text += Hex(b);
        sum += b;
    }
    return text + Hex(static_cast<std::uint8_t>(256 - sum % 256));
}

Bytes DataFrame(int address, const Bytes& data) {
    return RadioFrame(kData, Ascii(BlockText(address, data, static_cast<int>(data.size()))));
}

// The end frame carries a fixed text followed by the number of data frames in two hex digits.
Bytes EndFrame(int count) {
    return RadioFrame(kDataEnd, Ascii("Orvo Inc." + Hex(static_cast<std::uint8_t>(count))));
}

Bytes InfoFrame(const Bytes& modelAndVariant, const Bytes& info) {
    return RadioFrame(0xE1, Join({modelAndVariant, info}));
}

// Returns a copy with the frame appended, so answers can be built inline from Good() or other
// lists.
std::vector<Bytes> With(std::vector<Bytes> frames, const Bytes& frame) {
    frames.push_back(frame);
    return frames;
}

// Frames carrying memory[first..last] in blocks of 32.
std::vector<Bytes> Blocks(const Bytes& memory, int first, int last) {
    // The last block may be shorter. For example, 0x00..0x5F gives three frames at 0x00, 0x20 and
    // 0x40, while 0x00..0x1F gives one.
    std::vector<Bytes> frames;
    for (int address = first; address <= last; address += 32) {
        const int end = std::min(address + 31, last);
        frames.push_back(
            DataFrame(address, Bytes(memory.begin() + address, memory.begin() + end + 1)));
    }
    return frames;
}

Bytes Pattern(int size) {
    Bytes bytes(static_cast<std::size_t>(size));
    // Bytes i*7+3 taken modulo 256, so a byte stored at the wrong address shows up in comparisons.
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// The radio's side of the line, scripted by the test: what the line returns
// of every write, at which speeds the radio understands the program, and what
// it answers.
class TestRadio {
public:
    // One frame the radio decoded, with the port's baud rate and the virtual time when it was
    // written.
    struct Heard {
        std::uint8_t command;
        unsigned baud;
        std::uint32_t atMs;
        Bytes payload;
        int preamble; // 0xFE bytes before the frame
    };

    TestRadio(FakeSerialDevice& device, ManualTimeSource& clock) : clock_(clock) {
        // The responder runs on every write, so the radio reacts at once, within the same virtual
        // moment.
        device.SetResponder(
            [this](FakeSerialDevice& d, const Bytes& written) { Hear(d, written); });
    }

    // What comes back of the bytes written at a baud rate (single-wire cable).
    std::function<Bytes(const Bytes& written, unsigned baud)> line = [](const Bytes&, unsigned) {
        return Bytes{};
    };
    // Decides whether the radio answers at a baud rate; frames at other rates are still recorded
    // in heard.
    std::function<bool(unsigned baud)> listens = [](unsigned) { return true; };
    // The default information answer, which the query test expects to come back as model word
    // 0x3251 and extra word 0x0003.
    Bytes infoAnswer = InfoFrame({0x32, 0x51, 0x00, 0x03}, Bytes(42, 0x11));
    std::vector<Bytes> readAnswer;
    // Reset means the radio sends no result frame after the end of a write.
    std::optional<Bytes> writeAnswer = RadioFrame(0xE6, {0x00});
    // Written by StoreBlock and used by read tests as the source of their answer frames.
    Bytes memory = Bytes(0x18A0, 0);

    std::vector<Heard> heard;
    std::vector<std::pair<int, int>> blocksWritten; // address, count

    std::vector<unsigned> BaudsOf(std::uint8_t command) const {
        std::vector<unsigned> bauds;
        for (const Heard& h : heard)
            if (h.command == command)
                bauds.push_back(h.baud);
        return bauds;
    }
    // Returns the first frame heard with that command, or nullptr; tests clear heard between cases
    // so it belongs to the current case.
    const Heard* Find(std::uint8_t command) const {
        for (const Heard& h : heard)
            if (h.command == command)
                return &h;
        return nullptr;
    }

    static void EchoAll(TestRadio& radio) {
        // A cable that returns every byte written, whatever the speed.
        radio.line = [](const Bytes& written, unsigned) { return written; };
    }

private:
    void Hear(FakeSerialDevice& device, const Bytes& written) {
        const unsigned baud = device.Settings().baud;
        // Whatever the line returns is queued before any answer, so an echo always arrives ahead
        // of the radio's reply.
        device.QueueInput(line(written, baud));
        for (std::uint8_t b : written) {
            // Each 0xFE restarts the frame and adds to the preamble count, which drops only at
            // 0xFD; 20 FE bytes before a frame give a preamble of 20. Bytes before the first FE
            // are ignored.
            if (b == 0xFE) {
                ++preamble_;
                frame_.clear();
                inFrame_ = true;
            } else if (!inFrame_) {
                continue;
            } else if (b == 0xFD) {
                Handle(device, baud);
                inFrame_ = false;
                preamble_ = 0;
            } else {
                frame_.push_back(b);
            }
        }
    }

    void Handle(FakeSerialDevice& device, unsigned baud) {
        // The frame is recorded before listens is asked, so attempts the radio ignores can still
        // be counted and timed.
        if (frame_.size() < 3 || frame_[0] != 0xEE || frame_[1] != 0xEF)
            return;
        const std::uint8_t command = frame_[2];
        const Bytes payload(frame_.begin() + 3, frame_.end());
        heard.push_back({command, baud, clock_.NowMs(), payload, preamble_});
        if (!listens(baud))
            return;
        if (command == kInfoRequest) {
            device.QueueInput(infoAnswer);
        } else if (command == kReadRequest) {
            for (const Bytes& frame : readAnswer)
                device.QueueInput(frame);
        } else if (command == kData) {
            StoreBlock(payload);
        } else if (command == kDataEnd && writeAnswer) {
            device.QueueInput(*writeAnswer);
        }
    }

    void StoreBlock(const Bytes& text) {
        // Parses four address digits and two count digits, then count pairs of data digits. The
        // check byte is not verified here, and std::stoi throws on text that is not hex.
        const std::string digits(text.begin(), text.end());
        const int address = std::stoi(digits.substr(0, 4), nullptr, 16);
        const int count = std::stoi(digits.substr(4, 2), nullptr, 16);
        for (int i = 0; i < count; ++i)
            memory[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>(
                std::stoi(digits.substr(static_cast<std::size_t>(6 + 2 * i), 2), nullptr, 16));
        blocksWritten.emplace_back(address, count);
    }

    ManualTimeSource& clock_;
    Bytes frame_;
    bool inFrame_ = false;
    int preamble_ = 0;
};

// code stays -1 until a callback runs, and calls counts how many callbacks ran.
struct Outcome {
    int code = -1;
    int a = 0;
    int b = 0;
    Bytes info;
    Bytes image;
    std::uint32_t endMs = 0;
    int calls = 0;
};

class CloneDriverTest : public ::testing::Test {
protected:
    CloneDriverTest() {
        clock.SetStepPerRead(1); // lets the input flush's busy wait end
        auto owned = std::make_unique<FakeSerialDevice>();
        device = owned.get();
        // The device is owned by the comm object, which the driver owns, so the raw device pointer
        // is valid only while the driver exists. Port numbers map to fake paths.
        auto comm = std::make_unique<cmcComm>(
            std::move(owned), [](int port) { return "/dev/fake" + std::to_string(port); });
        driver = std::make_unique<cmcCloneDrv>(
            std::move(comm),
            cmcCloneDrv::TransTypeStore{[this] { return storedType; },
                                        [this](int type) { saved.push_back(type); }});
        radio = std::make_unique<TestRadio>(*device, clock);
        driver->SetParams(0x3251, 0);
        driver->SetImageSize(kImageSize);
        driver->SetBlockSize(32);
        driver->SetFinalTimeout(10000);
        // Starts at type 3 for every test, so cases that need another type call UseType again.
        UseType(3);
    }

    // Sets the stored type together with that type's port settings and echo flag, so the driver
    // starts its search consistently.
    void UseType(int type) {
        storedType = type;
        driver->SetPort(1, TransmissionTypeOf(type).settings);
        driver->SetEcho(TransmissionTypeOf(type).echo);
    }

    // Copies the result out during the callback and notes whether the port was still open at that
    // moment.
    cmcCloneDrv::Callback Collect() {
        return [this](dst_CDrv_Result& result) {
            outcome.code = result.code;
            outcome.a = result.modelWord;
            outcome.b = result.extraWord;
            outcome.info.assign(result.info.Data(), result.info.Data() + result.info.Length());
            outcome.image.assign(result.image.Data(), result.image.Data() + result.image.Size());
            outcome.endMs = clock.NowMs();
            ++outcome.calls;
            portOpenAtCallback = device->IsOpen();
        };
    }

    // Runs virtual time until the exchange has ended.
    void Run() {
        // At most 10000 steps of 10 ms, so an exchange still running after 100 s of virtual time
        // fails the test.
        for (int i = 0; i < 10000 && driver->Busy(); ++i)
            clock.Advance(10);
        ASSERT_FALSE(driver->Busy());
    }

    static constexpr int kImageSize = 0x80;

    ManualTimeSource clock;
    TimeSourceScope scope{clock};
    FakeSerialDevice* device = nullptr;
    int storedType = 0;
    std::vector<int> saved;
    std::unique_ptr<cmcCloneDrv> driver;
    std::unique_ptr<TestRadio> radio;
    Outcome outcome;
    bool portOpenAtCallback = true;
};

// ---------------------------------------------------------------- query

TEST_F(CloneDriverTest, QueryDeliversModelVariantAndInformationBlock) {
    // A query at the stored type that gets an answer saves nothing. The request payload carries
    // the model word set by SetParams followed by two zero bytes.
    ASSERT_TRUE(driver->StartQuery(Collect()));
    Run();
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.a, 0x3251);
    EXPECT_EQ(outcome.b, 0x0003);
    EXPECT_EQ(outcome.info, Bytes(42, 0x11));
    // The port is already closed when the callback runs.
    EXPECT_FALSE(portOpenAtCallback);
    ASSERT_NE(radio->Find(kInfoRequest), nullptr);
    EXPECT_EQ(radio->Find(kInfoRequest)->payload, (Bytes{0x32, 0x51, 0x00, 0x00}));
    EXPECT_TRUE(saved.empty());
}

TEST_F(CloneDriverTest, SpeedSearchTriesTheTypesInTurnAndStoresTheOneThatAnswered) {
    const auto echoAll = [](const Bytes& w, unsigned) { return w; };
    const auto none = [](const Bytes&, unsigned) { return Bytes{}; };
    // At 19200 the line turns what was sent into garbage (wrong speed).
    const auto garbledAt19200 = [](const Bytes& w, unsigned baud) {
        Bytes back = w;
        if (baud == 19200)
            for (std::uint8_t& b : back)
                b ^= 0x55;
        return back;
    };
    struct Case {
        const char* name;
        int stored;
        std::function<Bytes(const Bytes&, unsigned)> line;
        unsigned radioBaud; // 0: the radio never answers
        std::vector<unsigned> triedBauds;
        int code;
        std::vector<int> saved;
    };
    // The untouched search shows the rate of each type: type 0 at 19200, 1 at 9600, 2 at 4800, 3
    // at 9600 and 4 at 4800. The search starts at the stored type, moves upward, wraps from 4 to 0
    // and stops at the first answer; code 5 means nobody answered.
    const Case cases[] = {
        {"nobody answers: 0,1,2,3,4", 0, none, 0, {19200, 9600, 4800, 9600, 4800}, 5, {}},
        {"answers at the stored type", 1, echoAll, 9600, {9600}, 0, {}},
        {"echoing cable, answer at type 4", 3, echoAll, 4800, {9600, 4800}, 0, {4}},
        {"wraps from 4 to 0", 3, echoAll, 19200, {9600, 4800, 19200}, 0, {0}},
        {"garbled echo, then type 1", 0, garbledAt19200, 9600, {19200, 9600}, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio->heard.clear();
        saved.clear();
        radio->line = c.line;
        // Captures c by reference, which holds for this iteration only; the next iteration
        // replaces the lambda.
        radio->listens = [&c](unsigned baud) { return baud == c.radioBaud; };
        UseType(c.stored);
        ASSERT_TRUE(driver->StartQuery(Collect()));
        Run();
        EXPECT_EQ(radio->BaudsOf(kInfoRequest), c.triedBauds);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(CloneDriverTest, OwnRequestComingBackWithoutEchoIsNoAnswerAtOnce) {
    // An echoing cable and a silent radio, starting at type 3 (no echo): the
    // attempts at types 3 and 4 end as soon as the request comes back; the
    // echo types wait a whole step time-out.
    TestRadio::EchoAll(*radio);
    radio->listens = [](unsigned) { return false; };
    UseType(3);
    ASSERT_TRUE(driver->StartQuery(Collect()));
    Run();
    EXPECT_EQ(outcome.code, 5);
    ASSERT_EQ(radio->heard.size(), 5u);
    // Types 3 and 4 end quickly because their own request comes straight back. Type 0 uses echo,
    // so it waits a full step time-out before type 1 is tried.
    EXPECT_LT(radio->heard[1].atMs - radio->heard[0].atMs, 500u);
    EXPECT_LT(radio->heard[2].atMs - radio->heard[1].atMs, 500u);
    EXPECT_GE(radio->heard[3].atMs - radio->heard[2].atMs, 1000u);
}

TEST_F(CloneDriverTest, MalformedInformationAnswersAreIllegalData) {
    struct Case {
        const char* name;
        Bytes answer;
        int code;
    };
    // A malformed information answer gives code 6, while an empty information block is still
    // accepted.
    const Case cases[] = {
        {"nibble above 9 in the model", InfoFrame({0x3A, 0x51, 0x00, 0x03}, {1, 2}), 6},
        {"nibble above 9 in the variant", InfoFrame({0x32, 0x51, 0x00, 0x0C}, {1, 2}), 6},
        {"shorter than 8 bytes", RadioFrame(0xE1, {0x32, 0x51, 0x00}), 6},
        {"another command", RadioFrame(0xE7, {0x32, 0x51, 0x00, 0x03}), 6},
        {"empty information block", InfoFrame({0x32, 0x51, 0x00, 0x03}, {}), 0},
    };
    // An echoing cable: every type hears the answer, so the last attempt
    // (type 4, no echo) decides.
    TestRadio::EchoAll(*radio);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio->infoAnswer = c.answer;
        // Each case restarts the search at type 0, so every one of the five attempts runs.
        UseType(0);
        ASSERT_TRUE(driver->StartQuery(Collect()));
        Run();
        EXPECT_EQ(outcome.code, c.code);
    }
}

// ---------------------------------------------------------------- read

class CloneReadTest : public CloneDriverTest {
protected:
    // Gives the radio patterned memory, so a byte read into the wrong place is noticed.
    CloneReadTest() { radio->memory = Pattern(0x18A0); }

    // Reads 0x00-0x5F of an image of 0x80 bytes.
    void Read(const std::vector<Bytes>& answer) {
        radio->readAnswer = answer;
        ASSERT_TRUE(driver->StartRead({{0x00, 0x5F}}, Collect()));
        Run();
    }
    // Three frames at 0x00, 0x20 and 0x40 cover exactly the requested 0x00..0x5F.
    std::vector<Bytes> Good() const { return Blocks(radio->memory, 0x00, 0x5F); }
    // The resulting image is the full 0x80 bytes, with every byte outside the read range left at
    // zero.
    Bytes Expected() const {
        Bytes image(radio->memory.begin(), radio->memory.begin() + 0x60);
        image.resize(kImageSize, 0);
        return image;
    }
};

TEST_F(CloneReadTest, FramesAreCheckedAndTheirFaultsGiveTheirCodes) {
    const std::vector<Bytes> good = Good();
    const Bytes& m = radio->memory;
    const Bytes block0(m.begin(), m.begin() + 32);
    // Replaces one good frame and adds an end frame that reports three frames.
    const auto replaced = [&](int index, const Bytes& frame) {
        std::vector<Bytes> frames = good;
        frames[static_cast<std::size_t>(index)] = frame;
        frames.push_back(EndFrame(3));
        return frames;
    };
    const auto text = [](const std::string& t) { return RadioFrame(kData, Ascii(t)); };
    std::string lower = BlockText(0, block0, 32);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string badSum = BlockText(0, block0, 32);
    // Switching the last digit between '0' and '1' always changes it, whatever it was.
    badSum.back() = badSum.back() == '0' ? '1' : '0';

    // Noise without a leading FE, long preambles and stray bytes ending in FD between frames must
    // all be skipped, and the end frame may come after 300 preamble bytes.
    std::vector<Bytes> junk = {{0x00, 0x41, 0xFD, 0x13, 0xEE}};
    for (const Bytes& frame : good) {
        junk.push_back(Bytes(40, 0xFE));
        junk.push_back(frame);
        junk.push_back({0x55, 0xFD, 0x00});
    }
    junk.push_back(Join({Bytes(300, 0xFE), EndFrame(3)}));

    struct Case {
        const char* name;
        std::vector<Bytes> answer;
        int code;
    };
    // Malformed frame text gives 6, a wrong frame count 7, a missing block 8, and data beyond the
    // image or outside the requested range 9.
    const Case cases[] = {
        {"complete", replaced(0, good[0]), 0},
        {"junk and long preambles", junk, 0},
        {"lower-case digits", replaced(0, text(lower)), 6},
        {"odd number of digits", replaced(0, text(BlockText(0, block0, 32) + "0")), 6},
        {"count byte says 33", replaced(0, text(BlockText(0, block0, 33))), 6},
        {"wrong checksum", replaced(0, text(badSum)), 6},
        {"block beyond the image", replaced(2, DataFrame(0x7E, {1, 2, 3, 4})), 9},
        {"frame count differs", With(good, EndFrame(4)), 7},
        {"a block missing", With({good[0], good[2]}, EndFrame(2)), 8},
        {"addresses outside the range", With(With(good, DataFrame(0x60, {9})), EndFrame(4)), 9},
        {"end without the maker", With(good, RadioFrame(kDataEnd, Ascii("Orvo Inc,03"))), 6},
        {"another command", With(good, RadioFrame(0xE6, Ascii("Orvo Inc.03"))), 6},
        {"frame too long", {Join({{0xFE, 0xEF, 0xEE, kData}, Bytes(600, '0')})}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.answer);
        EXPECT_EQ(outcome.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(outcome.image, Expected());
        }
    }
}

TEST_F(CloneReadTest, ScriptSwitchesSpeedBeforeThePreambledRequest) {
    // As the clone manager configures a high-speed read at type 3.
    driver->SetScript(
        "(9600,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 32510000 02 01 FD");
    driver->SetScriptDelay(200);
    driver->SetRequestPreamble(12);
    driver->SetPort(1, "38400,N,8,1");
    Read(With(Good(), EndFrame(3)));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.image, Expected());

    const TestRadio::Heard* speed = radio->Find(kSpeed);
    const TestRadio::Heard* request = radio->Find(kReadRequest);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(request, nullptr);
    // The speed frame goes out at the script's 9600 with its 20 FE bytes, and the read request
    // follows at the port's 38400.
    EXPECT_EQ(speed->baud, 9600u);
    EXPECT_EQ(speed->preamble, 20);
    EXPECT_EQ(speed->payload, (Bytes{0x32, 0x51, 0x00, 0x00, 0x02, 0x01}));
    EXPECT_EQ(request->baud, 38400u);
    EXPECT_EQ(request->preamble, 14);
    // The script delay, then the input flush of the reopened port.
    EXPECT_GE(request->atMs - speed->atMs, 300u);
}

TEST_F(CloneReadTest, EchoedReadMatchesEveryByteSent) {
    TestRadio::EchoAll(*radio);
    // Type 1 uses echo, so every byte sent must come back unchanged before the read goes on.
    UseType(1);
    Read(With(Good(), EndFrame(3)));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.image, Expected());
}

// ---------------------------------------------------------------- write

class CloneWriteTest : public CloneDriverTest {
protected:
    CloneWriteTest() {
        // The image and the radio's memory are both 0x18A0 bytes of the same pattern, so every
        // address can be checked after a write.
        driver->SetImageSize(0x18A0);
        image.Resize(0x18A0);
        const Bytes pattern = Pattern(0x18A0);
        image.WriteBlock(0, pattern.data(), 0x18A0);
    }
    cmcEeprom image;
};

TEST_F(CloneWriteTest, RangesAreSentInBlocksThatNeverCrossTheBlockSize) {
    struct Case {
        const char* name;
        AddressRangeList ranges;
        std::vector<std::pair<int, int>> blocks;
        std::string endCount;
    };
    // Blocks break at multiples of 32: 0x10..0x4F becomes 16, 32 and 16 bytes at 0x10, 0x20 and
    // 0x40. A range whose first address exceeds its last ends the list, so {0, 0x1F} after it is
    // never sent, and the end count is the number of frames sent.
    const Case cases[] = {
        {"one byte", {{0x1880, 0x1880}}, {{0x1880, 1}}, "01"},
        {"unaligned start", {{0x0010, 0x004F}}, {{0x10, 16}, {0x20, 32}, {0x40, 16}}, "03"},
        {"two ranges, end mark",
         {{0x1880, 0x1880}, {0x1888, 0x188F}, {1, 0}, {0, 0x1F}},
         {{0x1880, 1}, {0x1888, 8}},
         "02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio->heard.clear();
        radio->blocksWritten.clear();
        // The radio's memory is zeroed each case, so only bytes that were written can match the
        // image.
        radio->memory.assign(0x18A0, 0);
        ASSERT_TRUE(driver->StartWrite(image, c.ranges, Collect()));
        Run();
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(radio->blocksWritten, c.blocks);
        for (const auto& [address, count] : c.blocks)
            for (int a = address; a < address + count; ++a)
                EXPECT_EQ(radio->memory[static_cast<std::size_t>(a)], image.GetByte(a));
        const TestRadio::Heard* end = radio->Find(kDataEnd);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->payload, Ascii("Orvo Inc." + c.endCount));
        ASSERT_NE(radio->Find(kWriteRequest), nullptr);
    }
}

TEST_F(CloneWriteTest, WriteResultOtherThanZeroIsRefused) {
    // A result byte of 1 in the write answer ends the write with code 10.
    radio->writeAnswer = RadioFrame(0xE6, {0x01});
    ASSERT_TRUE(driver->StartWrite(image, {{0x0000, 0x003F}}, Collect()));
    Run();
    EXPECT_EQ(outcome.code, 10);
}

TEST_F(CloneWriteTest, FramesWaitWhileThePortHoldsFourTimesTheirSize) {
    // From the write request on, the port keeps what it is given, and the
    // clock moves only when the test moves it, one step at a time.
    radio->line = [this](const Bytes& written, unsigned) {
        if (written.size() > 4 && written[3] == 0xEF && written[4] == kWriteRequest) {
            device->SetHoldOutput(true);
            clock.SetStepPerRead(0);
        }
        return Bytes{};
    };
    ASSERT_TRUE(driver->StartWrite(image, {{0x0000, 0x00FF}}, Collect()));
    while (driver->FrameCount() == 0)
        clock.Advance(1);
    // A frame of 32 bytes is 78 bytes long: five are handed over (0, 78,
    // 156, 234 and 312 bytes pending), the sixth waits.
    EXPECT_EQ(driver->ByteCount(), 5 * 78);
    EXPECT_EQ(driver->FrameCount(), 6);
    EXPECT_EQ(driver->DataCount(), 6 * 32);
    clock.Advance(100);
    // All 256 bytes are prepared as eight frames of 32, but none is handed over while the port
    // keeps holding them.
    EXPECT_EQ(driver->FrameCount(), 8);
    EXPECT_EQ(radio->Find(kDataEnd), nullptr) << "no end while frames are still queued";
    device->DrainOutput();
    device->SetHoldOutput(false);
    Run();
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(radio->blocksWritten.size(), 8u);
}

// ---------------------------------------------------------------- failures

TEST_F(CloneDriverTest, SilenceEndsWithNoAnswerOneStepTimeOutAfterTheLastProgress) {
    cmcEeprom image;
    image.Resize(kImageSize);
    const Bytes memory = Pattern(0x18A0);
    struct Case {
        const char* name;
        int operation;
        std::function<void()> arrange;
        std::uint8_t lastHeard; // the program's last frame
        std::uint32_t waitMs;
        int code;
    };
    // A read waits one step time-out of 1000 ms after the last progress. A write waits the final
    // time-out of 10000 ms after its end frame, and an echo that does not match ends the exchange
    // with code 4.
    const Case cases[] = {
        {"read, nothing comes", 2, [] {}, kReadRequest, 1000, 5},
        {"read stops half-way", 2, [&] { radio->readAnswer = Blocks(memory, 0x00, 0x1F); },
         kReadRequest, 1000, 5},
        {"write, no result", 3, [&] { radio->writeAnswer.reset(); }, kDataEnd, 10000, 5},
        {"echo differs", 2,
         [&] {
             UseType(1);
             radio->line = [](const Bytes& w, unsigned) { return Bytes(w.size(), 0x00); };
         },
         kReadRequest, 1000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio->heard.clear();
        radio->readAnswer.clear();
        c.arrange();
        const bool started = c.operation == 2 ? driver->StartRead({{0, 0x3F}}, Collect())
                                              : driver->StartWrite(image, {{0, 0x3F}}, Collect());
        ASSERT_TRUE(started);
        Run();
        EXPECT_EQ(outcome.code, c.code);
        const TestRadio::Heard* last = radio->Find(c.lastHeard);
        ASSERT_NE(last, nullptr);
        EXPECT_GE(outcome.endMs - last->atMs, c.waitMs);
        // Allows up to 10% beyond the expected wait.
        EXPECT_LE(outcome.endMs - last->atMs, c.waitMs + c.waitMs / 10);
        // Puts back the silent line, the default write answer and type 3, so the next case starts
        // from the fixture's defaults.
        radio->line = [](const Bytes&, unsigned) { return Bytes{}; };
        radio->writeAnswer = RadioFrame(0xE6, {0x00});
        UseType(3);
    }
}

TEST_F(CloneDriverTest, StartingWhileBusyIsRefusedAndTheCallbackMayStartTheNext) {
    cmcEeprom image;
    image.Resize(kImageSize);
    // A read of no ranges answered by an end frame that reports 0 frames succeeds.
    radio->readAnswer = {EndFrame(0)};
    int reads = 0;
    ASSERT_TRUE(driver->StartQuery([&](dst_CDrv_Result& result) {
        EXPECT_EQ(result.code, 0);
        EXPECT_FALSE(driver->Busy());
        EXPECT_TRUE(driver->StartRead({}, [&](dst_CDrv_Result& read) {
            EXPECT_EQ(read.code, 0);
            ++reads;
        }));
    }));
    // All three starts are refused while the query runs, and their callbacks are never called, so
    // outcome.calls stays 0.
    EXPECT_FALSE(driver->StartQuery(Collect()));
    EXPECT_FALSE(driver->StartRead({{0, 0x3F}}, Collect()));
    EXPECT_FALSE(driver->StartWrite(image, {{0, 0x3F}}, Collect()));
    Run();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(outcome.calls, 0);
    // Only the query's information request and the read request started from its callback reached
    // the radio.
    ASSERT_EQ(radio->heard.size(), 2u);
    EXPECT_EQ(radio->heard[1].command, kReadRequest);
}

TEST_F(CloneDriverTest, PortFailuresEndTheExchange) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
    };
    // A port that cannot be opened gives code 2, and a write cut to 3 bytes gives 17; either way
    // the port ends up closed.
    const Case cases[] = {
        {"port cannot be opened",
         [&] {
             device->SetOpenResult({SerialOpenStatus::kPermissionDenied, 13});
         },
         2},
        {"short write", [&] { device->SetWriteLimit(3); }, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ASSERT_TRUE(driver->StartRead({{0, 0x3F}}, Collect()));
        Run();
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_FALSE(device->IsOpen());
        // Restores a normal open result and no write limit, so the next case and the final check
        // start clean.
        device->SetOpenResult({SerialOpenStatus::kOpened, 0});
        device->SetWriteLimit(-1);
    }
    EXPECT_EQ(driver->LastOpenResult().status, SerialOpenStatus::kOpened);
}

TEST_F(CloneDriverTest, DeletingTheDriverFromItsCallbackIsSafe) {
    // The callback destroys the driver that called it, and the loop stops as soon as the pointer
    // is null.
    ASSERT_TRUE(driver->StartQuery([&](dst_CDrv_Result&) { driver.reset(); }));
    for (int i = 0; i < 500 && driver; ++i)
        clock.Advance(10);
    EXPECT_EQ(driver, nullptr);
    // Advancing the clock afterwards runs any timers left behind by the destroyed driver.
    clock.Advance(100);
}

} // namespace
