// One serial port on behalf of the clone protocol driver: opens a numbered
// port (or a device path) with a line-setting string, reads without ever
// blocking, and queues writes that a timer hands to the system in chunks of
// at most 1024 bytes, one chunk per 10 ms and only once the system's
// transmit queue is empty.
#pragma once

#include "base/cmcTask.h"
#include "clone/SerialDevice.h"
#include "clone/cmcBuff.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class cmcComm {
public:
    // The device path of a port number; empty when the number has none.
    using PortResolver = std::function<std::string(int port)>;

    // The system's serial device, with port numbers resolved through the
    // port map of the process-wide settings.
    cmcComm();
    cmcComm(std::unique_ptr<SerialDevice> device, PortResolver resolver);
    // Closes the port and disposes of the pump, which may be running.
    ~cmcComm();
    cmcComm(const cmcComm&) = delete;
    cmcComm& operator=(const cmcComm&) = delete;

    // Opens port number `port` with a line-setting string ("9600,N,8,1").
    // False on any failure, and when the port is already open (the open port
    // is then left as it was). LastOpenResult tells why.
    bool Open(int port, std::string_view settings);
    // The same for a device path.
    bool OpenPath(const std::string& path, std::string_view settings);
    // Closes the device, stops the pump, empties the output queue and clears
    // the write-failed flag. Safe when closed.
    void Close();
    bool IsOpen() const;

    // Queues count bytes and starts the pump; does nothing when closed.
    // Failures show later through WriteFailed.
    void Write(const void* bytes, int count);
    // Copies up to max bytes that have already arrived; 0 when closed, when
    // nothing is waiting, or when the read fails.
    int Read(void* buffer, int max);
    // Bytes waiting in the system's receive and transmit queues (0 closed).
    unsigned InQueue();
    unsigned OutQueue();
    // Bytes written but not yet on the line: the system's transmit queue
    // plus the bytes still waiting for the pump.
    int Pending();
    // 1 once the system took fewer bytes than a chunk; cleared by Open and
    // Close only.
    int WriteFailed() const { return writeFailed_; }

    // The port number of the last Open by number (0 after an open by path).
    int Port() const { return port_; }
    // Why the last open failed (kOpened after a success). An open refused
    // because the port is already open does not change it.
    SerialOpenResult LastOpenResult() const { return lastOpen_; }
    // The device the last open tried; empty when the port number has none.
    const std::string& DevicePath() const { return devicePath_; }

    static constexpr int kOutQueueSize = 1024;
    static constexpr int kPumpPeriodMs = 10;

private:
    bool OpenDevice(const std::string& path, std::string_view settings);
    void PumpStep();

    std::unique_ptr<SerialDevice> device_;
    PortResolver resolver_;
    int port_ = 0;
    std::string devicePath_;
    int writeFailed_ = 0;
    SerialOpenResult lastOpen_{SerialOpenStatus::kOpened, 0};
    cmcBuff outQueue_;
    cmcTaskPtr pump_;
};
