/*
 * Turns the sheet checks into tree marks. Each category of the check list is looked up in a table
 * of channel ranges, and that range of the image is tested for warnings and errors. The marked
 * sheets are then collected. kChecks and kRanges are joined only by the category text, so a
 * category added to one needs an entry in the other, or Evaluate ends in FatalError.
 */
#include "files/DocumentChecks.h"

#include "base/FatalError.h"
#include "radio/catalogue/ChannelChecks.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/datCh.h"

namespace DocumentChecks {

namespace {

// Listed in tree order; CheckList hands this array out as it stands.
constexpr SheetCheck kChecks[] = {
    {"CL_Check_MemoryCH0", "[St_ColCut]GI_Sheet_MemoryCH,0,0"},
    {"CL_Check_MemoryCH1", "[St_ColCut]GI_Sheet_MemoryCH,1,100"},
    {"CL_Check_MemoryCHS", "[St_ColCut]GI_Sheet_ScanEdge,2"},
    {"CL_Check_MemoryCHC", "[St_ColCut]GI_Sheet_CallCh,3"},
    {"CL_Check_F1DispCH", "[St_ColCut]GI_Sheet_Func,8,0"},
    {"CL_Check_F2DispCH", "[St_ColCut]GI_Sheet_Func,10,1"},
};

struct CheckRange {
    std::string_view category;
    int kind;
    int first;
    int last;
};

// Memory ranges name channel indexes, preset ranges preset numbers; first and last are both
// included, so the call channel's range holds one channel.
constexpr CheckRange kRanges[] = {
    {"CL_Check_MemoryCH0", kKindMemory, 0, 99},
    {"CL_Check_MemoryCH1", kKindMemory, 100, 199},
    {"CL_Check_MemoryCHS", kKindMemory, MemoryMap::kScanEdgeFirst, MemoryMap::kScanEdgeLast},
    {"CL_Check_MemoryCHC", kKindMemory, MemoryMap::kCallChannel, MemoryMap::kCallChannel},
    {"CL_Check_F1DispCH", kKindPreset, 0, 0},
    {"CL_Check_F2DispCH", kKindPreset, 1, 1},
};

} // namespace

std::span<const SheetCheck> CheckList() {
    return kChecks;
}

int Evaluate(std::string_view category, const cmcEeprom& image, int destination,
             const DestinationFlags& flags) {
    // A linear search by category text; the first matching entry gives the answer.
    for (const CheckRange& range : kRanges) {
        if (range.category != category)
            continue;
        int bits = 0;
        if (ChannelChecks::RangeWarns(image, range.kind, range.first, range.last, destination,
                                      flags))
            bits |= kWarningBit;
        if (ChannelChecks::RangeHasError(image, range.kind, range.first, range.last))
            bits |= kErrorBit;
        return bits;
    }
    FatalError("Cannot use the specified cell.\n'" + std::string(category) + "'");
}

std::vector<Mark> MarkedSheets(std::span<const SheetCheck> checks, const cmcEeprom& image,
                               int destination, const DestinationFlags& flags) {
    std::vector<Mark> marks;
    for (const SheetCheck& check : checks) {
        const int bits = Evaluate(check.category, image, destination, flags);
        // The error bit wins, so a check with both bits gives one error mark and no warning mark.
        if (bits & kErrorBit)
            marks.push_back({std::string(check.reference), true});
        else if (bits & kWarningBit)
            marks.push_back({std::string(check.reference), false});
    }
    return marks;
}

} // namespace DocumentChecks
