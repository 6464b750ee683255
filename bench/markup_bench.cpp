// Building a sheet's cell table from its definition: a 100-row, 30-column
// table of distinct row lines (no loop copies), with the style line, the base
// cell, both passes and fixed-width measuring of the auto-sized cells.
#include "sheet/MarkupParser.h"
#include "sheet/NameTables.h"
#include "sheet/ProgramNames.h"
#include "sheet/SheetCells.h"
#include "sheet/SheetRows.h"
#include "sheet/SheetStyle.h"
#include "sheet/TextMetrics.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Returns a header line plus one line per row, each of cols tab-separated cells; the header's
// first cell sets @ch0 to 0 and every row ends by stepping it, so each row's cells are read with
// the next value of @ch0.
std::vector<std::string> SheetLines(int rows, int cols) {
    std::vector<std::string> lines;
    std::string header = "|{($iChI)(@ch0=0)}CH";
    for (int c = 1; c < cols; ++c)
        header += "\t|{($iChI)}Column\\n" + std::to_string(c);
    lines.push_back(header);
    for (int r = 0; r < rows; ++r) {
        std::string line = "{($iChN)(%CT_Conv.CL_Misc_ChNo_0Base[@ch0])}000";
        for (int c = 1; c < cols; ++c)
            line += "\t|{($eWh)(%CL_Mch_Freq[@ch0])}999.999999";
        line += "{(@ch0++)}";
        lines.push_back(line);
    }
    return lines;
}

void BM_BuildSheet100x30(benchmark::State& state) {
    cmcGTex store;
    store.SetSource(&kOverlayEnglish);
    ProgramNames names;
    const std::vector<std::string> lines = SheetLines(100, 30);
    CellVariables vars{};
    FixedTextMetrics metrics;
    // Parser, style, base cell and table are made anew inside the loop so each iteration times a
    // complete build; the store, names, lines and metrics are set up once outside it.
    for (auto _ : state) {
        MarkupParser parser(store, names, std::string(kDefaultFaceName));
        SheetStyle style;
        ReadStyle(style, "(FixedCols=1)(FixedRows=1)(MultiSelect=Line)(ColSizing)", parser);
        cmcCellObj base;
        BuildBaseCell(parser, base, "{($Basic)(%CT_Conv.)(PopupMenu=GI_PMenu_Channel_6810SP)}",
                      BaseCellFontSize{});
        SheetRowList rows;
        // The column count ReadRows returns sizes the table and selects the last column, whose
        // measured width is kept live below so the build is not optimised away.
        const int cols = ReadRows(lines, rows, nullptr);
        SheetCellTable table;
        table.Reset(cols, rows.Count(), 1, 1);
        ReadCells(CellPass{.parser = parser,
                           .base = base,
                           .vars = vars,
                           .metrics = &metrics,
                           .scale = 1,
                           .multiSelect = style.multiSelect != kMultiSelectNone},
                  lines, rows, table);
        benchmark::DoNotOptimize(table.ColumnWidth(cols - 1));
    }
    // The header line and 100 row lines, each of 30 cells.
    state.counters["cells"] = 101 * 30;
}
BENCHMARK(BM_BuildSheet100x30)->Unit(benchmark::kMicrosecond);

} // namespace
