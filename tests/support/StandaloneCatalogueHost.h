// A document of its own for the command-line tool and the tests: a working
// image that starts as the default image of a destination, and a record of
// what the catalogue asked of the program around it (the selection list or
// dialog it opened, commands, help), so that the caller can show or check it.
#pragma once

#include "radio/catalogue/CatalogueContext.h"

#include <optional>
#include <string>
#include <vector>

class StandaloneCatalogueHost : public CatalogueHost {
public:
    StandaloneCatalogueHost(int destination, DestinationFlags flags);

    // Replaces the working image (a document read from a file).
    void SetWorkingImage(const cmcEeprom& image) { image_ = image; }
    void SetChannelEditor(ChannelEditor* editor) { editor_ = editor; }
    void SetEvents(cmcEvMan* events) { events_ = events; }

    cmcEeprom& WorkingImage() override { return image_; }
    const cmcEeprom& DefaultImage() override { return defaultImage_; }
    int Destination() override { return destination_; }
    DestinationFlags Flags() override { return flags_; }
    void RequestHandled() override { ++handledRequests; }
    void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                           int itemCategory, int value) override;
    void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) override;
    void RunCommand(int category, cmcCellCapsule& request) override;
    void CommandState(int category, cmcCellCapsule& request) override;
    void OpenHelp(const cmcCellCapsule& request) override;
    SettingsCatalogueHost* SettingsFacts() override { return nullptr; }
    ChannelEditor* ChannelEditing() override { return editor_; }
    cmcEvMan* Events() override { return events_; }

    // What the last request opened, cleared by ForgetOpened.
    struct OpenedList {
        std::string listKey;
        int itemCategory = 0;
        int value = 0;
    };
    std::optional<OpenedList> openedList;
    std::optional<int> openedFlagBits; // the bit count of the flag-bits dialog
    std::uint32_t openedFlagBitsValue = 0;
    void ForgetOpened();

    int handledRequests = 0;
    std::vector<int> commandsRun;
    int helpRequests = 0;

private:
    int destination_;
    DestinationFlags flags_;
    cmcEeprom defaultImage_;
    cmcEeprom image_;
    ChannelEditor* editor_ = nullptr;
    cmcEvMan* events_ = nullptr;
};
