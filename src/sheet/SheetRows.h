// The first pass over a sheet's cell table: which entry line every grid row is
// built from, loops of rows, line-selection switches and directive lines, and
// the column count.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Limits that keep a faulty definition from exhausting memory; a table beyond
// them is reported like an empty one.
inline constexpr int kMaxSheetRows = 1 << 16;
inline constexpr long long kMaxSheetCells = 1 << 18;

// One grid row: the entry line it is built from and whether it takes part in
// line selection.
struct clsSheeRowAtr {
    int line = 0;
    bool lineSelect = true;
};

// The rows of a sheet. Capacity grows to the needed slot plus half of it plus
// one; new slots hold line 0 with the flag set.
class SheetRowList {
public:
    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(slots_.size()); }
    const clsSheeRowAtr& operator[](int row) const { return slots_[static_cast<std::size_t>(row)]; }

    // Fatal ("Illegal Cell assign") beyond kMaxSheetRows.
    void Append(int line, bool lineSelect);
    // No rows; the capacity stays.
    void Clear() { count_ = 0; }

private:
    std::vector<clsSheeRowAtr> slots_;
    int count_ = 0;
};

// The state of the first pass that directive lines work on.
struct RowPassState {
    int line = 0; // the entry line being read
    std::optional<int> loopStart;
    std::optional<int> loopEnd;
    std::optional<int> loopCount;
    int bodyLines = 0; // row lines seen inside the open loop
    bool lineSelect = true;
    int skipCount = 0; // lines to pass over unread
};

// The base handling of one directive group: "LoopFrom N", "LoopTo",
// "SelectON", "SelectOFF"; anything else is ignored.
void BaseDirective(RowPassState& state, std::string_view group);

// Called for every group of a directive line; sheet handlers handle their own
// words and pass the rest to BaseDirective.
using DirectiveHook = std::function<void(RowPassState& state, std::string_view group)>;

// Reads the entry's lines up to the end, appending one row per row line and
// repeating loop bodies; returns the column count. A directive hook that is
// empty means BaseDirective. Fatal ("Illegal Cell assign") when there is no
// row or no column, or the table is beyond the limits.
int ReadRows(const std::vector<std::string>& lines, SheetRowList& rows,
             const DirectiveHook& directive);
