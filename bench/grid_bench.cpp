// The grid on Qt's offscreen platform: a full window of the memory-channel
// sheet (100 channels in use) painted into a 1920 x 1080 image, one scroll
// step of a row, and a typed character until the editor shows it.
#include "app/AppObjects.h"
#include "app/RadioFlows.h"
#include "app/SheetHandlerServices.h"
#include "app/SheetReference.h"
#include "app/indMain.h"
#include "base/QtSettingsStorage.h"
#include "radio/catalogue/Dispatcher.h"
#include "sheet/cuiSheet.h"
#include "text/TextStores.h"
#include "ui/QtTextMetrics.h"
#include "ui/grid/GridEditor.h"
#include "ui/grid/cuiGrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The program's document with channels 0-99 in use and the memory-channel
// sheet of channels 0-99 shown in a grid of the window's size.
class GridScene {
public:
    GridScene() {
        platform_.storage = QtSettingsStorage::ForFile(dir_.filePath("settings.conf"));
        platform_.lockFolder = dir_.path();
        platform_.screenSize = [] { return ScreenSize{kWidth, kHeight}; };
        objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw_grid_bench"},
                                                     std::move(platform_));
        Environ().SetDestinationCode(0);
        indMain& host = MainCtl();
        host.Flows().LoadDefaultImage();
        host.NewDocument();
        active_.host = &host;
        SheetServices services;
        services.metrics = &metrics_;
        sheet_ = CreateSheet("[St_ColCut]GI_Sheet_MemoryCH,0,0", services,
                             DocumentSheetHandlerServices(host, nullptr), GTex(), nullptr);
        sheet_->SetDispatcher(&CatalogueDispatch, &active_);
        sheet_->Show();
        for (int channel = 0; channel < 100; ++channel) {
            const CellPos cell = Find(CL_Mch_Freq, channel);
            sheet_->ExecuteCommand(cell.col, cell.row, 0, 0,
                                   std::to_string(144 + channel / 25) + "." +
                                       std::to_string(100000 + channel * 6250).substr(1));
        }
        grid_.resize(kWidth, kHeight);
        grid_.show();
        grid_.SetSheet(sheet_.get());
        QApplication::processEvents();
    }
    ~GridScene() { grid_.SetSheet(nullptr); }

    CellPos Find(int category, int index) {
        for (int row = 0; row < sheet_->RowCount(); ++row)
            for (int col = 0; col < sheet_->ColCount(); ++col) {
                const cmcCellObj& cell = *sheet_->CellAt(col, row).cell;
                if (cell.category == category && cell.index == index)
                    return {col, row};
            }
        return {};
    }

    // Paints the whole grid, its editor included, into the image.
    void Paint(QImage& image) { grid_.render(&image); }

    cuiGrid& Grid() { return grid_; }
    cuiSheet& Sheet() { return *sheet_; }

private:
    QTemporaryDir dir_;
    EnvironPlatform platform_;
    std::unique_ptr<AppObjectsScope> objects_;
    indActiveCell active_;
    QtTextMetrics metrics_;
    std::unique_ptr<cuiSheet> sheet_;
    cuiGrid grid_;
};

// Made once and left to the end of the process: the window and the
// document's objects must not outlive the application object at exit.
GridScene& Scene() {
    static int argc = 1;
    static char name[] = "rw_grid_bench";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    static auto* scene = new GridScene;
    (void)application;
    return *scene;
}

void BM_GridPaintFullWindow(benchmark::State& state) {
    GridScene& scene = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        scene.Paint(image);
    const CellPos last = *scene.Grid().LastVisibleCell();
    state.counters["cols"] = last.col + 1;
    state.counters["rows"] = last.row + 1;
}
BENCHMARK(BM_GridPaintFullWindow)->Unit(benchmark::kMillisecond);

// One row down or back up, and the window painted again.
void BM_GridScrollStep(benchmark::State& state) {
    GridScene& scene = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const CellPos home = scene.Grid().Geometry().TopLeft();
    int step = 1;
    for (auto _ : state) {
        scene.Grid().ScrollTo({home.col, home.row + step});
        scene.Paint(image);
        step = 1 - step;
    }
    scene.Grid().ScrollTo(home);
}
BENCHMARK(BM_GridScrollStep)->Unit(benchmark::kMillisecond);

// A digit typed on a frequency cell until the window shows it in the
// editor; Escape closes the editor again outside the measurement.
void BM_GridTypedCharacter(benchmark::State& state) {
    GridScene& scene = Scene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const CellPos cell = scene.Find(CL_Mch_Freq, 3);
    scene.Sheet().SelectCell(cell.col, cell.row);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
        QApplication::sendEvent(&scene.Grid(), &press);
        scene.Paint(image);
        state.PauseTiming();
        if (!scene.Grid().Editor()->isVisible())
            state.SkipWithError("the editor did not open");
        scene.Sheet().CancelEditor();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridTypedCharacter)->Unit(benchmark::kMillisecond);

} // namespace
