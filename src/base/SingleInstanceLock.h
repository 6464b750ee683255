// The single-instance guard: an exclusive lock on a file named after the
// program's lock name, held for the life of the object. The system drops the
// lock when the process ends, so a crash never leaves a stale lock behind.
#pragma once

#include <QString>

#include <string>

class SingleInstanceLock {
public:
    // Takes the lock "<folder>/<name>.lock" (characters unsafe in a file name
    // become '_'). Fails without waiting when another holder has it, or when
    // the file cannot be created.
    SingleInstanceLock(const QString& folder, const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object holds the lock: the process is the first instance.
    bool FirstInstance() const { return fd_ >= 0; }

    // The user's runtime folder, or the temporary folder when there is none.
    static QString DefaultFolder();
    // The lock file's name for a lock name.
    static QString FileName(const std::string& name);

private:
    int fd_ = -1;
};
