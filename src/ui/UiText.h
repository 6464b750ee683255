// Turns the program's code page 932 texts into what Qt shows.
#pragma once

#include "text/Cp932Text.h"

#include <QString>

#include <string>

// A text that is not valid code page 932 is shown byte for byte as Latin-1
// rather than not at all.
inline QString UiText(const std::string& text) {
    return Cp932ToUnicode(text).value_or(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}
