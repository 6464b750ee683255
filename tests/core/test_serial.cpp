/*
 * Exercises the serial layer from the bottom up: cmcBuff growth and draining, the text form of
 * line settings, cmcComm over FakeSerialDevice under a ManualTimeSource, cmcComm and
 * PosixSerialDevice on real pseudo-terminals, and PortMap numbering over a fake device tree. The
 * fake tests install the manual clock before building cmcComm, so its send pump runs only when a
 * test advances time. They reach the fake through a raw pointer kept before ownership moves into
 * cmcComm. The pseudo-terminal tests run in real time through polling helpers with one-second
 * limits, while PortMap reads devices below a temporary root and keeps its numbers in settings
 * held in a temporary file.
 */
#include "FakeSerialDevice.h"
#include "FatalCatcher.h"
#include "ManualTimeSource.h"

#include "base/QtSettingsStorage.h"
#include "base/indEnviron.h"
#include "clone/LineSettingsText.h"
#include "clone/PortMap.h"
#include "clone/PosixSerialDevice.h"
#include "clone/cmcBuff.h"
#include "clone/cmcComm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds count bytes counting up from start, wrapping modulo 256 through the uint8_t cast;
// Sequence(256) holds every byte value once and Sequence(6, 1) is 1 to 6.
Bytes Sequence(int count, int start = 0) {
    Bytes bytes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(start + i);
    return bytes;
}

// Copies only the live bytes, Data() through Data() + Length(), so spare capacity never enters a
// comparison.
Bytes Contents(const cmcBuff& buffer) {
    return Bytes(buffer.Data(), buffer.Data() + buffer.Length());
}

// ---------------------------------------------------------------- cmcBuff

TEST(CmcBuff, GrowsByAQuarterOfTheOldLengthAndFillsWithZero) {
    // A new buffer reports capacity 1 while empty, the same value Clear returns to at the end.
    cmcBuff buffer;
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.Capacity(), 1);

    const Bytes first = Sequence(10, 1);
    buffer.Append(first.data(), 10);
    // Growing from capacity 1 to hold 10 bytes gives exactly 10; the quarter margin shows only on
    // the next growth.
    EXPECT_EQ(buffer.Capacity(), 10);
    buffer.AppendFill(0xAA, 8); // 18 > 10: 18 + 10 / 4
    EXPECT_EQ(buffer.Capacity(), 20);
    // SetLength within capacity returns the new length and exposes bytes 18 and 19, which the next
    // two checks show are zero.
    EXPECT_EQ(buffer.SetLength(20), 20);
    EXPECT_EQ(buffer.At(17), 0xAA);
    EXPECT_EQ(buffer.At(18), 0);
    EXPECT_EQ(buffer.At(19), 0);

    // Shrinking keeps the capacity; growing again shows zeros, not old bytes.
    buffer.SetLength(0);
    EXPECT_EQ(buffer.Capacity(), 20);
    buffer.SetLength(5);
    EXPECT_EQ(Contents(buffer), Bytes(5, 0));

    buffer.Clear();
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.Capacity(), 1);
}

TEST(CmcBuff, TakeFrontDrainsInOrderAndCompactsAfter4096Bytes) {
    cmcBuff buffer;
    // TakeFront on an empty buffer returns -1 instead of a byte, so a caller can tell an empty
    // buffer from a zero byte.
    EXPECT_EQ(buffer.TakeFront(), -1);

    const Bytes bytes = Sequence(5000);
    buffer.Assign(bytes.data(), 5000);
    // Each taken byte is i modulo 256 because Sequence wraps.
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(buffer.TakeFront(), i & 0xFF);
    // The pointer moved; capacity shrinks with it, nothing reallocated yet.
    EXPECT_EQ(buffer.Length(), 904);
    EXPECT_EQ(buffer.Capacity(), 904);
    const std::uint8_t* before = buffer.Data();
    // The 4097th take crosses the 4096 threshold: the remaining 903 bytes move into a fresh block,
    // so Data is no longer the old pointer plus one and capacity equals the new length.
    EXPECT_EQ(buffer.TakeFront(), 4096 & 0xFF);
    EXPECT_NE(buffer.Data(), before + 1); // compacted into a new block
    EXPECT_EQ(buffer.Capacity(), 903);
    // The survivors are source bytes 4097 to 4999, the 903 left after 4097 takes.
    EXPECT_EQ(Contents(buffer), Bytes(bytes.begin() + 4097, bytes.end()));
}

