// Conversion between the program's code page 932 byte texts and Unicode, used
// only where a text leaves the program (windows, terminals).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Decodes code page 932 bytes; nothing when a byte sequence is not valid.
std::optional<QString> Cp932ToUnicode(std::string_view bytes);

// Encodes Unicode text; nothing when a character has no code page 932 form.
std::optional<std::string> UnicodeToCp932(const QString& text);
