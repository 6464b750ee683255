// What the radio told about itself (serial number, comment, destination and
// option bits), and the destination and option flags the program works with.
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/image/Destinations.h"
#include "radio/image/ModelInfoBlock.h"
#include "sheet/NameTables.h"

#include <array>
#include <string>

namespace {

// The last model information; incomplete before any arrived.
ModelInfoBlock Block(CatalogueContext& cx) {
    // With no settings host, a default-built block is used. Each reader below writes text only
    // when Complete() holds, so otherwise the cell keeps the empty text the dispatcher left.
    SettingsCatalogueHost* extras = cx.host.SettingsFacts();
    return extras ? ModelInfoBlock(extras->ModelInformation()) : ModelInfoBlock();
}

int SerialNumber(CatalogueContext& cx) {
    if (const ModelInfoBlock block = Block(cx); block.Complete())
        cx.request.outputText = block.SerialText();
    return kDispatchNothing;
}

int Comment(CatalogueContext& cx) {
    if (const ModelInfoBlock block = Block(cx); block.Complete())
        cx.request.outputText = block.CommentText();
    return kDispatchNothing;
}

int RadioDestination(CatalogueContext& cx) {
    if (const ModelInfoBlock block = Block(cx); block.Complete())
        cx.request.outputText = block.DestinationText();
    return kDispatchNothing;
}

// The bit of the option byte each clone-information flag shows.
std::uint8_t OptionBit(int category) {
    // Only the four CL_CloneInfo option categories reach here through kActions, and the default
    // arm serves RxExpand.
    switch (category) {
    case CL_CloneInfo_Marine:
        return ModelInfo::kMarineBit;
    case CL_CloneInfo_FmNarrow:
        return ModelInfo::kNarrowFmBit;
    case CL_CloneInfo_HighPower:
        return ModelInfo::kHighPowerBit;
    default: // CL_CloneInfo_RxExpand
        return ModelInfo::kRxExpandBit;
    }
}

int RadioOption(CatalogueContext& cx) {
    if (const ModelInfoBlock block = Block(cx); block.Complete())
        cx.request.outputText = ModelInfoBlock::FlagText(block.Options() & OptionBit(cx.category));
    return kDispatchNothing;
}

// The program's own destination and flags, read only.
int CurrentDestination(CatalogueContext& cx) {
    // The cell is marked read-only before its text is filled, so these values of the program are
    // shown and never edited here.
    FieldHelpers::ReadOnly(cx);
    cx.request.outputText = Destinations::Name(cx.destination);
    return kDispatchNothing;
}

int CurrentFlag(CatalogueContext& cx) {
    FieldHelpers::ReadOnly(cx);
    std::uint8_t flag = 0;
    // The default arm serves HighPower, the only other CL_Debug_Info flag category routed to this
    // handler.
    switch (cx.category) {
    case CL_Debug_Info_Marine:
        flag = cx.flags.marine;
        break;
    case CL_Debug_Info_FmNarrow:
        flag = cx.flags.narrow;
        break;
    case CL_Debug_Info_Expand:
        flag = cx.flags.expand;
        break;
    default: // CL_Debug_Info_HighPower
        flag = cx.flags.highPower;
        break;
    }
    // Any nonzero flag byte counts as set, not only 1.
    cx.request.outputText = ModelInfoBlock::FlagText(flag != 0);
    return kDispatchNothing;
}

// Several categories share one handler, which tells them apart by cx.category. CurrentDestination
// and CurrentFlag show the program's own state, and the rest show the radio's block.
constexpr std::array kActions = {
    CategoryActionEntry{CL_CloneInfo_Esn, &SerialNumber},
    CategoryActionEntry{CL_CloneInfo_Comment, &Comment},
    CategoryActionEntry{CL_CloneInfo_Destination, &RadioDestination},
    CategoryActionEntry{CL_CloneInfo_Marine, &RadioOption},
    CategoryActionEntry{CL_CloneInfo_FmNarrow, &RadioOption},
    CategoryActionEntry{CL_CloneInfo_RxExpand, &RadioOption},
    CategoryActionEntry{CL_CloneInfo_HighPower, &RadioOption},
    CategoryActionEntry{CL_Debug_Info_Destination, &CurrentDestination},
    CategoryActionEntry{CL_Debug_Info_Marine, &CurrentFlag},
    CategoryActionEntry{CL_Debug_Info_FmNarrow, &CurrentFlag},
    CategoryActionEntry{CL_Debug_Info_Expand, &CurrentFlag},
    CategoryActionEntry{CL_Debug_Info_HighPower, &CurrentFlag},
};

} // namespace

std::span<const CategoryActionEntry> CloneInfoActions() {
    return kActions;
}
