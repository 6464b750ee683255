// Writes a whole file so that a failed or interrupted save never destroys the
// file that was there: the bytes go to a temporary file in the same folder,
// which replaces the old file only once everything has been written. Only a
// regular file or a new path is ever written: a symbolic link is followed and
// stays a link, and an existing target that is not a regular file (a FIFO, a
// device, a folder) is refused and left alone.
#pragma once

#include "files/FileFailure.h"

#include <QByteArrayView>
#include <QString>

enum class AtomicWriteResult {
    kOk,
    kOpenFailed,  // the file (or its temporary) could not be created
    kNotRegular,  // the target exists and is not a regular file; it is untouched
    kWriteFailed, // writing or the final rename failed; the old file is intact
};

// The path is in the form of NativePath. The new file keeps the permissions
// (and, where allowed, the owner) of the one it replaces. Temporaries are
// named ".NAME.rw6810pn-XXXXXX" beside the target; after a successful save the
// ones an interrupted earlier save of the same target left are removed. A
// file-size limit that the write exceeds is a write failure, not the end of
// the process. On failure, failure says why: the system's error of the step
// that failed (looking up the target, creating or writing the temporary,
// the rename) or the refusal of a target that is not a regular file.
AtomicWriteResult WriteFileAtomically(const QString& path, QByteArrayView bytes,
                                      FileFailure& failure);
