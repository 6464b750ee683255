/*
 * Answers the mark-up's name look-ups from the program's tables: colour names through
 * LookUpColour, and both cell-type and category names through FindCellName.
 */
#include "sheet/ProgramNames.h"

#include "sheet/NameTables.h"

std::optional<CellColor> ProgramNames::Colour(std::string_view name) {
    CellColor colour = 0;
    return LookUpColour(name, colour) ? std::optional<CellColor>(colour) : std::nullopt;
}

std::optional<int> ProgramNames::CellType(std::string_view name) {
    return FindCellName(name);
}

std::optional<int> ProgramNames::Category(std::string_view name) {
    return FindCellName(name);
}