TEST(CmcBuff, CopiesAndSelfReferencesKeepTheLiveBytes) {
    cmcBuff buffer;
    const Bytes bytes = Sequence(6, 1);
    buffer.Assign(bytes.data(), 6);
    // Drops byte 1, so the live bytes start one past the block's start; the copy must begin at
    // Data, not at the block.
    buffer.TakeFront();

    const cmcBuff copy(buffer);
    EXPECT_EQ(Contents(copy), Bytes({2, 3, 4, 5, 6}));

    buffer.AppendBuffer(buffer); // the source lies inside the growing buffer
    // Ten bytes, the five live ones twice, show the source was read correctly although growth may
    // move the block it lies in.
    EXPECT_EQ(Contents(buffer), Bytes({2, 3, 4, 5, 6, 2, 3, 4, 5, 6}));
    buffer.Assign(buffer.Data() + 7, 3); // dropping bytes from the front
    // Offset 7 of 2,3,4,5,6,2,3,4,5,6 is the second 4, so the three bytes kept are 4, 5, 6.
    EXPECT_EQ(Contents(buffer), Bytes({4, 5, 6}));

    cmcBuff moved(std::move(buffer));
    EXPECT_EQ(Contents(moved), Bytes({4, 5, 6}));
    EXPECT_EQ(buffer.Length(), 0); // NOLINT(bugprone-use-after-move): defined as empty
}

TEST(CmcBuff, IndexOutsideTheLiveBytesIsFatal) {
    // With the catcher alive, an out-of-range At surfaces as FatalErrorThrown, which the loop
    // catches and checks.
    FatalCatcher catcher;
    cmcBuff buffer;
    buffer.AppendByte(7);
    EXPECT_EQ(buffer.At(0), 7);
    // Both the index equal to Length and a negative index are refused.
    for (int index : {1, -1}) {
        try {
            buffer.At(index);
            ADD_FAILURE() << "index " << index;
        } catch (const FatalErrorThrown& e) {
            EXPECT_STREQ(e.what(), "Out of cmcBuff element !");
        }
    }
}

// ------------------------------------------------------- line settings

TEST(LineSettingsText, ParsesTheFourFields) {
    using P = SerialParity;
    using S = SerialStopBits;
    // Each row pairs a text with the LineSettings it must parse to.
    const struct {
        const char* text;
        LineSettings expected;
    } cases[] = {
        {"9600,n,8,1", {9600, 8, P::kNone, S::kOne}},
        {"38400,N,8,1", {38400, 8, P::kNone, S::kOne}},
        {"19200,N,8,1", {19200, 8, P::kNone, S::kOne}},
        {"4800,N,8,1", {4800, 8, P::kNone, S::kOne}},
        {"9600,N,9,1", {9600, 8, P::kNone, S::kOne}},
        {"9600,N,3,1", {9600, 4, P::kNone, S::kOne}},
        {"9600,N,7,2", {9600, 7, P::kNone, S::kTwo}},
        {"9600,N,8,1.5", {9600, 8, P::kNone, S::kOneAndHalf}},
        {"9600,N,8,2.0", {9600, 8, P::kNone, S::kOne}},
        {"9600,N,8, 2", {9600, 8, P::kNone, S::kOne}},
        {"  +2400x,e,6,1", {2400, 6, P::kEven, S::kOne}},
        {"1200,O,8,1", {1200, 8, P::kOdd, S::kOne}},
        {"1200,m,8,1", {1200, 8, P::kMark, S::kOne}},
        {"1200,S,8,1", {1200, 8, P::kSpace, S::kOne}},
        {"1200,Q,8,1", {1200, 8, P::kNone, S::kOne}},
        {"-9600,N,8,1", {0, 8, P::kNone, S::kOne}},
        {"19200", {19200, 8, P::kNone, S::kOne}},
        {"", {0, 8, P::kNone, S::kOne}},
    };
    // The rows show the parser's rules: parity letters in either case, unknown letters giving
    // none, data bits clamped to 4 through 8, stop bits 1.5 and 2 taken only in those exact forms,
    // blanks and a plus sign accepted before the baud with trailing junk ignored, a negative or
    // empty baud giving 0, and absent fields defaulting to 8, none, one.
    for (const auto& c : cases)
        EXPECT_EQ(ParseLineSettings(c.text), c.expected) << c.text;
}

