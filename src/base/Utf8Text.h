// Strict UTF-8: the length of the well-formed sequence at a position (no
// overlong forms, no surrogates, nothing above U+10FFFF), and whether a
// whole text is well-formed.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes of the well-formed UTF-8 sequence that starts at the position; 0 when
// the bytes there are not one (or the position is at the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);
