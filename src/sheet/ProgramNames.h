// The program's own name tables behind the mark-up's look-ups: colour names,
// and cell-type and category names from the one shared table.
#pragma once

#include "sheet/MarkupNames.h"

class ProgramNames final : public MarkupNames {
public:
    std::optional<CellColor> Colour(std::string_view name) override;
    std::optional<int> CellType(std::string_view name) override;
    std::optional<int> Category(std::string_view name) override;
};
