/*
 * Returns the installed source, or a Qt-backed one built on first use; SetTimeSource swaps the
 * pointer without taking ownership.
 */
#include "base/TimeSource.h"

#include "base/QtTimeSource.h"

#include <utility>

namespace {

TimeSource* installed = nullptr;

} // namespace

TimeSource& CurrentTimeSource() {
    if (installed)
        return *installed;
    static QtTimeSource defaultSource;
    return defaultSource;
}

TimeSource* SetTimeSource(TimeSource* source) {
    return std::exchange(installed, source);
}
