// Test and fuzzing helper: an overlay built from lines written in the test,
// owning the strings that its source points at.
#pragma once

#include "text/OverlaySource.h"

#include <string>
#include <utility>
#include <vector>

struct TestOverlay {
    explicit TestOverlay(std::vector<std::string> text) : lines(std::move(text)) {
        for (const std::string& line : lines)
            pointers.push_back(line.c_str());
        source = OverlaySource{pointers.data(), pointers.size()};
    }
    std::vector<std::string> lines;
    std::vector<const char*> pointers;
    OverlaySource source{};
};
