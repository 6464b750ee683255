/*
 * Builds and caches one table of a selection list's items per list key and category, then answers
 * value-to-text lookups and cursor steps from it. Build first looks the name "<key>#<category>" up
 * in the cmcHash2; on a miss it parses every cell of the list's "_Cells" lines, keeps the items
 * both sorted by value (for FindValue's binary search) and in column-major reading order (for
 * Step), registers the table and hands its ownership to tables_. TextOf and Step both go through
 * Build, so only the first call for a list reads the store until Clear drops the names and the
 * tables together.
 */
#include "sheet/cmcListIndex.h"

#include "sheet/CellFont.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "sheet/ProgramNames.h"
#include "sheet/cmcCellObj.h"
#include "sheet/cmcHash.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <algorithm>
#include <utility>

namespace {

// Lists are few and small; their names share a table of the default size.
constexpr int kListBuckets = kDefaultHashBuckets;

// Reads the items of the category from the list's cell lines: every cell is
// parsed on its own (no model) with a private set of cell variables.
void ReadItems(cmcGTex& store, std::string_view listKey, int category, cmcListTable& table) {
    // The parser returns the part of the line after the cell it consumed, so the inner loop counts
    // one column per cell until the line is used up; the same cell object and variables serve
    // every cell.
    const std::vector<std::string> lines = ReadEntryLines(store, std::string(listKey) + "_Cells");
    ProgramNames names;
    MarkupParser parser(store, names, std::string(kDefaultFaceName));
    CellVariables vars{};
    cmcCellObj cell;
    table.lineCount = static_cast<int>(lines.size());
    for (int line = 0; line < table.lineCount; ++line) {
        std::string_view rest = lines[static_cast<std::size_t>(line)];
        int column = 0;
        while (!rest.empty()) {
            rest = parser.ParseCell(cell, rest, &vars, nullptr);
            // Columns advance for cells of every category, so an item's column is its place in the
            // whole line.
            if (cell.category == category) {
                table.byValue.push_back(cmcListItem{
                    .line = line,
                    .column = column,
                    .value = cell.index,
                    .text = cell.param ? *cell.param : cell.text.value_or(std::string()),
                });
            }
            ++column;
        }
        // maxCells counts all cells of the widest line, not only items of this category.
        table.maxCells = std::max(table.maxCells, column);
    }
}

} // namespace

// The binary search needs byValue sorted ascending, which Build's stable_sort gives; with equal
// values the first in definition order is found.
const cmcListItem* cmcListTable::FindValue(int value) const {
    const auto found =
        std::lower_bound(byValue.begin(), byValue.end(), value,
                         [](const cmcListItem& item, int wanted) { return item.value < wanted; });
    return found != byValue.end() && found->value == value ? &*found : nullptr;
}

// A linear scan, because displayOrder is not sorted by value.
int cmcListTable::DisplayPosition(int value) const {
    const auto found =
        std::find_if(displayOrder.begin(), displayOrder.end(),
                     [value](const cmcListItem& item) { return item.value == value; });
    return found == displayOrder.end() ? -1 : static_cast<int>(found - displayOrder.begin());
}

cmcListIndex::cmcListIndex(std::function<cmcGTex&()> store)
    : store_(std::move(store)), names_(std::make_unique<cmcHash2>(kListBuckets)) {}

cmcListIndex::cmcListIndex(cmcGTex& store)
    : cmcListIndex([&store]() -> cmcGTex& { return store; }) {}

cmcListIndex::~cmcListIndex() = default;

std::string cmcListIndex::TableName(std::string_view listKey, int category) {
    return std::string(listKey) + "#" + std::to_string(category);
}

const cmcListTable* cmcListIndex::Find(std::string_view listKey, int category) const {
    const cmcHash2::Node* node = names_->Find(TableName(listKey, category));
    return node != nullptr ? node->value : nullptr;
}

const cmcListTable& cmcListIndex::Build(std::string_view listKey, int category) {
    if (const cmcListTable* built = Find(listKey, category))
        return *built;
    auto table = std::make_unique<cmcListTable>();
    table->name = TableName(listKey, category);
    ReadItems(store_(), listKey, category, *table);

    // The copy is taken before byValue is sorted, so both vectors start in definition order and
    // each stable_sort keeps that order among ties.
    table->displayOrder = table->byValue;
    std::stable_sort(table->byValue.begin(), table->byValue.end(),
                     [](const cmcListItem& a, const cmcListItem& b) { return a.value < b.value; });
    const long long lines = table->lineCount;
    const auto readingKey = [lines](const cmcListItem& item) {
        return item.line + lines * item.column;
    };
    std::stable_sort(
        table->displayOrder.begin(), table->displayOrder.end(),
        [&](const cmcListItem& a, const cmcListItem& b) { return readingKey(a) < readingKey(b); });

    // The pointer stays valid after the move into tables_, since only the unique_ptr moves; the
    // Find check above keeps Insert from meeting a duplicate name.
    names_->Insert(table->name, table.get());
    tables_.push_back(std::move(table));
    return *tables_.back();
}

std::string cmcListIndex::TextOf(std::string_view listKey, int category, int value) {
    const cmcListItem* item = Build(listKey, category).FindValue(value);
    return item != nullptr ? item->text : std::string(kErrorText);
}

bool cmcListIndex::Step(std::string_view listKey, int category, int value, int delta,
                        int& newValue) {
    // The table is built here too, so that a key on a cell that has not been
    // drawn yet (the command-line tool) steps like one on a drawn cell.
    const cmcListTable& table = Build(listKey, category);
    const int count = table.ItemCount();
    if (count == 0)
        return false;
    // An unknown value gives -1, leaving next at 0, the first item, whatever delta is.
    const int position = table.DisplayPosition(value);
    long long next = 0;
    if (position >= 0) {
        next = static_cast<long long>(position) + delta;
        // Only one wrap happens: with 5 items, position 3 and delta +4 give 7, which becomes 0;
        // delta -10 gives -7, which becomes 4.
        if (next >= count)
            next = 0;
        else if (next < 0)
            next = count - 1;
    }
    newValue = table.displayOrder[static_cast<std::size_t>(next)].value;
    return true;
}

// References returned by earlier Build calls no longer point to live tables after this.
void cmcListIndex::Clear() {
    names_ = std::make_unique<cmcHash2>(kListBuckets);
    tables_.clear();
}

cmcListIndex& ListIndex() {
    // The store is fetched through GTex() each time a list is first built, not bound once at
    // start-up.
    static cmcListIndex index([]() -> cmcGTex& { return GTex(); });
    return index;
}
