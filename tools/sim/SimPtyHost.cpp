/*
 * Runs the simulated radio on a pseudo-terminal. Open creates the master/slave pair in raw mode.
 * Run loops on poll of the master, handing the program's bytes to SimRadio::Receive and moving
 * SimRadio::TakeOutput into an output queue. With pacing on, that queue is released through
 * SimLinePacer at a speed read back from the terminal settings on every turn. Run returns true
 * only through the stop descriptor or, with stop-after-transfer, after a finished transfer's
 * answer has been read.
 */
#include "sim/SimPtyHost.h"

#include "clone/PosixSerialDevice.h"
#include "sim/SimRadio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = SimLinePacer::Clock;

// How long a finished transfer waits for the program to read its answer.
constexpr std::chrono::milliseconds kLingerLimit{3000};
// Poll interval while lingering, and the earliest point at which an empty slave queue is believed.
constexpr std::chrono::milliseconds kLingerPoll{10};

// Maps a termios speed back to bits per second by comparing it with PosixSerialDevice::SpeedOf of
// each listed rate. A speed not in the list gives 0.
unsigned BaudOf(speed_t speed) {
    static constexpr unsigned kRates[] = {50,   75,    110,   134,   150,    200,
                                          300,  600,   1200,  1800,  2400,   4800,
                                          9600, 19200, 38400, 57600, 115200, 230400};
    for (unsigned rate : kRates) {
        if (PosixSerialDevice::SpeedOf(rate) == speed)
            return rate;
    }
    return 0;
}

// Start bit, data bits, parity bit and stop bits. For example, 8E1 gives 1+8+1+1 = 11 and 7N2
// gives 1+7+0+2 = 10. Any CSIZE not listed counts as 8 data bits.
int BitsPerByte(const termios& tio) {
    int data = 8;
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        data = 5;
        break;
    case CS6:
        data = 6;
        break;
    case CS7:
        data = 7;
        break;
    default:
        break;
    }
    return 1 + data + ((tio.c_cflag & PARENB) ? 1 : 0) + ((tio.c_cflag & CSTOPB) ? 2 : 1);
}

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

SimPtyHost::SimPtyHost(SimRadio& radio) : radio_(radio) {}

// Closes whichever descriptors were obtained, including those from an Open that failed partway.
SimPtyHost::~SimPtyHost() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

bool SimPtyHost::Open(std::string& error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        error = SystemError("posix_openpt");
        return false;
    }
    // grantpt and unlockpt failures share one message, named after unlockpt.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = SystemError("unlockpt");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error = SystemError("ptsname");
        return false;
    }
    slavePath_ = name;
    // The host never reads this descriptor. It serves LineBaud, UpdatePace and SlaveInputQueue,
    // which inspect the line through it.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) {
        error = SystemError(name);
        return false;
    }
    // Raw mode turns off echo, line editing and character translation, so protocol bytes pass
    // unchanged. If tcgetattr fails, the settings stay untouched.
    termios tio{};
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    // A non-blocking master lets the read and write loops stop on EAGAIN instead of stalling Run.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    return true;
}

void SimPtyHost::SetPace(bool on, unsigned fixedBaud) {
    pace_ = on;
    fixedBaud_ = fixedBaud;
}

// Tries the master's settings first, then the slave's. The result is 0 when both fail or the speed
// is not in BaudOf's list.
unsigned SimPtyHost::LineBaud() const {
    termios tio{};
    if (::tcgetattr(master_, &tio) != 0 && ::tcgetattr(slave_, &tio) != 0)
        return 0;
    return BaudOf(::cfgetospeed(&tio));
}

// Called on every Run turn, so a speed the program sets mid-session applies on the next turn. A
// fixed baud overrides only the speed, not the bits per byte. With no readable settings the line
// counts as 10 bits at 9600, and an unlisted speed also falls back to 9600.
void SimPtyHost::UpdatePace() {
    if (!pace_)
        return;
    termios tio{};
    const bool known = ::tcgetattr(master_, &tio) == 0 || ::tcgetattr(slave_, &tio) == 0;
    const int bits = known ? BitsPerByte(tio) : 10;
    const unsigned baud = fixedBaud_ != 0 ? fixedBaud_ : (known ? BaudOf(::cfgetospeed(&tio)) : 0);
    pacer_.SetLine(baud != 0 ? baud : 9600, bits);
}

