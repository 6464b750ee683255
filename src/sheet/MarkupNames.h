// The name look-ups that the sheet mark-up needs: colour names, cell-type names
// and category names to numbers. The sheet engine's name tables answer them;
// tests and tools may supply their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Colours in the 0x00BBGGRR encoding; system colours are 0xFF0000nn.
using CellColor = std::uint32_t;

class MarkupNames {
public:
    virtual ~MarkupNames() = default;

    // Each answers nothing for an unknown name; the parser decides whether
    // that is ignored (colours) or fatal (types, categories). Names are never
    // empty here.
    virtual std::optional<CellColor> Colour(std::string_view name) = 0;
    virtual std::optional<int> CellType(std::string_view name) = 0;
    virtual std::optional<int> Category(std::string_view name) = 0;
};
