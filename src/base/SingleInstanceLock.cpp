/*
 * Opens or creates the lock file and takes a non-blocking exclusive flock on it. The descriptor is
 * kept only on success, so FirstInstance can test fd_, and the destructor releases and closes it.
 * Both calls are retried while a signal interrupts them.
 */
#include "base/SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(const QString& folder, const std::string& name) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(FileName(name)));
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    // A lock held elsewhere, or any other flock error, closes the file and leaves fd_ at -1.
    if (locked != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

QString SingleInstanceLock::DefaultFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString SingleInstanceLock::FileName(const std::string& name) {
    QString file;
    // Each byte is tested alone, so "RW 6810/P" becomes "RW_6810_P.lock" and every byte of a
    // multi-byte character becomes '_'.
    for (const char c : name) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.';
        file += safe ? QLatin1Char(c) : QLatin1Char('_');
    }
    return file + QLatin1String(".lock");
}
