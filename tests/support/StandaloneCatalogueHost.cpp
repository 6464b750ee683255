/*
 * Records the catalogue's requests instead of acting on them. The opened list or flag-bits dialog
 * is kept until ForgetOpened, while commands and help requests pile up. The working image starts
 * as a copy of the default image filled for the destination.
 */
#include "StandaloneCatalogueHost.h"

#include "radio/image/DefaultImages.h"

StandaloneCatalogueHost::StandaloneCatalogueHost(int destination, DestinationFlags flags)
    : destination_(destination), flags_(flags) {
    defaultImage_.Resize(EepromMap::kImageSize);
    FillDefaultImage(defaultImage_, destination);
    image_ = defaultImage_;
}

void StandaloneCatalogueHost::OpenSelectionList(const cmcCellCapsule&, std::string_view listKey,
                                                int itemCategory, int value) {
    // Each request overwrites the one before, so only the last opened list is kept.
    openedList = OpenedList{std::string(listKey), itemCategory, value};
}

void StandaloneCatalogueHost::OpenFlagBitsDialog(const cmcCellCapsule&,
                                                 const FlagBitsRequest& bits) {
    openedFlagBits = bits.BitCount();
    openedFlagBitsValue = bits.value;
}

void StandaloneCatalogueHost::RunCommand(int category, cmcCellCapsule&) {
    commandsRun.push_back(category);
}

void StandaloneCatalogueHost::CommandState(int, cmcCellCapsule& request) {
    // Without a main window every command is available and none is checked.
    if (request.cell)
        request.cell->userFlags &= static_cast<std::uint8_t>(~(kItemChecked | kItemDisabled));
}

void StandaloneCatalogueHost::OpenHelp(const cmcCellCapsule&) {
    ++helpRequests;
}

void StandaloneCatalogueHost::ForgetOpened() {
    // openedFlagBitsValue is not reset here and still holds the last dialog's value.
    openedList.reset();
    openedFlagBits.reset();
}
