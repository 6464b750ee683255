#include "files/AtomicFileWrite.h"

#include "base/NativePath.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxLinks = 40; // as the kernel's own limit on a path
constexpr std::string_view kTemporaryMark = ".rw6810pn-";
constexpr std::size_t kRandomChars = 6;
constexpr std::size_t kMaxNameBytes = NAME_MAX;
constexpr int kCreateTries = 100;
constexpr char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The folder and the file name of a path.
struct PathParts {
    std::string folder;
    std::string name;
};

PathParts Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where a save to the path lands once symbolic links are followed.
struct Target {
    AtomicWriteResult problem = AtomicWriteResult::kOk;
    FileFailure failure;
    std::string path;
    bool exists = false;
    struct stat status {};
};

Target Resolve(std::string path) {
    Target target;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            // A new file; anything else that stops the look-up stops the save.
            if (errno != ENOENT) {
                target.problem = AtomicWriteResult::kOpenFailed;
                target.failure = FileFailure::System(errno);
            }
            target.path = path;
            return target;
        }
        if (S_ISLNK(status.st_mode)) {
            std::string link(PATH_MAX, '\0');
            const ssize_t length = readlink(path.c_str(), link.data(), link.size());
            if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
                target.problem = AtomicWriteResult::kOpenFailed;
                target.failure = FileFailure::System(length < 0 ? errno : ENAMETOOLONG);
                return target;
            }
            link.resize(static_cast<std::size_t>(length));
            path = link.front() == '/' ? link : Split(path).folder + "/" + link;
            continue;
        }
        target.path = path;
        target.exists = true;
        target.status = status;
        if (!S_ISREG(status.st_mode)) {
            target.problem = AtomicWriteResult::kNotRegular;
            target.failure = FileFailure::Refused(FileFailure::Refusal::kNotRegular);
        }
        return target;
    }
    // Too many links in a row.
    target.problem = AtomicWriteResult::kOpenFailed;
    target.failure = FileFailure::System(ELOOP);
    return target;
}

// ".NAME.rw6810pn-", the name cut so that a whole temporary name fits.
std::string TemporaryPrefix(const std::string& name) {
    const std::size_t room = kMaxNameBytes - 1 - kTemporaryMark.size() - kRandomChars;
    std::string prefix = ".";
    prefix.append(name, 0, room);
    prefix.append(kTemporaryMark);
    return prefix;
}

bool IsTemporaryOf(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomChars || !entry.starts_with(prefix))
        return false;
    return std::all_of(
        entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
        [](char c) { return std::string_view(kRandomAlphabet).find(c) != std::string_view::npos; });
}

// Creates a new temporary file beside the target; -1 when that fails. It is
// private while it is written when it is to replace a file (which then lends
// it its own permissions), else it gets the permissions of any new file.
int CreateTemporary(const PathParts& parts, bool replacing, std::string& temporary) {
    QRandomGenerator* random = QRandomGenerator::system();
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        std::string name = TemporaryPrefix(parts.name);
        for (std::size_t i = 0; i < kRandomChars; ++i)
            name += kRandomAlphabet[random->bounded(static_cast<int>(sizeof kRandomAlphabet - 1))];
        temporary = parts.folder + "/" + name;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Removes what interrupted saves of the same target left beside it.
void RemoveStaleTemporaries(const PathParts& parts) {
    DIR* folder = opendir(parts.folder.c_str());
    if (!folder)
        return;
    const std::string prefix = TemporaryPrefix(parts.name);
    while (const dirent* entry = readdir(folder)) {
        if (IsTemporaryOf(entry->d_name, prefix))
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* at = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// While it lives, exceeding the file-size limit makes the write fail with
// EFBIG instead of ending the process with SIGXFSZ.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

// Writes the bytes to the new file and gives it the old file's permissions;
// closes the descriptor in every case. Answers the error number of the first
// step that failed, 0 when none did.
int FillTemporary(int fd, QByteArrayView bytes, const Target& target) {
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (error == 0 && target.exists) {
        // The owner first, as changing it may clear the set-id bits. Another
        // user's file cannot be given away (EPERM): the new file is then the
        // saving user's, as any new file is.
        if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0 && errno != EPERM)
            error = errno;
        else if (fchmod(fd, target.status.st_mode & 07777) != 0)
            error = errno;
    }
    // A file system that cannot sync (EINVAL) has nothing to flush.
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

AtomicWriteResult WriteFileAtomically(const QString& path, QByteArrayView bytes,
                                      FileFailure& failure) {
    failure = FileFailure{};
    const QByteArray native = NativePath(path);
    if (native.isEmpty()) {
        failure = FileFailure::System(ENOENT);
        return AtomicWriteResult::kOpenFailed;
    }
    const Target target = Resolve(native.toStdString());
    if (target.problem != AtomicWriteResult::kOk) {
        failure = target.failure;
        return target.problem;
    }
    const PathParts parts = Split(target.path);
    if (parts.name.empty()) {
        // A path that ends in a slash names a folder.
        failure = FileFailure::System(EISDIR);
        return AtomicWriteResult::kOpenFailed;
    }

    const FileSizeSignalIgnored fileSizeSignal;
    std::string temporary;
    const int fd = CreateTemporary(parts, target.exists, temporary);
    if (fd < 0) {
        failure = FileFailure::System(errno);
        return AtomicWriteResult::kOpenFailed;
    }
    if (const int error = FillTemporary(fd, bytes, target); error != 0) {
        unlink(temporary.c_str());
        failure = FileFailure::System(error);
        return AtomicWriteResult::kWriteFailed;
    }
    // The target may have been replaced by something else since it was
    // looked at.
    struct stat now {};
    if (lstat(target.path.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        unlink(temporary.c_str());
        failure = FileFailure::Refused(FileFailure::Refusal::kNotRegular);
        return AtomicWriteResult::kNotRegular;
    }
    if (rename(temporary.c_str(), target.path.c_str()) != 0) {
        failure = FileFailure::System(errno);
        unlink(temporary.c_str());
        return AtomicWriteResult::kWriteFailed;
    }
    SyncFolder(parts.folder);
    RemoveStaleTemporaries(parts);
    return AtomicWriteResult::kOk;
}
