// Test helper: the simulated transceiver program as a child process, on a
// pseudo-terminal whose path is its first output line.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

class SimProcess {
public:
    // Starts the program and awaits the path at most five seconds; Path() is
    // empty when it did not come.
    SimProcess(const QString& program, const QStringList& arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& Path() const { return path_; }

private:
    QProcess process_;
    std::string path_;
};