// -------------------------------------------------- cmcComm on a fake

class CommOnFake : public ::testing::Test {
protected:
    // The resolver maps only port 3, to /dev/ttyUSB0; every other port gets an empty path, which
    // Open treats as a failure.
    CommOnFake() {
        auto device = std::make_unique<FakeSerialDevice>();
        // Kept before the move so tests can drive the fake after cmcComm owns it; it stays valid
        // while comm_ lives.
        fake_ = device.get();
        comm_ = std::make_unique<cmcComm>(std::move(device), [](int port) {
            return port == 3 ? std::string("/dev/ttyUSB0") : std::string();
        });
    }

    // Declared before comm_, so the manual clock is installed before cmcComm is built and outlives
    // it, since members are destroyed in reverse order.
    ManualTimeSource clock_;
    TimeSourceScope scope_{clock_};
    FakeSerialDevice* fake_ = nullptr;
    std::unique_ptr<cmcComm> comm_;
};

TEST_F(CommOnFake, OpensAMappedPortWithItsLineSettings) {
    EXPECT_FALSE(comm_->Open(4, "9600,N,8,1")); // not mapped
    EXPECT_EQ(comm_->LastOpenResult().status, SerialOpenStatus::kFailed);

    ASSERT_TRUE(comm_->Open(3, "38400,N,8,1"));
    EXPECT_TRUE(comm_->IsOpen());
    EXPECT_EQ(comm_->Port(), 3);
    EXPECT_EQ(fake_->Path(), "/dev/ttyUSB0");
    // The fake records the exact path and parsed settings it was opened with.
    EXPECT_EQ(fake_->Settings(), ParseLineSettings("38400,N,8,1"));
}

TEST_F(CommOnFake, OpenWhileOpenFailsAndLeavesThePortWorking) {
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    // Both a second numbered open and a path open are refused while open; OpenCount 1 shows the
    // device was not reopened, and LastOpenResult still holds the first success.
    EXPECT_FALSE(comm_->Open(3, "4800,N,8,1"));
    EXPECT_FALSE(comm_->OpenPath("/dev/ttyS0", "4800,N,8,1"));
    EXPECT_TRUE(comm_->IsOpen());
    EXPECT_EQ(fake_->OpenCount(), 1);
    EXPECT_EQ(fake_->Settings().baud, 9600u);
    EXPECT_TRUE(comm_->LastOpenResult().Ok());

    // The open port still moves data both ways after the refused opens.
    fake_->QueueInput({1, 2, 3});
    std::uint8_t in[8] = {};
    EXPECT_EQ(comm_->Read(in, 8), 3);
    comm_->Write("ab", 2);
    EXPECT_EQ(fake_->Written(), Bytes({'a', 'b'}));
}

TEST_F(CommOnFake, RefusedOpenTellsWhy) {
    // The fake returns this status and errno from its next open; cmcComm passes the status on
    // through LastOpenResult.
    fake_->SetOpenResult({SerialOpenStatus::kPermissionDenied, EACCES});
    EXPECT_FALSE(comm_->Open(3, "9600,N,8,1"));
    EXPECT_FALSE(comm_->IsOpen());
    EXPECT_EQ(comm_->LastOpenResult().status, SerialOpenStatus::kPermissionDenied);
}

TEST_F(CommOnFake, ClosedPortReadsAndWritesNothing) {
    // On a closed port Write never reaches the device, and Read, InQueue and Pending all report
    // zero.
    comm_->Write("abc", 3);
    std::uint8_t in[4];
    EXPECT_EQ(comm_->Read(in, 4), 0);
    EXPECT_EQ(comm_->InQueue(), 0u);
    EXPECT_EQ(comm_->Pending(), 0);
    EXPECT_TRUE(fake_->WriteCalls().empty());
    comm_->Close(); // safe when closed
}

