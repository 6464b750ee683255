#include "base/cmcRecent.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace {

// Index of the last path separator in a byte path, or npos. On Windows the
// texts are code page 932, where a backslash may be the second byte of a
// double-byte character, so the scan skips those.
std::size_t LastSeparator(const std::string& path) {
#ifdef Q_OS_WIN
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
        } else if (c == '\\' || c == '/') {
            last = i;
        }
    }
    return last;
#else
    return path.rfind('/');
#endif
}

std::string WithoutTrailingSeparators(std::string path) {
    while (!path.empty() && LastSeparator(path) == path.size() - 1) {
        path.pop_back();
    }
    return path;
}

// Equal without regard to letter case. Bytes that are not valid in the
// system's 8-bit encoding only match themselves.
bool SameText(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    const QByteArray bytesA = QByteArray::fromStdString(a);
    const QByteArray bytesB = QByteArray::fromStdString(b);
    const QString textA = QString::fromLocal8Bit(bytesA);
    const QString textB = QString::fromLocal8Bit(bytesB);
    if (textA.toLocal8Bit() != bytesA || textB.toLocal8Bit() != bytesB) {
        return false;
    }
    return QString::compare(textA, textB, Qt::CaseInsensitive) == 0;
}

} // namespace

cmcRecent::cmcRecent(int capacity) : capacity_(std::max(capacity, 0)) {}

void cmcRecent::AddFront(const std::string& path) {
    Remove(path);
    entries_.insert(entries_.begin(), path);
    DropOverflow();
}

void cmcRecent::AddBack(const std::string& path) {
    Remove(path);
    entries_.push_back(path);
    DropOverflow();
}

int cmcRecent::Count() const {
    return static_cast<int>(entries_.size());
}

std::string cmcRecent::Entry(int index, const std::string& directory) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    const std::string& path = entries_[static_cast<std::size_t>(index)];
    if (directory.empty()) {
        return path;
    }
    const std::size_t separator = LastSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    if (SameText(WithoutTrailingSeparators(path.substr(0, nameStart)),
                 WithoutTrailingSeparators(directory))) {
        return path.substr(nameStart);
    }
    return path;
}

void cmcRecent::Clear() {
    entries_.clear();
}

void cmcRecent::Remove(const std::string& path) {
    std::erase_if(entries_, [&path](const std::string& entry) { return SameText(entry, path); });
}

void cmcRecent::DropOverflow() {
    if (entries_.size() > static_cast<std::size_t>(capacity_)) {
        entries_.resize(static_cast<std::size_t>(capacity_));
    }
}