bool SimPtyHost::ReadFromProgram() {
    std::array<std::uint8_t, 4096> buffer;
    for (;;) {
        // Reads until the master is drained and hands each chunk to the radio at once. Only errors
        // other than EAGAIN, EWOULDBLOCK and EIO return false, which ends Run.
        const ssize_t n = ::read(master_, buffer.data(), buffer.size());
        if (n > 0) {
            radio_.Receive({buffer.data(), static_cast<std::size_t>(n)});
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing more now; EIO only while no one holds the slave open.
        return n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO;
    }
}

// Appends the radio's new output to outQueue_, then writes from outSent_ onward. With pacing, each
// write is capped by the pacer's allowance at now and recorded with Sent. A short write or a full
// master (EAGAIN) leaves the rest for a later turn without failing.
bool SimPtyHost::WriteToProgram(Clock::time_point now) {
    if (radio_.HasOutput()) {
        const std::vector<std::uint8_t> more = radio_.TakeOutput();
        outQueue_.insert(outQueue_.end(), more.begin(), more.end());
    }
    while (outSent_ < outQueue_.size()) {
        std::size_t count = outQueue_.size() - outSent_;
        if (pace_)
            count = std::min(count, pacer_.Allowance(now));
        if (count == 0)
            break;
        const ssize_t n = ::write(master_, outQueue_.data() + outSent_, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        outSent_ += static_cast<std::size_t>(n);
        if (pace_)
            pacer_.Sent(static_cast<std::size_t>(n), now);
    }
    // The queue is reset only when everything is sent; until then outSent_ indexes into a queue
    // that may keep growing.
    if (outSent_ == outQueue_.size()) {
        outQueue_.clear();
        outSent_ = 0;
    }
    return true;
}

// Bytes written to the master that the program has not yet read from the slave. A failing ioctl
// counts as an empty queue.
unsigned SimPtyHost::SlaveInputQueue() const {
    int n = 0;
    return ::ioctl(slave_, FIONREAD, &n) == 0 && n > 0 ? static_cast<unsigned>(n) : 0;
}

// Compares with the total taken when Run started. Refused writes count as finished transfers,
// information queries do not.
bool SimPtyHost::TransferOver() {
    const SimCounters& c = radio_.Counters();
    return c.reads + c.writes + c.refusedWrites > transfersAtStart_;
}

// Each turn updates pacing, runs the after-write hook, writes, checks for the end of a transfer,
// then polls. counters is a reference, so changes that Receive makes during ReadFromProgram are
// seen on the next turn.
bool SimPtyHost::Run(int stopFd) {
    const SimCounters& counters = radio_.Counters();
    transfersAtStart_ = counters.reads + counters.writes + counters.refusedWrites;
    writesSeen_ = counters.writes;
    std::optional<Clock::time_point> lingerSince;
    for (;;) {
        const Clock::time_point now = Clock::now();
        UpdatePace();
        // A stored write is saved before its answer goes out, so that a
        // program that has heard the radio take the write finds the file.
        if (counters.writes != writesSeen_) {
            writesSeen_ = counters.writes;
            if (afterWrite_)
                afterWrite_();
        }
        if (!WriteToProgram(now))
            return false;
        const bool outputWaiting = !outQueue_.empty() || radio_.HasOutput();
        if (stopAfterTransfer_ && TransferOver() && !outputWaiting) {
            if (!lingerSince)
                lingerSince = now;
            // The pseudo-terminal hands written bytes on to the other side a
            // moment later, so its queue is looked at after one poll at the
            // earliest: an empty queue right after the last write may only
            // mean that the answer has not arrived there yet.
            const auto lingered = now - *lingerSince;
            // Ends once the program has taken the whole answer, or after kLingerLimit (3 s) in any
            // case.
            if ((lingered >= kLingerPoll && SlaveInputQueue() == 0) || lingered >= kLingerLimit)
                return true;
        }

        std::array<pollfd, 2> fds{};
        fds[0] = {master_, POLLIN, 0};
        // Without waiting output the timeout stays -1 and poll waits only for input or the stop
        // descriptor. With pacing and no allowance, the wait is the pacer's Wait rounded up to
        // whole milliseconds, at least 1; for example, 2.3 ms gives 3. Otherwise POLLOUT wakes the
        // loop when the master can take more.
        int timeoutMs = -1;
        if (outputWaiting) {
            if (pace_ && pacer_.Allowance(now) == 0) {
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pacer_.Wait(now));
                timeoutMs = static_cast<int>(std::max<long long>(1, wait.count()));
            } else {
                fds[0].events |= POLLOUT;
            }
        }
        // Lingering forces 10 ms polls and overrides both the pacing timeout and the unlimited
        // wait.
        if (lingerSince)
            timeoutMs = static_cast<int>(kLingerPoll.count());
        nfds_t count = 1;
        if (stopFd >= 0) {
            fds[1] = {stopFd, POLLIN, 0};
            count = 2;
        }
        const int ready = ::poll(fds.data(), count, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The stop descriptor is checked before input, so a stop arriving in the same poll leaves
        // the program's pending bytes unread.
        if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP)))
            return true;
        if ((fds[0].revents & POLLIN) && !ReadFromProgram())
            return false;
    }
}