TEST_F(CommOnFake, ReadTakesAtMostWhatWasAskedFor) {
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    std::uint8_t in[4] = {};
    // Read does not wait: with nothing queued it returns 0 at once.
    EXPECT_EQ(comm_->Read(in, 4), 0);
    fake_->QueueInput(Sequence(6, 1));
    EXPECT_EQ(comm_->InQueue(), 6u);
    // InQueue reports six waiting bytes, yet Read copies only the four asked for and leaves the
    // rest for the next call.
    EXPECT_EQ(comm_->Read(in, 4), 4);
    EXPECT_EQ(Bytes(in, in + 4), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(comm_->Read(in, 4), 2);
    EXPECT_EQ(Bytes(in, in + 2), Bytes({5, 6}));
}

TEST_F(CommOnFake, PumpSendsChunksOnlyAfterTheTransmitQueueEmpties) {
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    // Held output keeps written bytes in the fake's transmit queue until DrainOutput, like a slow
    // line.
    fake_->SetHoldOutput(true);
    const Bytes data = Sequence(3000);
    comm_->Write(data.data(), 3000);
    // Write sends at most 1024 bytes at once and keeps the rest for the pump; Pending counts both
    // the unsent bytes and those the system still holds, hence 3000.
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({1024}));
    EXPECT_EQ(comm_->Pending(), 3000);

    clock_.Advance(100); // the system still holds the first chunk
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({1024}));

    fake_->DrainOutput();
    // Draining releases the first chunk, leaving 3000 - 1024 = 1976 pending; the next chunk goes
    // out on the next pump tick once the system queue is empty.
    EXPECT_EQ(comm_->Pending(), 1976);
    clock_.Advance(10);
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({1024, 1024}));

    fake_->DrainOutput();
    clock_.Advance(10);
    // The last chunk is what remains, 3000 - 2 * 1024 = 952, and the device has received every
    // byte in order.
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({1024, 1024, 952}));
    EXPECT_EQ(fake_->Written(), data);

    fake_->DrainOutput();
    EXPECT_EQ(comm_->Pending(), 0);
    EXPECT_EQ(clock_.RunningTimerCount(), 0u); // the pump stopped by itself
}

TEST_F(CommOnFake, SecondWriteFollowsTheFirst) {
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    fake_->SetHoldOutput(true);
    const Bytes first(1500, 'a');
    const Bytes second(10, 'b');
    comm_->Write(first.data(), 1500);
    comm_->Write(second.data(), 10); // while 476 bytes of the first still wait
    for (int i = 0; i < 5; ++i) {
        fake_->DrainOutput();
        clock_.Advance(10);
    }
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(fake_->Written(), expected);
    // The pump joins queued data: after the first 1024 bytes, the 476 left of the first write and
    // the 10 of the second go out in one 486-byte call.
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({1024, 486}));
}

TEST_F(CommOnFake, ShortWriteSetsWriteFailedUntilClose) {
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    // The fake accepts at most 100 bytes per write call, so a write comes back short.
    fake_->SetWriteLimit(100);
    const Bytes data = Sequence(500);
    // The 500 bytes fit in one chunk, so one write call is made; its short count sets WriteFailed
    // at once.
    comm_->Write(data.data(), 500);
    EXPECT_EQ(comm_->WriteFailed(), 1);
    clock_.Advance(100);
    EXPECT_EQ(fake_->WriteCalls(), std::vector<int>({500})); // the pump stopped
    EXPECT_EQ(comm_->Pending(), 500);                        // the queue kept its bytes
    EXPECT_EQ(comm_->WriteFailed(), 1);

    // Close clears both the failure flag and the queue; after a reopen with the limit lifted, the
    // same write succeeds.
    comm_->Close();
    EXPECT_EQ(comm_->WriteFailed(), 0);
    EXPECT_EQ(comm_->Pending(), 0);
    fake_->SetWriteLimit(-1);
    ASSERT_TRUE(comm_->Open(3, "9600,N,8,1"));
    comm_->Write(data.data(), 500);
    EXPECT_EQ(comm_->WriteFailed(), 0);
}

// ----------------------------------------------- real pseudo-terminals

// The master side of a pseudo-terminal, standing in for the radio.
class PseudoTerminal {
public:
    // Records the slave path only when grant and unlock succeed, so an empty SlavePath means no
    // usable terminal; the master is made non-blocking so reads in Receive return at once.
    PseudoTerminal() {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
            slave_ = ::ptsname(fd_);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copying is deleted because the object owns the master descriptor and closes it once.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return slave_; }

