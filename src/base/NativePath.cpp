#include "base/NativePath.h"

#include "base/Utf8Text.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kEscapeFirst = 0xDC80;
constexpr char16_t kEscapeLast = 0xDCFF;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

QString PathFromNative(std::string_view bytes) {
    QString path;
    path.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            // Only bytes from 0x80 up can be ill-formed, so the escapes never
            // collide with ASCII.
            path +=
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        path += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
        at += length;
    }
    return path;
}

QByteArray NativePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = path.at(i).unicode();
        if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(path.at(i + 1).unicode())) {
            bytes += path.mid(i, 2).toUtf8();
            ++i;
        } else if (unit >= kEscapeFirst && unit <= kEscapeLast) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else {
            // A lone surrogate that is no escape has no bytes of its own; it
            // becomes the replacement character, as Qt itself would write it.
            bytes += QString(QChar(unit)).toUtf8();
        }
    }
    return bytes;
}
