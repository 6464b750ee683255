// Puts a simulated transceiver on a pseudo-terminal: the program opens the
// terminal's slave side as its serial port, the host moves bytes between the
// master side and the radio, paced at the line speed when asked.
#pragma once

#include "sim/SimLinePacer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SimRadio;

class SimPtyHost {
public:
    explicit SimPtyHost(SimRadio& radio);
    ~SimPtyHost();
    SimPtyHost(const SimPtyHost&) = delete;
    SimPtyHost& operator=(const SimPtyHost&) = delete;

    // Creates the pseudo-terminal in raw mode; false with a reason on failure.
    bool Open(std::string& error);
    // The device path the program opens.
    const std::string& SlavePath() const { return slavePath_; }

    // Paces output at the speed the program set on the line or, when
    // fixedBaud is not 0, at that speed.
    void SetPace(bool on, unsigned fixedBaud = 0);
    // Ends Run once a read or a write has been finished and its answer read.
    void SetStopAfterTransfer(bool on) { stopAfterTransfer_ = on; }
    // Called after every write the radio has stored.
    void SetAfterWrite(std::function<void()> afterWrite) { afterWrite_ = std::move(afterWrite); }

    // The speed of the line as the program set it (pseudo-terminals keep the
    // settings though they do not act on them); 0 when unknown.
    unsigned LineBaud() const;

    // Moves bytes until stopFd becomes readable (a signal descriptor, a pipe;
    // -1 for none) or, with stop-after-transfer, the transfer is over.
    // Returns false when the terminal failed.
    bool Run(int stopFd);

private:
    void UpdatePace();
    bool ReadFromProgram();
    bool WriteToProgram(SimLinePacer::Clock::time_point now);
    bool TransferOver();
    unsigned SlaveInputQueue() const;

    SimRadio& radio_;
    int master_ = -1;
    // The host keeps the slave side open itself, so the line stays up and
    // keeps its settings between the program's opens.
    int slave_ = -1;
    std::string slavePath_;

    bool pace_ = false;
    unsigned fixedBaud_ = 0;
    SimLinePacer pacer_;

    bool stopAfterTransfer_ = false;
    int transfersAtStart_ = 0;
    int writesSeen_ = 0;
    std::function<void()> afterWrite_;

    std::vector<std::uint8_t> outQueue_;
    std::size_t outSent_ = 0;
};