    void Send(const Bytes& bytes) const {
        // A short or failed write to the master fails the calling test.
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads until count bytes came or the time (1 s by default) passed.
    Bytes Receive(std::size_t count,
                  std::chrono::milliseconds wait = std::chrono::seconds(1)) const {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // Each round polls for up to 50 ms, so the deadline is rechecked often and whatever
        // arrived is returned, possibly fewer than count bytes.
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            // Reads up to 512 bytes per round; a zero or failed read is ignored and the loop polls
            // again.
            std::uint8_t chunk[512];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0)
                bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }

private:
    int fd_ = -1;
    std::string slave_;
};

// Waits up to a second for the port to see count bytes arrive.
bool WaitForInput(cmcComm& comm, unsigned count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Polls InQueue every 2 ms against the steady clock, since bytes from the terminal arrive
    // independently of the manual clock.
    while (comm.InQueue() < count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Builds an indEnviron whose settings file and lock folder lie in a private temporary directory;
// every Make on one instance uses the same file, so PortMap numbers survive between maps made from
// it.
class Settings {
public:
    std::unique_ptr<indEnviron> Make() const {
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(dir_.filePath("RW-6810P-N.conf"));
        platform.lockFolder = dir_.path();
        // A fixed screen size keeps the environment independent of the test machine's display.
        platform.screenSize = [] { return ScreenSize{1920, 1080}; };
        return std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot,
                                            std::vector<std::string>{"/opt/rw6810pn"},
                                            std::move(platform));
    }

private:
    QTemporaryDir dir_;
};

class CommOnPty : public ::testing::Test {
protected:
    // Without a resolver every port number maps to an empty path, so only OpenPath can reach the
    // terminal.
    static std::unique_ptr<cmcComm> MakeComm(cmcComm::PortResolver resolver = {}) {
        if (!resolver)
            resolver = [](int) { return std::string(); };
        return std::make_unique<cmcComm>(std::make_unique<PosixSerialDevice>(),
                                         std::move(resolver));
    }

    // Stops each test at once if no pseudo-terminal could be set up.
    void SetUp() override { ASSERT_FALSE(pty_.SlavePath().empty()); }

    // The manual clock keeps cmcComm's pump under test control even on a real device; the writes
    // in these tests fit in one 1024-byte chunk.
    ManualTimeSource clock_;
    TimeSourceScope scope_{clock_};
    PseudoTerminal pty_;
};

TEST_F(CommOnPty, RawBytesTravelBothWays) {
    const auto comm = MakeComm();
    ASSERT_TRUE(comm->OpenPath(pty_.SlavePath(), "38400,N,8,1"))
        << comm->LastOpenResult().systemError;
    std::uint8_t in[512];
    EXPECT_EQ(comm->Read(in, sizeof in), 0); // nothing arrived, and no waiting

    // Every byte value, control characters included, passes unchanged.
    const Bytes all = Sequence(256);
    comm->Write(all.data(), 256);
    // All 256 values arrive unchanged at the master, so no byte was translated or dropped on the
    // way out.
    EXPECT_EQ(pty_.Receive(256), all);

    pty_.Send(all);
    // Input arrives on its own, so the test waits in real time until InQueue sees all 256 bytes
    // before reading.
    ASSERT_TRUE(WaitForInput(*comm, 256));
    EXPECT_EQ(comm->Read(in, sizeof in), 256);
    EXPECT_EQ(Bytes(in, in + 256), all);
    EXPECT_TRUE(pty_.Receive(1, std::chrono::milliseconds(100)).empty()); // no echo
    EXPECT_EQ(comm->WriteFailed(), 0);

    comm->Close();
    EXPECT_FALSE(comm->IsOpen());
}

TEST_F(CommOnPty, OpensAMappedPortNumber) {
    Settings settings;
    const auto env = settings.Make();
    QTemporaryDir root;
    // The map is built on an empty temporary root, so only the number set by hand exists.
    PortMap map(*env, root.path().toStdString());
    ASSERT_TRUE(map.SetPortPath(7, pty_.SlavePath()));
    // The resolver asks the map for each number's path; the capture requires map to outlive comm.
    const auto comm = MakeComm([&map](int port) { return map.PortPath(port); });

    ASSERT_TRUE(comm->Open(7, "9600,N,8,1"));
    EXPECT_EQ(comm->Port(), 7);
    comm->Write("E8", 2);
    EXPECT_EQ(pty_.Receive(2), Bytes({'E', '8'}));
}

TEST_F(CommOnPty, SecondOpenOfTheSameDeviceIsRefused) {
    const auto first = MakeComm();
    const auto second = MakeComm();
    ASSERT_TRUE(first->OpenPath(pty_.SlavePath(), "9600,N,8,1"));
    // A second handle on a device already open is refused as busy, not as a general failure.
    EXPECT_FALSE(second->OpenPath(pty_.SlavePath(), "9600,N,8,1"));
    EXPECT_EQ(second->LastOpenResult().status, SerialOpenStatus::kBusy);
    EXPECT_FALSE(second->IsOpen());

    // A byte reaching the first handle shows it still works after the refused open; once it
    // closes, the second open succeeds.
    pty_.Send({0x55});
    ASSERT_TRUE(WaitForInput(*first, 1));
    first->Close();
    EXPECT_TRUE(second->OpenPath(pty_.SlavePath(), "9600,N,8,1"));
}

TEST_F(CommOnPty, SettingsWithoutATermiosFormAreRefused) {
    const auto comm = MakeComm();
    // Four data bits, baud 0 and baud 12345 parse as text but have no terminal setting, so each
    // open fails with kFailed.
    for (const char* settings : {"9600,N,4,1", "0,N,8,1", "12345,N,8,1"}) {
        EXPECT_FALSE(comm->OpenPath(pty_.SlavePath(), settings)) << settings;
        EXPECT_EQ(comm->LastOpenResult().status, SerialOpenStatus::kFailed);
    }
    // Settings a pseudo-terminal accepts, one and a half stop bits among them.
    for (const char* settings : {"4800,E,7,1.5", "19200,o,5,2", "38400,M,6,1"}) {
        // Each port is closed before the next open, so no open is refused as already open.
        ASSERT_TRUE(comm->OpenPath(pty_.SlavePath(), settings)) << settings;
        comm->Close();
    }
}

TEST(PosixSerialDevice, FailsOnWhatIsNoTerminal) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("plain").toStdString();
    // A plain file exists but is not a terminal, giving kFailed; a missing path also gives kFailed
    // and keeps ENOENT as the system error.
    std::ofstream(file) << "x";
    PosixSerialDevice device;
    EXPECT_EQ(device.Open(file, LineSettings{}).status, SerialOpenStatus::kFailed);
    EXPECT_FALSE(device.IsOpen());
    const SerialOpenResult missing = device.Open(file + ".missing", LineSettings{});
    EXPECT_EQ(missing.status, SerialOpenStatus::kFailed);
    EXPECT_EQ(missing.systemError, ENOENT);
}

