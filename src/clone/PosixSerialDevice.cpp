/*
 * Opens a termios serial device for the SerialDevice interface and moves bytes through it without
 * blocking on reads. Open checks the settings, opens the path non-blocking, takes an advisory lock
 * and exclusive mode, then Configure sets raw mode and SetModemLines sets DTR and RTS. Any failure
 * after the descriptor is stored is undone through Close. fd_ is the state every method shares: -1
 * means closed, and every other method returns 0 or does nothing while it is -1. Write uses baud_,
 * stored by Open, to size its wait.
 */
#include "clone/PosixSerialDevice.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Errors of requests that a pseudo-terminal or a simple adapter does not
// support; the device works without them.
bool Unsupported(int error) {
    // Open uses this only to let a refused TIOCEXCL pass instead of failing the open.
    return error == ENOTTY || error == EINVAL || error == EOPNOTSUPP;
}

// Any value other than 5, 6 or 7 gives 8 bits; Open only passes 5 to 8.
tcflag_t DataBitsFlag(int dataBits) {
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

} // namespace

PosixSerialDevice::~PosixSerialDevice() {
    Close();
}

// Linear search of the fixed table for an exact match, so a rate not listed, such as 14400 or 0,
// gives nothing and Open refuses it.
std::optional<speed_t> PosixSerialDevice::SpeedOf(unsigned baud) {
    struct Rate {
        unsigned baud;
        speed_t speed;
    };
    static constexpr Rate kRates[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},
        {150, B150},         {200, B200},         {300, B300},         {600, B600},
        {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
        {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
        {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000},
    };
    for (const Rate& rate : kRates) {
        if (rate.baud == baud)
            return rate.speed;
    }
    return std::nullopt;
}

// EWOULDBLOCK comes from a lock held elsewhere and EBUSY is passed by Open itself; both mean
// another user holds the device.
SerialOpenResult PosixSerialDevice::FailureOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return {SerialOpenStatus::kPermissionDenied, error};
    case EBUSY:
    case EWOULDBLOCK:
        return {SerialOpenStatus::kBusy, error};
    default:
        return {SerialOpenStatus::kFailed, error};
    }
}

SerialOpenResult PosixSerialDevice::Open(const std::string& path, const LineSettings& settings) {
    // A second Open leaves the open descriptor untouched.
    if (IsOpen())
        return {SerialOpenStatus::kBusy, EBUSY};
    // 4 data bits and unknown rates have no termios form; refuse them before
    // touching the device.
    if (settings.dataBits < 5 || settings.dataBits > 8 || !SpeedOf(settings.baud))
        return {SerialOpenStatus::kFailed, EINVAL};

    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK lets open
    // return without waiting for carrier and later reads return at once.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FailureOf(errno);
    // Only a lock held elsewhere (EWOULDBLOCK) refuses the device; other flock errors leave it
    // open without the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return FailureOf(EBUSY);
    }
    // errno is copied before close, which may change it.
    if (::ioctl(fd, TIOCEXCL) != 0 && !Unsupported(errno)) {
        const int error = errno;
        ::close(fd);
        return FailureOf(error);
    }
    // fd_ must be set before Configure, which works on it, and before Close, which needs it to
    // undo the open; baud_ is kept for Write.
    fd_ = fd;
    baud_ = settings.baud;
    if (!Configure(settings)) {
        // Saved before Close, whose calls may overwrite errno.
        const int error = errno;
        Close();
        return {SerialOpenStatus::kFailed, error};
    }
    // The flush after configuring drops anything received or queued before the line settings took
    // effect.
    SetModemLines();
    ::tcflush(fd_, TCIOFLUSH);
    return {SerialOpenStatus::kOpened, 0};
}

