#include "files/AtomicFileWrite.h"

#include <QSaveFile>

AtomicWriteResult WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    // Unbuffered, so that a short write shows in the count written instead of
    // being lost in a flush at commit time.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return AtomicWriteResult::kOpenFailed;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError || !file.commit())
        return AtomicWriteResult::kWriteFailed;
    return AtomicWriteResult::kOk;
}