TEST(PosixSerialDevice, OpenErrorsAreClassified) {
    // FailureOf maps errno to a status: EACCES and EPERM mean denied, EBUSY busy, ENOENT a plain
    // failure, with the errno kept in systemError.
    EXPECT_EQ(PosixSerialDevice::FailureOf(EACCES).status, SerialOpenStatus::kPermissionDenied);
    EXPECT_EQ(PosixSerialDevice::FailureOf(EPERM).status, SerialOpenStatus::kPermissionDenied);
    EXPECT_EQ(PosixSerialDevice::FailureOf(EBUSY).status, SerialOpenStatus::kBusy);
    EXPECT_EQ(PosixSerialDevice::FailureOf(ENOENT).status, SerialOpenStatus::kFailed);
    EXPECT_EQ(PosixSerialDevice::FailureOf(ENOENT).systemError, ENOENT);
}

TEST(PosixSerialDevice, DeniedAccessIsReportedAsSuch) {
    // As root, mode bits do not stop an open; read-only kernel settings
    // refuse writers with EACCES even then.
    QTemporaryDir dir;
    std::string path = dir.filePath("locked").toStdString();
    if (::geteuid() == 0) {
        path = "/proc/sys/kernel/osrelease";
        // Probes the path first; if it opens or fails with another error, root gets no EACCES here
        // and the test is skipped.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (fd >= 0 || error != EACCES)
            GTEST_SKIP() << "no path refuses root with EACCES here";
    } else {
        std::ofstream(path) << "x";
        // With every permission bit cleared, a non-root open fails with EACCES.
        fs::permissions(path, fs::perms::none);
    }
    PosixSerialDevice device;
    const SerialOpenResult result = device.Open(path, LineSettings{});
    EXPECT_EQ(result.status, SerialOpenStatus::kPermissionDenied);
    EXPECT_EQ(result.systemError, EACCES);
}

