// Reads a whole clone or channel file into memory, refusing at once what no
// such file is: anything but a regular file (a FIFO, a device, a folder) is
// refused before a byte is read, so it can neither block nor run for ever,
// and so is a file larger than any real one.
#pragma once

#include "files/FileFailure.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Far above any clone or channel file (both stay below 64 KiB).
inline constexpr std::int64_t kMaxInputFileBytes = 16 * 1024 * 1024;

enum class InputReadResult {
    kOk,
    kOpenFailed, // missing, not permitted, or not a regular file
    kTooLarge,   // larger than the limit
    kReadFailed, // reading failed part way
};

// The path is in the form of NativePath. On failure, failure says why: the
// system's error or the refusal.
InputReadResult ReadInputFile(const QString& path, QByteArray& contents, FileFailure& failure,
                              std::int64_t limit = kMaxInputFileBytes);
