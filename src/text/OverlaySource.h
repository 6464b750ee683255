// A text overlay compiled into the program: its lines, without line breaks,
// as NUL-terminated byte strings (ASCII or code page 932).
#pragma once

#include <cstddef>

struct OverlaySource {
    const char* const* lines;
    std::size_t count;
};

// The overlays built into the program.
extern const OverlaySource kOverlayEnglish;
extern const OverlaySource kOverlayHelpTopics;
