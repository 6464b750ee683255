// What the radio told about itself (serial number, comment, destination and
// option bits), and the destination and option flags the program works with.
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/catalogue/SettingsFormats.h"
#include "radio/image/Destinations.h"
#include "sheet/NameTables.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kSet = "Expand";
constexpr std::string_view kClear = "Inhibit";

// The block of the last model information; empty before any arrived.
std::vector<std::uint8_t> Block(CatalogueContext& cx) {
    SettingsCatalogueHost* extras = cx.host.SettingsFacts();
    std::vector<std::uint8_t> block =
        extras ? extras->ModelInformation() : std::vector<std::uint8_t>();
    if (block.size() < ModelInformation::kSize)
        block.clear();
    return block;
}

std::string Characters(const std::vector<std::uint8_t>& block, std::size_t first,
                       std::size_t count) {
    return std::string(block.begin() + static_cast<std::ptrdiff_t>(first),
                       block.begin() + static_cast<std::ptrdiff_t>(first + count));
}

int SerialNumber(CatalogueContext& cx) {
    const std::vector<std::uint8_t> block = Block(cx);
    if (!block.empty())
        cx.request.outputText =
            SettingsFormats::SerialNumberText(Characters(block, ModelInformation::kSerial, 14));
    return kDispatchNothing;
}

int Comment(CatalogueContext& cx) {
    const std::vector<std::uint8_t> block = Block(cx);
    if (!block.empty())
        cx.request.outputText = Characters(block, ModelInformation::kComment, 16);
    return kDispatchNothing;
}

int RadioDestination(CatalogueContext& cx) {
    const std::vector<std::uint8_t> block = Block(cx);
    if (!block.empty())
        cx.request.outputText = Destinations::Name(block[ModelInformation::kRegion] & 0x0F);
    return kDispatchNothing;
}

// The bit of the option byte each clone-information flag shows.
int OptionBit(int category) {
    switch (category) {
    case CL_CloneInfo_Marine:
        return 3;
    case CL_CloneInfo_FmNarrow:
        return 2;
    case CL_CloneInfo_HighPower:
        return 1;
    default: // CL_CloneInfo_RxExpand
        return 0;
    }
}

int RadioOption(CatalogueContext& cx) {
    const std::vector<std::uint8_t> block = Block(cx);
    if (!block.empty())
        cx.request.outputText =
            (block[ModelInformation::kOptions] >> OptionBit(cx.category)) & 1 ? kSet : kClear;
    return kDispatchNothing;
}

// The program's own destination and flags, read only.
int CurrentDestination(CatalogueContext& cx) {
    FieldHelpers::ReadOnly(cx);
    cx.request.outputText = Destinations::Name(cx.destination);
    return kDispatchNothing;
}

int CurrentFlag(CatalogueContext& cx) {
    FieldHelpers::ReadOnly(cx);
    std::uint8_t flag = 0;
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
    cx.request.outputText = flag ? kSet : kClear;
    return kDispatchNothing;
}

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