bool PosixSerialDevice::Configure(const LineSettings& settings) {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // With software flow control off, XON and XOFF bytes pass as data; parity checking and
    // stripping to 7 bits are off as well.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    tio.c_iflag |= IGNBRK;
    // Every size, parity, stop-bit and hardware flow bit is cleared first so that only the chosen
    // ones end up set.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line and CREAD turns the receiver on.
    tio.c_cflag |= CREAD | CLOCAL | DataBitsFlag(settings.dataBits);
    // The parity bit is sent but not checked on reception.
    switch (settings.parity) {
    case SerialParity::kNone:
        break;
    case SerialParity::kOdd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case SerialParity::kEven:
        tio.c_cflag |= PARENB;
        break;
    case SerialParity::kMark:
        // With CMSPAR, PARODD set makes the parity bit always 1 (mark); without PARODD it is
        // always 0 (space).
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case SerialParity::kSpace:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    // Both kOneAndHalf and kTwo set CSTOPB.
    if (settings.stopBits != SerialStopBits::kOne)
        tio.c_cflag |= CSTOPB;
    // With VMIN and VTIME 0 a read returns at once with whatever has arrived.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    // Open has already checked that SpeedOf has a value for this rate.
    const speed_t speed = *SpeedOf(settings.baud);
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return false;
    return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
}

// Results are ignored, so a device without modem lines still opens.
void PosixSerialDevice::SetModemLines() {
    // DTR low, RTS high: a cloning cable may draw power from RTS and must not
    // see DTR. Devices without modem lines refuse these requests.
    const int dtr = TIOCM_DTR;
    const int rts = TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIC, &dtr);
    ::ioctl(fd_, TIOCMBIS, &rts);
}

void PosixSerialDevice::Close() {
    // Repeated Close, and the destructor after Close, do nothing.
    if (fd_ < 0)
        return;
    // Discarding what is still queued keeps close from waiting on a stuck
    // line; callers wait for their bytes to leave before they close.
    ::tcflush(fd_, TCIOFLUSH);
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    // Closing the descriptor also drops the advisory lock taken in Open.
    fd_ = -1;
}

// Interrupted reads are retried; EAGAIN when nothing is waiting, end of file and other errors all
// give 0.
int PosixSerialDevice::Read(std::uint8_t* buffer, int max) {
    if (fd_ < 0 || max <= 0)
        return 0;
    ssize_t n;
    do {
        n = ::read(fd_, buffer, static_cast<std::size_t>(max));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<int>(n) : 0;
}

int PosixSerialDevice::Write(const std::uint8_t* bytes, int count) {
    if (fd_ < 0 || count <= 0)
        return 0;
    using Clock = std::chrono::steady_clock;
    // At 9600 baud 100000 / 9600 is 10 in integer division, so 100 bytes get 3000 + 1000 = 4000
    // ms; above 100000 baud the per-byte part is 0 and the limit is 3000 ms.
    const auto limit = std::chrono::milliseconds(3000 + count * (100000 / baud_));
    const auto deadline = Clock::now() + limit;
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd_, bytes + written, static_cast<std::size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            // Partial writes are normal on a non-blocking descriptor; the rest is written from the
            // new offset.
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Any error other than a full queue ends the write with the count so far.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A write that returned 0, or a full queue, waits below; the deadline bounds the total
        // time across all waits.
        if (left.count() <= 0)
            break;
        pollfd pfd{fd_, POLLOUT, 0};
        // A poll that times out returns 0 and loops back, where the write is retried and the
        // deadline check then stops the loop.
        if (::poll(&pfd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
    }
    return written;
}

unsigned PosixSerialDevice::InQueue() {
    int n = 0;
    // A failed query or a negative count reads as an empty queue.
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0 || n < 0)
        return 0;
    return static_cast<unsigned>(n);
}

unsigned PosixSerialDevice::OutQueue() {
    int n = 0;
    // Same rule as InQueue, for bytes not yet sent.
    if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0 || n < 0)
        return 0;
    return static_cast<unsigned>(n);
}
