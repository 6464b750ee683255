// The user's stored settings as the commands that reach the serial ports
// (radio, list ports) run with: read without taking the window's instance
// lock; only the port map and, when allowed, a transmission type found by a
// query go back. They become the process-wide settings for the scope's life.
#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

class AppObjectsScope;
class CliSettingsStorage;

namespace cli {

class CliEnviron {
public:
    CliEnviron();
    ~CliEnviron();
    CliEnviron(const CliEnviron&) = delete;
    CliEnviron& operator=(const CliEnviron&) = delete;

    // Lets the transmission type through to the stored settings.
    void KeepTransType();

private:
    std::unique_ptr<QCoreApplication> application_; // the timers of the settings and ports
    QTemporaryDir lockFolder_;
    CliSettingsStorage* storage_ = nullptr;
    std::unique_ptr<AppObjectsScope> objects_;
};

} // namespace cli
