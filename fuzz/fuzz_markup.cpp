// Feeds arbitrary bytes to the sheet mark-up: the first line as row cells,
// attribute text, font specification, style line and body line; the next
// two lines as cell models "a" and "b"; the rest as a sheet's cell table run
// through both passes. Definition faults must end through the fatal-error
// path, never read out of bounds or overflow.
#include "FatalCatcher.h"
#include "TestOverlay.h"
#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "sheet/ProgramNames.h"
#include "sheet/SheetCells.h"
#include "sheet/SheetRows.h"
#include "sheet/SheetStyle.h"
#include "sheet/TextMetrics.h"
#include "text/Cp932Bytes.h"
#include "text/HexText.h"
#include "text/cmcGTex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs f and swallows only FatalErrorThrown, so a fault reported through the fatal-error path ends
// just that step. Any other exception escapes and fails the run.
template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const FatalErrorThrown&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so it is constructed once and stays in place for every input of the process.
    static const FatalCatcher catcher;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Starts with one empty line; each newline opens a new one and NUL bytes are dropped. Padding
    // to three lines makes input[1] and input[2] exist even for an input without a newline.
    std::vector<std::string> input{std::string()};
    for (const char c : bytes) {
        if (c == '\n')
            input.emplace_back();
        else if (c != '\0')
            input.back() += c;
    }
    while (input.size() < 3)
        input.emplace_back();

    // The leading empty line comes first, then models "a" and "b" each closed by "#", then F_Cells
    // holding input lines from the fourth on, closed by "#" and "#End_Of_Ovl".
    std::vector<std::string> overlay = {
        "", "#CellModel_a", input[1], "#", "#CellModel_b", input[2], "#", "#F_Cells"};
    for (std::size_t i = 3; i < input.size(); ++i)
        overlay.push_back(input[i]);
    overlay.insert(overlay.end(), {"#", "#End_Of_Ovl"});
    const TestOverlay source(std::move(overlay));
    cmcGTex store;
    store.SetSource(&source.source);

    ProgramNames names;
    MarkupParser parser(store, names, std::string(kDefaultFaceName));
    CellVariables vars{};
    cmcCellObj base;
    // The base cell names $a, so building it reads the fuzzed model line and must be guarded too.
    Guarded([&] { BuildBaseCell(parser, base, "{($a)}", BaseCellFontSize{0, 80, true, 90}); });

    const std::string& first = input[0];
    Guarded([&] {
        std::string_view rest = first;
        cmcCellObj cell;
        // ParseCell returns the text it left over; the cap of 64 cells ends the loop even when a
        // parse consumes nothing.
        for (int n = 0; !rest.empty() && n < 64; ++n)
            rest = parser.ParseCell(cell, rest, &vars, &base);
    });
    Guarded([&] {
        cmcCellObj cell;
        parser.ParseCellText(cell, first, nullptr, nullptr);
        parser.ParseBodyLine(cell, first, base, true);
    });
    Guarded([&] {
        CellFont font = parser.NewFont();
        parser.ApplyFontSpec(font, first);
        (void)font.Size();
        SheetStyle style;
        ReadStyle(style, first, parser);
    });

    // These byte conversions run outside any guard, so for them even the fatal-error path counts
    // as a failure. buf is reset to the first line so ToSingleByte sees unaltered bytes.
    std::string buf = first;
    ReplaceInvalid(buf.data(), buf.size(), '?');
    buf = first;
    ToSingleByte(buf.data(), buf.size());
    ReplaceHalfWidthKana(buf.data(), buf.size(), 0);
    (void)ByteKind(first, first.size() / 2);
    (void)DoubleAmpersands(first);
    (void)HexToBytes(first);

    Guarded([&] {
        const std::vector<std::string> lines = ReadEntryLines(store, "F_Cells");
        SheetRowList rows;
        const int columns = ReadRows(lines, rows, nullptr);
        // The product is taken in long long so it cannot overflow int. Tables above 20000 cells
        // are skipped, which keeps each run's table small.
        if (static_cast<long long>(columns) * rows.Count() > 20000)
            return;
        SheetCellTable table;
        // The table is sized to the columns and rows found before ReadCells fills it.
        table.Reset(columns, rows.Count(), 1, 1);
        FixedTextMetrics metrics;
        ReadCells(CellPass{.parser = parser,
                           .base = base,
                           .vars = vars,
                           .metrics = &metrics,
                           .scale = 1,
                           .multiSelect = true},
                  lines, rows, table);
    });
    return 0;
}
