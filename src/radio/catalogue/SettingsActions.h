// The settings half of the field catalogue: common settings, stored items
// (bank names, DTMF memories, clone comment), display states, clone
// information and destination, sheet checks and the command categories.
// Each part keeps a table of category actions; RegisterSettingsActions adds
// them all to the catalogue once.
#pragma once

#include "radio/catalogue/CatalogueContext.h"
#include "radio/catalogue/CategoryAction.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the settings categories ask of the program beyond CatalogueHost: the
// radio's last model information and the facts behind the command entries.
// A CatalogueHost whose SettingsFacts gives this interface gets command
// states answered by the catalogue; one without answers them itself through
// CatalogueHost::CommandState and shows empty clone information.
class SettingsCatalogueHost {
public:
    virtual ~SettingsCatalogueHost() = default;

    // The 42-byte information block (radio/image/ModelInfoBlock.h) of the
    // radio's last valid model information reply; empty before any.
    virtual std::vector<std::uint8_t> ModelInformation() = 0;

    // The main controller is ready for document commands (its window shown).
    virtual bool Ready() = 0;
    virtual bool CanImport() = 0;
    virtual bool CanExport() = 0;
    // A sheet is shown and it may be printed.
    virtual bool CanPrintCurrent() = 0;
    // The optional adjustment component exists.
    virtual bool HasAdjustment() = 0;
    // The display text of recent-file entry n; empty when there is none.
    virtual std::string RecentEntry(int n) = 0;
    virtual int FontSizePercentage() = 0;
    virtual bool ToolbarVisible() = 0;
    virtual int ComSpeedHigh() = 0;
    // The copy of the image taken for the service views' comparison.
    virtual const cmcEeprom& SnapshotImage() = 0;
};

std::span<const CategoryActionEntry> CommonSettingActions();
std::span<const CategoryActionEntry> StoredItemActions();
std::span<const CategoryActionEntry> DisplayActions();
std::span<const CategoryActionEntry> CloneInfoActions();
std::span<const CategoryActionEntry> CheckActions();
std::span<const CategoryActionEntry> CommandActions();
std::span<const CategoryActionEntry> EepromDebugActions();

// Registers every table above; later calls do nothing.
void RegisterSettingsActions();
