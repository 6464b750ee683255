/*
 * Answers name-to-number and number-to-name queries from two hash tables, each filled once from
 * the fixed arrays in NameTables.h. Cell-type and category names share one table, so either number
 * lookup also finds names of the other kind. The two lookups differ only in what an empty name
 * gives and in the fatal message. Colour names use a separate table.
 */
#include "sheet/NameTables.h"

#include "base/FatalError.h"
#include "sheet/cmcHash.h"

#include <string>

namespace {

// These counts only size the two hash tables. They hold 38 colour names and 4 + 163 = 167 cell
// names.
constexpr int kColourBuckets = 101;
constexpr int kCellNameBuckets = 1031;

// Both kinds of cell names are entered together on first use, so that a
// lookup gives the same answer whichever kind was asked for first.
const cmcHash& CellNames() {
    static cmcHash table(kCellNameBuckets);
    // A function-local static is initialised once, even with concurrent callers, so the lambda
    // fills the table exactly once, before the first Find returns.
    static const bool filled = [] {
        for (int number = 0; number < kCellTypeCount; ++number)
            table.Insert(kCellTypeNames[number], number);
        for (int number = 0; number < kCategoryCount; ++number)
            table.Insert(kCategoryNames[number], number);
        return true;
    }();
    // The cast only marks filled as used; its initialisation is what fills the table.
    static_cast<void>(filled);
    return table;
}

const cmcHash& ColourNames() {
    static cmcHash table(kColourBuckets);
    static const bool filled = [] {
        for (const ColourName& colour : kColourTable)
            table.Insert(colour.name, static_cast<int>(colour.value));
        return true;
    }();
    static_cast<void>(filled);
    return table;
}

int CellNumberOrFatal(std::string_view name, int none, const char* message) {
    if (name.empty())
        return none;
    if (const std::optional<int> number = FindCellName(name))
        return *number;
    // The unknown name is appended on its own line in quotes, for example "...\n'Foo'".
    FatalError(std::string(message) + "\n'" + std::string(name) + "'");
}

} // namespace

std::optional<int> FindCellName(std::string_view name) {
    if (const cmcHash::Node* node = CellNames().Find(name))
        return node->value;
    return std::nullopt;
}

int CellTypeNumber(std::string_view name) {
    return CellNumberOrFatal(name, kNoCellType, "Cannot use the specified category.");
}

int CategoryNumber(std::string_view name) {
    return CellNumberOrFatal(name, kNoCategory, "Cannot use the specified cell.");
}

std::string_view CellTypeName(int number) {
    // The range check rejects negative numbers and also the kNoCellType sentinel, 4.
    return number >= 0 && number < kCellTypeCount ? kCellTypeNames[number] : std::string_view();
}

std::string_view CategoryName(int number) {
    return number >= 0 && number < kCategoryCount ? kCategoryNames[number] : std::string_view();
}

bool LookUpColour(std::string_view name, std::uint32_t& colour) {
    const cmcHash::Node* node = ColourNames().Find(name);
    if (node == nullptr)
        return false;
    // The value was stored through int, so the cast back restores patterns such as 0xFF000005
    // unchanged.
    colour = static_cast<std::uint32_t>(node->value);
    return true;
}
