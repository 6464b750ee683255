// Writes a whole file so that a failed or interrupted save never destroys the
// file that was there: the bytes go to a temporary file in the same folder,
// which replaces the old file only once everything has been written.
#pragma once

#include <QByteArrayView>
#include <QString>

enum class AtomicWriteResult {
    kOk,
    kOpenFailed,  // the file (or its temporary) could not be created
    kWriteFailed, // writing or the final rename failed; the old file is intact
};

AtomicWriteResult WriteFileAtomically(const QString& path, QByteArrayView bytes);