// ------------------------------------------------------------ port map

class PortMapTest : public ::testing::Test {
protected:
    // Root is the temporary directory standing in for /, and Dev gives a path under its dev
    // folder.
    fs::path Root() const { return root_.path().toStdString(); }
    std::string Dev(const std::string& name) const { return (Root() / "dev" / name).string(); }

    // Makes an empty regular file, which PortMap lists like a device node when its name qualifies.
    void Node(const std::string& name) const {
        fs::create_directories(Root() / "dev");
        std::ofstream(Root() / "dev" / name) << "";
    }
    // Also writes the sysfs type file; the test below shows type 4 listed and type 0 left out.
    void Uart(const std::string& name, int type) const {
        Node(name);
        fs::create_directories(Root() / "sys/class/tty" / name);
        std::ofstream(Root() / "sys/class/tty" / name / "type") << type << "\n";
    }

    // Every map made in one test shares this settings file, so numbers persist between maps.
    Settings settings_;
    QTemporaryDir root_;
};

TEST_F(PortMapTest, DevicesKeepTheNumberTheyGotWhenFirstSeen) {
    Node("ttyUSB1");
    Node("ttyUSB2");
    Node("ttyUSB10");
    fs::create_directories(Root() / "dev/serial/by-id");
    const std::string byId = Dev("serial/by-id/usb-Cable_A1-if00-port0");
    // The by-id link points at ttyUSB1; the next one points at a ttyUSB9 that does not exist, and
    // neither that link nor ttyUSB9 is listed.
    fs::create_symlink("../../ttyUSB1", byId);
    fs::create_symlink("../../ttyUSB9", Dev("serial/by-id/usb-Gone-if00-port0"));
    Node("ttyACM0");
    Uart("ttyS0", 4);
    Uart("ttyS1", 0); // a reserved port without a UART
    Node("ttyS2");    // no UART information at all
    // ttyS1 with type 0, ttyS2 with no type file and tty0 are all left out of the list below.
    Node("tty0");

    {
        const auto env = settings_.Make();
        PortMap map(*env, Root());
        // The adapter by its stable name instead of the ttyUSB it links to,
        // ttyUSB in numeric order.
        EXPECT_EQ(map.FindSerialDevices(),
                  std::vector<std::string>(
                      {byId, Dev("ttyUSB2"), Dev("ttyUSB10"), Dev("ttyACM0"), Dev("ttyS0")}));
        // Numbers are handed out from 1 in list order: 1 the by-id link, 2 ttyUSB2, 3 ttyUSB10, 4
        // ttyACM0, 5 ttyS0.
        EXPECT_EQ(map.ListSerialPorts(), std::vector<int>({1, 2, 3, 4, 5}));
        EXPECT_EQ(map.PortPath(1), byId);
        EXPECT_EQ(map.PortPath(3), Dev("ttyUSB10"));
        EXPECT_EQ(map.PortPath(5), Dev("ttyS0"));
        // Unassigned numbers and 0 give an empty path, and 257 is refused as a port number.
        EXPECT_EQ(map.PortPath(6), "");
        EXPECT_EQ(map.PortPath(0), "");
        EXPECT_FALSE(map.SetPortPath(257, Dev("ttyS0")));
    }

    // Unplugged ttyUSB2 keeps its number; a new device takes the lowest free
    // one; a number mapped by hand is listed while its path exists.
    fs::remove(Dev("ttyUSB2"));
    Node("ttyUSB3");
    Node("pts7");
    {
        const auto env = settings_.Make();
        // A new map on the same settings file recalls the earlier numbers.
        PortMap map(*env, Root());
        ASSERT_TRUE(map.SetPortPath(6, Dev("pts7")));
        ASSERT_TRUE(map.SetPortPath(9, Dev("pts8")));
        // 2 is left out because its path is gone and 9 because pts8 does not exist, while ttyUSB3
        // takes 7, the lowest number not already held by 1 to 6.
        EXPECT_EQ(map.ListSerialPorts(), std::vector<int>({1, 3, 4, 5, 6, 7}));
        EXPECT_EQ(map.PortPath(2), Dev("ttyUSB2"));
        EXPECT_EQ(map.PortPath(7), Dev("ttyUSB3"));
        EXPECT_EQ(map.PortPath(9), Dev("pts8"));
    }
}

} // namespace
