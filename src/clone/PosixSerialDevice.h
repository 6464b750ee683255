// The serial device on POSIX termios: raw 8-bit transfer, no flow control,
// DTR low and RTS high while open, exclusive use, reads that never block.
#pragma once

#include "clone/SerialDevice.h"

#include <termios.h>

#include <optional>

class PosixSerialDevice : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    // Exclusive use holds against other programs through TIOCEXCL and against
    // every user of this class (root included) through an advisory lock.
    // Modem lines and the exclusive mode are set where the device supports
    // them; a pseudo-terminal refuses some, which does not fail the open.
    // One and a half stop bits become two: termios knows only one or two.
    SerialOpenResult Open(const std::string& path, const LineSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    int Read(std::uint8_t* buffer, int max) override;
    // Waits for room in the system's queue at most 3000 ms plus 100000 / baud
    // ms per byte; what was not taken by then is left unwritten.
    int Write(const std::uint8_t* bytes, int count) override;
    // FIONREAD and TIOCOUTQ.
    unsigned InQueue() override;
    unsigned OutQueue() override;

    // The termios speed of a baud rate; nothing for a rate the system lacks.
    static std::optional<speed_t> SpeedOf(unsigned baud);
    // The open result of a failed open(2) with this error number.
    static SerialOpenResult FailureOf(int error);

private:
    bool Configure(const LineSettings& settings);
    void SetModemLines();

    int fd_ = -1;
    unsigned baud_ = 9600;
};
