// Overlay look-ups: the first look-up of the overlay's last key (indexing the
// whole overlay) and a warm look-up of a key already indexed.
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// The key of the last entry before the end mark.
std::string LastKey(const OverlaySource& overlay) {
    std::string last;
    for (std::size_t i = 0; i < overlay.count; ++i) {
        const char* line = overlay.lines[i];
        if (line[0] == '#' && line[1] != '\0' && std::strcmp(line, "#End_Of_Ovl") != 0)
            last = line + 1;
        if (std::strcmp(line, "#End_Of_Ovl") == 0)
            break;
    }
    return last;
}

void BM_FirstLookupOfLastKey(benchmark::State& state) {
    const std::string key = LastKey(kOverlayEnglish);
    for (auto _ : state) {
        cmcGTex store;
        store.SetSource(&kOverlayEnglish);
        benchmark::DoNotOptimize(store.GetText(key));
    }
    state.SetLabel(key);
}
BENCHMARK(BM_FirstLookupOfLastKey);

void BM_WarmLookup(benchmark::State& state) {
    const std::string key = LastKey(kOverlayEnglish);
    cmcGTex store;
    store.SetSource(&kOverlayEnglish);
    store.GetText(key);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetText(key));
}
BENCHMARK(BM_WarmLookup);

void BM_WarmLookupOfFirstKey(benchmark::State& state) {
    cmcGTex store;
    store.SetSource(&kOverlayEnglish);
    store.GetText("GI_Sys_AppTitle");
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetText("GI_Sys_AppTitle"));
}
BENCHMARK(BM_WarmLookupOfFirstKey);

} // namespace
