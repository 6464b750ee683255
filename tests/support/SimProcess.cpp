/*
 * Starts the simulator and reads its first output line as the pseudo-terminal path, with a
 * five-second deadline shared by the start and the reads. On destruction it asks the program to
 * terminate and kills it if it has not exited within three seconds.
 */
#include "SimProcess.h"

#include <QDeadlineTimer>

SimProcess::SimProcess(const QString& program, const QStringList& arguments) {
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    const QDeadlineTimer deadline(5000);
    if (!process_.waitForStarted(static_cast<int>(deadline.remainingTime())))
        return;
    // Waits until a whole line is buffered, the deadline passes, or a wait ends without data; a
    // partial line leaves the path empty.
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    if (process_.canReadLine())
        path_ = QString::fromLocal8Bit(process_.readLine()).trimmed().toStdString();
}

SimProcess::~SimProcess() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}
