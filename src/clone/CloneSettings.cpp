/*
 * EnvironCloneSettings passes each setting through to the indEnviron it holds. PortPath keeps the
 * base's empty default, so the port number is always used.
 */
#include "clone/CloneSettings.h"

#include "base/indEnviron.h"

int EnvironCloneSettings::ComPort() const {
    return environ_.ComPort();
}

int EnvironCloneSettings::ComSpeedHigh() const {
    return environ_.ComSpeedHigh();
}

int EnvironCloneSettings::TransType() const {
    return environ_.TransType();
}

void EnvironCloneSettings::SetTransType(int type) {
    environ_.SetTransType(type);
}
