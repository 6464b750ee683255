/*
 * Collects the grid rows of a sheet entry. Each line before the first '#' line becomes a row,
 * unless a hook is skipping it or it starts with ':', which marks directive groups. The directives
 * open a loop with a repeat count, close it, and switch line selection. Once start, end and count
 * are all set, the body lines are appended again and the loop state clears. The widest line's cell
 * count becomes the column count, and a sheet that is empty or too large ends in a fatal error.
 */
#include "sheet/SheetRows.h"

#include "base/FatalError.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"

#include <algorithm>

namespace {

[[noreturn]] void IllegalCellAssign() {
    FatalError("Illegal Cell assign");
}

} // namespace

void SheetRowList::Append(int line, bool lineSelect) {
    if (count_ >= kMaxSheetRows)
        IllegalCellAssign();
    const int slot = count_;
    if (slot >= Capacity())
        slots_.resize(static_cast<std::size_t>(slot + slot / 2 + 1));
    slots_[static_cast<std::size_t>(slot)] = {line, lineSelect};
    ++count_;
}

void BaseDirective(RowPassState& state, std::string_view group) {
    if (group.starts_with("LoopFrom")) {
        const std::size_t blank = group.find(' ');
        // A LoopFrom with nothing after its blank is ignored, and a count below 1 is raised to 1.
        if (blank == std::string_view::npos || blank + 1 >= group.size())
            return;
        state.loopStart = state.line;
        state.loopCount = std::max(1, ParseDecimal(group.substr(blank + 1)));
    } else if (group.starts_with("LoopTo")) {
        state.loopEnd = state.line;
    } else if (group.starts_with("SelectON")) {
        state.lineSelect = true;
    } else if (group.starts_with("SelectOFF")) {
        state.lineSelect = false;
    }
}

int ReadRows(const std::vector<std::string>& lines, SheetRowList& rows,
             const DirectiveHook& directive) {
    rows.Clear();
    RowPassState state;
    int columns = 0;
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n)];
        if (line.starts_with('#'))
            break;
        if (state.skipCount > 0) {
            --state.skipCount;
            continue;
        }
        state.line = n;
        if (line.starts_with(':')) {
            ScanGroups(std::string_view(line).substr(1), [&](std::string_view group) {
                if (directive)
                    directive(state, group);
                else
                    BaseDirective(state, group);
            });
            if (state.loopStart && state.loopEnd && state.loopCount) {
                // The body rows were appended once as they were read, so only repeats 2 up to the
                // count are added here. LoopFrom 3 over two lines gives six rows.
                for (int repeat = 1; state.bodyLines > 0 && repeat < *state.loopCount; ++repeat) {
                    for (int i = 0; i < state.bodyLines; ++i)
                        rows.Append(*state.loopStart + 1 + i, state.lineSelect);
                }
                state.loopStart.reset();
                state.loopEnd.reset();
                state.loopCount.reset();
                state.bodyLines = 0;
            }
            continue;
        }
        columns = std::max(columns, MarkupParser::CountCells(line));
        rows.Append(n, state.lineSelect);
        // bodyLines counts only the rows inside an open loop and is reset to 0 elsewhere.
        if (state.loopStart && !state.loopEnd)
            ++state.bodyLines;
        else
            state.bodyLines = 0;
    }
    // The product is formed in long long so that it cannot overflow int before the limit check.
    if (columns == 0 || rows.Count() == 0 ||
        static_cast<long long>(columns) * rows.Count() > kMaxSheetCells)
        IllegalCellAssign();
    return columns;
}
