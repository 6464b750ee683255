// Building a sheet through cuiSheet::Build: a 100-row, 30-column definition
// of distinct row lines (no loop copies) read from an overlay store, with the
// style entry, the base cell, both passes, fixed-width measuring and the
// index offset. The shipped overlay supplies the cell models.
#include "sheet/TextMetrics.h"
#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One sheet definition followed by the shipped overlay's lines (the store
// stops at the shipped overlay's end mark).
class SheetOverlay {
public:
    SheetOverlay(const std::string& key, int rows, int cols) {
        extra_.push_back("#" + key + "_Style");
        extra_.push_back("(FixedCols=1)(FixedRows=1)(MultiSelect=Line)(ColSizing)");
        extra_.push_back("#" + key + "_BasicCell");
        extra_.push_back("{($Basic)(%CT_Conv.)(PopupMenu=GI_PMenu_Channel_6810SP)}");
        extra_.push_back("#" + key + "_Cells");
        std::string header = "{($iChI)(@ch0=0)}CH";
        for (int c = 1; c < cols; ++c)
            header += "\t|{($iChI)}Column\\n" + std::to_string(c);
        extra_.push_back(header);
        for (int r = 0; r < rows; ++r) {
            std::string line = "{($iChN)(%CL_Misc_ChNo_0Base[@ch0])}000";
            for (int c = 1; c < cols; ++c)
                line += "\t|{($eWh)(%CL_Mch_Freq[@ch0])}999.999999";
            line += "{(@ch0++)}";
            extra_.push_back(line);
        }
        extra_.push_back("#");
        for (const std::string& line : extra_)
            pointers_.push_back(line.c_str());
        for (std::size_t i = 0; i < kOverlayEnglish.count; ++i)
            pointers_.push_back(kOverlayEnglish.lines[i]);
        source_ = OverlaySource{pointers_.data(), pointers_.size()};
    }
    const OverlaySource& Source() const { return source_; }

private:
    std::vector<std::string> extra_;
    std::vector<const char*> pointers_;
    OverlaySource source_{};
};

void BM_SheetBuild100x30(benchmark::State& state) {
    const SheetOverlay overlay("GI_Sheet_Bench", 100, 30);
    cmcGTex store;
    store.SetSource(&overlay.Source());
    FixedTextMetrics metrics;
    SheetServices services;
    services.metrics = &metrics;
    cuiSheet sheet(services, nullptr, kNoCategory, 0, store, "GI_Sheet_Bench", nullptr);
    sheet.SetIndexOffset(100);
    for (auto _ : state) {
        sheet.Build("GI_Sheet_Bench");
        benchmark::DoNotOptimize(sheet.ColumnWidth(29));
    }
    state.counters["cells"] = 101 * 30;
}
BENCHMARK(BM_SheetBuild100x30)->Unit(benchmark::kMicrosecond);

} // namespace
