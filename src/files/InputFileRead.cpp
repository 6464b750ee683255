/*
 * Reads a file whole through a POSIX descriptor. The file is opened without blocking and checked
 * by fstat to be a regular file no larger than the limit. It is then read in a loop that grows the
 * buffer until read reports the end. On every return but success, contents is empty and failure
 * holds the reason.
 */
#include "files/InputFileRead.h"

#include "base/NativePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Closes the descriptor it holds.
class FileDescriptor {
public:
    // Owns the descriptor: the destructor closes it on each return of ReadInputFile, and copying
    // is deleted so it cannot be closed twice.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

InputReadResult ReadInputFile(const QString& path, QByteArray& contents, FileFailure& failure,
                              std::int64_t limit) {
    contents.clear();
    failure = FileFailure{};
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the descriptor is refused below before anything is read from it.
    const FileDescriptor file(
        open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        failure = FileFailure::System(errno);
        return InputReadResult::kOpenFailed;
    }
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        failure = FileFailure::System(errno);
        return InputReadResult::kOpenFailed;
    }
    if (!S_ISREG(status.st_mode)) {
        failure = FileFailure::Refused(FileFailure::Refusal::kNotRegular);
        return InputReadResult::kOpenFailed;
    }
    if (status.st_size > limit) {
        failure = FileFailure::Refused(FileFailure::Refusal::kTooLarge);
        return InputReadResult::kTooLarge;
    }

    // The file may grow while it is read, so reading goes on to its end, but
    // never past one byte beyond the limit.
    constexpr std::int64_t kStep = 64 * 1024;
    // One byte beyond the size fstat saw, so a file that keeps its size ends with a read of 0 into
    // spare room: a 100-byte file gets a 101-byte buffer, reads 100, then 0, and is cut back to
    // 100.
    contents.resize(static_cast<qsizetype>(std::min<std::int64_t>(status.st_size + 1, limit + 1)));
    std::int64_t total = 0;
    while (true) {
        // A full buffer means the file grew. Past the limit it is refused; otherwise the buffer
        // grows by 64 KiB, never past limit plus one byte, so filling limit + 1 bytes proves the
        // file too large.
        if (total == contents.size()) {
            if (total > limit) {
                contents.clear();
                failure = FileFailure::Refused(FileFailure::Refusal::kTooLarge);
                return InputReadResult::kTooLarge;
            }
            contents.resize(
                static_cast<qsizetype>(std::min<std::int64_t>(total + kStep, limit + 1)));
        }
        const ssize_t got = read(file.Get(), contents.data() + total,
                                 static_cast<std::size_t>(contents.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failure = FileFailure::System(errno);
            contents.clear();
            return InputReadResult::kReadFailed;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > limit) {
        contents.clear();
        failure = FileFailure::Refused(FileFailure::Refusal::kTooLarge);
        return InputReadResult::kTooLarge;
    }
    contents.resize(static_cast<qsizetype>(total));
    return InputReadResult::kOk;
}
