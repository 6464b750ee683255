// The serial device seam: what the serial port needs from the system (open a
// device with line settings, read without blocking, write, queue sizes,
// close). The system's termios device, and fakes in tests, implement it.
#pragma once

#include <cstdint>
#include <string>

enum class SerialParity { kNone, kOdd, kEven, kMark, kSpace };
enum class SerialStopBits { kOne, kOneAndHalf, kTwo };

struct LineSettings {
    unsigned baud = 9600;
    int dataBits = 8; // 4 to 8
    SerialParity parity = SerialParity::kNone;
    SerialStopBits stopBits = SerialStopBits::kOne;

    bool operator==(const LineSettings&) const = default;
};

// Why an open failed: the user may not open the device, another program
// holds it, or anything else (missing device, settings the device refuses).
enum class SerialOpenStatus { kOpened, kPermissionDenied, kBusy, kFailed };

struct SerialOpenResult {
    SerialOpenStatus status = SerialOpenStatus::kFailed;
    int systemError = 0; // the system's error number, 0 when there is none

    bool Ok() const { return status == SerialOpenStatus::kOpened; }
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Opens the device for exclusive use, configured for raw 8-bit transfer
    // with no flow control, and discards anything queued in either direction.
    // Refused while the device is open.
    virtual SerialOpenResult Open(const std::string& path, const LineSettings& settings) = 0;
    // Safe when closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Copies up to max bytes that have already arrived; never waits. 0 when
    // closed, when nothing is waiting, or when the read fails.
    virtual int Read(std::uint8_t* buffer, int max) = 0;
    // Hands bytes to the system; returns how many it accepted (0 when closed
    // or on failure).
    virtual int Write(const std::uint8_t* bytes, int count) = 0;
    // Bytes waiting in the system's receive and transmit queues; 0 when closed
    // or when the query fails.
    virtual unsigned InQueue() = 0;
    virtual unsigned OutQueue() = 0;
};
