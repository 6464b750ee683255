// The catalogue's parts put together: the channel fields and row labels
// declared here and the settings half (SettingsActions.h), registered once by
// RegisterCatalogueActions.
#pragma once

#include "radio/catalogue/CategoryAction.h"

#include <span>

// Channel fields of memory rows and display presets.
std::span<const CategoryActionEntry> ChannelFieldActions();
// Row labels and selection-list items.
std::span<const CategoryActionEntry> RowLabelActions();

// Registers every part's tables; later calls do nothing.
void RegisterCatalogueActions();
