// The private overlay of the service view of the memory image: one sheet
// with an address column and sixteen byte columns per address line, and the
// cell models it uses, so that it builds without the program's overlay.
#pragma once

#include "text/OverlaySource.h"

#include <cstdint>
#include <string>
#include <vector>

class EepromSheetOverlay {
public:
    static constexpr char kSheetKey[] = "GI_Sheet_EeDebug";

    // Lines for an image of the given size in bytes.
    explicit EepromSheetOverlay(std::int32_t imageSize);
    EepromSheetOverlay(const EepromSheetOverlay&) = delete;
    EepromSheetOverlay& operator=(const EepromSheetOverlay&) = delete;

    const OverlaySource& Source() const { return source_; }

private:
    std::vector<std::string> lines_;
    std::vector<const char*> pointers_;
    OverlaySource source_{};
};
