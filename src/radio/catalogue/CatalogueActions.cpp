/*
 * Registers the channel-field, row-label and settings tables once; the static's one-time
 * initializer makes later calls do nothing.
 */
#include "radio/catalogue/CatalogueActions.h"

#include "radio/catalogue/SettingsActions.h"

void RegisterCatalogueActions() {
    static const bool registered = [] {
        RegisterCategoryActions(ChannelFieldActions());
        RegisterCategoryActions(RowLabelActions());
        RegisterSettingsActions();
        return true;
    }();
    (void)registered;
}
