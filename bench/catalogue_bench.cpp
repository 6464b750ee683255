// Drawing every channel field of 100 used memory channels through the field
// catalogue's dispatcher: each cell decodes its row's channel from the image
// and formats its text and marks, as a sheet's repaint does, on the main
// controller's document.
#include "app/AppObjects.h"
#include "app/RadioFlows.h"
#include "app/indMain.h"
#include "base/QtSettingsStorage.h"
#include "radio/catalogue/Dispatcher.h"
#include "sheet/NameTables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_CatalogueDraw100Channels(benchmark::State& state) {
    // The controller's timers need the application object.
    static int argc = 1;
    static char name[] = "rw_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    EnvironPlatform platform;
    platform.storage = QtSettingsStorage::ForFile(dir.filePath("settings.conf"));
    platform.lockFolder = dir.path();
    platform.screenSize = [] { return ScreenSize{1920, 1080}; };
    AppObjectsScope objects({"rw_bench"}, std::move(platform));

    // The main controller holds the document of destination 0, as in the
    // program.
    Environ().SetDestinationCode(0);
    indMain& host = MainCtl();
    host.Flows().LoadDefaultImage();
    host.NewDocument();
    std::vector<cmcCellObj> cells;
    for (int channel = 0; channel < 100; ++channel) {
        for (int category = CL_Mch_Freq; category <= CL_ChList_Atr; ++category) {
            cmcCellObj cell;
            cell.cellType = CT_Conv;
            cell.category = category;
            cell.index = channel;
            cells.push_back(cell);
        }
    }
    // Every channel in use, on frequencies of both grids.
    for (int channel = 0; channel < 100; ++channel) {
        cmcCellCapsule request;
        request.cell =
            &cells[static_cast<std::size_t>(channel) * (CL_ChList_Atr - CL_Mch_Freq + 1)];
        request.mode = kModeTextEntered;
        request.inputText = std::to_string(144 + channel / 25) + "." +
                            std::to_string(100000 + channel * 6250).substr(1);
        CatalogueDispatch(host, request, 0);
    }

    std::size_t characters = 0;
    for (auto _ : state) {
        for (cmcCellObj& cell : cells) {
            cmcCellCapsule request;
            request.grid = request.grid2 = &host;
            request.cell = &cell;
            CatalogueDispatch(host, request, 0);
            characters += request.outputText.size();
        }
    }
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_CatalogueDraw100Channels)->Unit(benchmark::kMicrosecond);

} // namespace
