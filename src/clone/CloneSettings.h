// The settings a clone exchange is configured from: the port, the speed and
// the transmission type. The window takes them from the program's settings;
// the command-line tool may override them for one run.
#pragma once

#include <string>

class indEnviron;

class CloneSettings {
public:
    virtual ~CloneSettings() = default;
    // Port number 1 to 256.
    virtual int ComPort() const = 0;
    // A device path that replaces the port number; empty: use the number.
    virtual std::string PortPath() const { return {}; }
    // 1: high speed (38400 baud), else normal (9600 baud).
    virtual int ComSpeedHigh() const = 0;
    // 0 to 4 (anything else counts as 0).
    virtual int TransType() const = 0;
    // Keeps the transmission type that answered a query.
    virtual void SetTransType(int type) = 0;
};

// The program's settings.
class EnvironCloneSettings final : public CloneSettings {
public:
    explicit EnvironCloneSettings(indEnviron& environ) : environ_(environ) {}
    int ComPort() const override;
    int ComSpeedHigh() const override;
    int TransType() const override;
    void SetTransType(int type) override;

private:
    indEnviron& environ_;
};
