/*
 * Keeps one table of actions indexed by category. RegisterCategoryActions fills it and
 * FindCategoryAction reads it. A category out of range, a null action or a second action for a
 * filled slot ends the program through FatalError.
 */
#include "radio/catalogue/CategoryAction.h"

#include "base/FatalError.h"
#include "sheet/NameTables.h"

#include <array>
#include <string>

namespace {

std::array<CategoryAction, kCategoryCount>& Table() {
    static std::array<CategoryAction, kCategoryCount> table{};
    return table;
}

} // namespace

void RegisterCategoryActions(std::span<const CategoryActionEntry> entries) {
    for (const CategoryActionEntry& entry : entries) {
        if (entry.category < 0 || entry.category >= kCategoryCount || !entry.action)
            FatalError("Cannot register the category action " + std::to_string(entry.category) +
                       ".");
        CategoryAction& slot = Table()[entry.category];
        // A filled slot means the category came twice, either within one list or across two lists.
        if (slot)
            FatalError("The category '" + std::string(CategoryName(entry.category)) +
                       "' has two actions.");
        slot = entry.action;
    }
}

CategoryAction FindCategoryAction(int category) {
    if (category < 0 || category >= kCategoryCount)
        return nullptr;
    return Table()[category];
}
