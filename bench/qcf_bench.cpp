// Clone files: saving a full image and opening it again, as the document
// does, on a file in a temporary folder.
#include "files/QcfDocumentFile.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills every cloned address with a*7+3 cut to a byte (address 40 gives 283, stored as 27), then
// writes the map revision and the eight model-id bytes over their addresses.
cmcEeprom SignedImage() {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    for (std::int32_t a = 0; a <= EepromMap::kClonedLast; ++a)
        image.SetByte(a, static_cast<std::uint8_t>(a * 7 + 3));
    image.SetByte(EepromMap::kMapRevisionAddress, EepromMap::kMapRevision);
    for (int i = 0; i < 8; ++i)
        image.SetByte(EepromMap::kModelIdAddress + i,
                      static_cast<std::uint8_t>(EepromMap::kModelId[i]));
    return image;
}

void BM_SaveCloneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.qcf");
    const cmcEeprom image = SignedImage();
    // Each iteration writes the whole file to the same path; a nonzero result marks the run as
    // skipped.
    for (auto _ : state) {
        if (SaveCloneFile(path, image, RadioIdentity{}, 0, nullptr) != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveCloneFile)->Unit(benchmark::kMicrosecond);

void BM_OpenCloneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.qcf");
    if (SaveCloneFile(path, SignedImage(), RadioIdentity{}, 0, nullptr) != 0)
        state.SkipWithError("save failed");
    // The file is written once before timing; one image, already at full size, is opened into on
    // every iteration.
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    for (auto _ : state) {
        if (OpenCloneFile(path, image, RadioIdentity{}, nullptr).code != 0)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenCloneFile)->Unit(benchmark::kMicrosecond);

} // namespace
