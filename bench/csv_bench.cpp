// Channel files: importing a 100-line file and a 10,000-line file into the
// first memory page (the cost should grow with the number of lines), a line
// of separators alone, and exporting a full page.
#include "files/cmcLoadFile.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/cmcEeprom.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

cmcEeprom DefaultImage() {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    FillDefaultImage(image, 0);
    return image;
}

// A file of full channel lines; positions run through the page again and
// again, so every line stores a channel.
std::string ChannelFile(int lines) {
    std::string text = "CH No,Frequency,Dup,Dup Reverse,Offset,TX Inhibit,TS,Mode,Name Disp,"
                       "Name,SKIP,RF Power,TONE,Repeater Tone,TSQL Frequency,DTCS Code,"
                       "DTCS Polarity,DTMF\r\n";
    char line[160];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line,
                      "%02d,%d.%06d,DUP-,OFF,0.600000,OFF,12.5kHz,FM,ON,CH%03d,SKIP,Low,TSQL,"
                      "88.5Hz,100.0Hz,023,BOTH N,OFF\r\n",
                      i % 100, 144 + i % 4, (i * 12500) % 1000000, i % 1000);
        text += line;
    }
    return text;
}

// Imports the contents into the first memory page once per iteration.
void RunImport(benchmark::State& state, const std::string& contents) {
    cmcEeprom image = DefaultImage();
    cmcLoadFile file;
    file.SetImage(&image);
    file.SetRadio(0, {});
    file.SetSheet(0);
    for (auto _ : state) {
        const ImportReport report = file.ImportContents(contents);
        benchmark::DoNotOptimize(report.placed);
    }
}

void BM_ImportChannels(benchmark::State& state) {
    RunImport(state, ChannelFile(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportChannels)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A channel line of nothing but separators, up to the size limit of a file:
// time (and memory) should follow the line's length, not its field count.
void BM_ImportSeparatorLine(benchmark::State& state) {
    RunImport(state,
              "CH No,Frequency\r\n0" + std::string(static_cast<std::size_t>(state.range(0)), ','));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportSeparatorLine)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_ExportChannels(benchmark::State& state) {
    cmcEeprom image = DefaultImage();
    cmcLoadFile file;
    file.SetImage(&image);
    file.SetRadio(0, {});
    file.SetSheet(0);
    file.ImportContents(ChannelFile(100));
    for (auto _ : state)
        benchmark::DoNotOptimize(file.ExportText());
}
BENCHMARK(BM_ExportChannels)->Unit(benchmark::kMicrosecond);

} // namespace
