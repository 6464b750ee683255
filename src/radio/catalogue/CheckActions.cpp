// The sheet checks: each looks over one range of channels and answers the
// warning or error mark that the tree shows for its sheet; they show no text.
#include "radio/catalogue/ChannelChecks.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"

#include <algorithm>
#include <array>

namespace {

// One checked span of channels: the sheet category it marks, the channel kind handed to the
// checks, and inclusive first and last indexes, so a single channel names the same index twice.
struct CheckRange {
    int category;
    int kind;
    int first;
    int last;
};

constexpr std::array kRanges = {
    CheckRange{CL_Check_MemoryCH0, kKindMemory, 0, 99},
    CheckRange{CL_Check_MemoryCH1, kKindMemory, 100, 199},
    CheckRange{CL_Check_MemoryCHS, kKindMemory, MemoryMap::kScanEdgeFirst,
               MemoryMap::kScanEdgeLast},
    CheckRange{CL_Check_MemoryCHC, kKindMemory, MemoryMap::kCallChannel, MemoryMap::kCallChannel},
    CheckRange{CL_Check_F1DispCH, kKindPreset, 0, 0},
    CheckRange{CL_Check_F2DispCH, kKindPreset, 1, 1},
};

int Check(CatalogueContext& cx) {
    // The dereference needs a row whose category equals cx.category; kActions routes here exactly
    // the six categories that kRanges lists.
    const CheckRange& range = *std::find_if(
        kRanges.begin(), kRanges.end(), [&](const auto& r) { return r.category == cx.category; });
    // Warning and error are tested separately, so one sheet can carry both marks. The bits are
    // only ever set here, after the dispatcher has cleared both.
    if (ChannelChecks::RangeWarns(cx.image, range.kind, range.first, range.last, cx.destination,
                                  cx.flags))
        cx.request.flags |= kCapsuleWarning;
    if (ChannelChecks::RangeHasError(cx.image, range.kind, range.first, range.last))
        cx.request.flags |= kCapsuleError;
    return kDispatchNothing;
}

// Every check category shares Check, which tells them apart only through kRanges.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Check_MemoryCH0, &Check},
    CategoryActionEntry{CL_Check_MemoryCH1, &Check},
    CategoryActionEntry{CL_Check_MemoryCHS, &Check},
    CategoryActionEntry{CL_Check_MemoryCHC, &Check},
    CategoryActionEntry{CL_Check_F1DispCH, &Check},
    CategoryActionEntry{CL_Check_F2DispCH, &Check},
};

} // namespace

std::span<const CategoryActionEntry> CheckActions() {
    return kActions;
}
