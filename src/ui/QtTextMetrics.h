// Measures texts with the platform's font metrics, for sheets shown in a
// window or printed.
#pragma once

#include "sheet/TextMetrics.h"

class QtTextMetrics final : public TextMetrics {
public:
    TextExtent LineExtent(const CellFont& font, std::string_view line) override;
};
