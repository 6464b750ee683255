// Row labels of the channel lists (channel numbers, bank letters, scan edges,
// DTMF memories, the quarter pillar) and the items of selection lists.
#include "radio/catalogue/CatalogueActions.h"
#include "radio/catalogue/CatalogueColours.h"
#include "radio/catalogue/CatalogueContext.h"
#include "radio/catalogue/ChannelChoices.h"
#include "radio/catalogue/ChannelListText.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"

#include <array>

namespace {

int NumberFrom0(CatalogueContext& cx) {
    cx.request.outputText = ChannelListText::NumberFrom0(cx.index);
    return kDispatchNothing;
}

int NumberFrom1(CatalogueContext& cx) {
    cx.request.outputText = ChannelListText::NumberFrom1(cx.index);
    return kDispatchNothing;
}

int BankLetter(CatalogueContext& cx) {
    cx.request.outputText = ChannelListText::BankLetter(cx.index);
    return kDispatchNothing;
}

// Scan edge rows carry their channel indexes 200-205 or their places 0-5.
int ScanEdge(CatalogueContext& cx) {
    const int edge =
        cx.index >= MemoryMap::kScanEdgeFirst ? cx.index - MemoryMap::kScanEdgeFirst : cx.index;
    cx.request.outputText = ChannelListText::ScanEdge(edge);
    return kDispatchNothing;
}

int DtmfMemory(CatalogueContext& cx) {
    cx.request.outputText = ChannelListText::DtmfMemory(cx.index);
    return kDispatchNothing;
}

// No text: the bottom three tenths of the cell are painted grey.
int QuarterPillar(CatalogueContext& cx) {
    if (cx.request.canvas) {
        CellRect bar = cx.request.rect;
        bar.top = bar.bottom + 1 - (bar.Height() * 3 + 5) / 10;
        if (bar.top <= bar.bottom)
            cx.request.canvas->FillRect(bar, kPillarColour);
    }
    return kDispatchNothing;
}

// An item of a selection list shows its own text. The FM-N item of a mode
// list opened from a channel cell is marked where narrow FM is not allowed.
int ListItem(CatalogueContext& cx) {
    cx.request.outputText = cx.cell.text.value_or(std::string());
    if (cx.category != FlexMarking_Mode || cx.index != ChannelChoices::kModeFmNarrow ||
        cx.NarrowFmAllowed())
        return kDispatchNothing;
    const cmcCellObj* opener = cx.request.parent ? cx.request.parent->cell : nullptr;
    if (opener && (opener->cellType == CT_Conv || opener->cellType == CT_Func)) {
        cx.request.flags |= kCapsuleWarning;
        cx.request.markPosition = kMarkAfterText;
    }
    return kDispatchNothing;
}

constexpr std::array kActions = {
    CategoryActionEntry{CL_Misc_ChNo_0Base, &NumberFrom0},
    CategoryActionEntry{CL_Misc_ChNo_1Base, &NumberFrom1},
    CategoryActionEntry{CL_Misc_BankNm, &BankLetter},
    CategoryActionEntry{CL_Misc_ChNo_Edge, &ScanEdge},
    CategoryActionEntry{CL_Misc_QuarterPillar, &QuarterPillar},
    CategoryActionEntry{CL_Misc_QuarterPillarSpecial, &QuarterPillar},
    CategoryActionEntry{CL_DTMF_ChNo, &DtmfMemory},
    CategoryActionEntry{Flex0, &ListItem},
    CategoryActionEntry{FlexMarking_Mode, &ListItem},
};

} // namespace

std::span<const CategoryActionEntry> RowLabelActions() {
    return kActions;
}
