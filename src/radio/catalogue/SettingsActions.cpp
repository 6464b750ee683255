/*
 * Adds the seven settings tables to the catalogue through RegisterCategoryActions inside a static
 * local's initializer, so registration runs on the first call only.
 */
#include "radio/catalogue/SettingsActions.h"

void RegisterSettingsActions() {
    static const bool registered = [] {
        RegisterCategoryActions(CommonSettingActions());
        RegisterCategoryActions(StoredItemActions());
        RegisterCategoryActions(DisplayActions());
        RegisterCategoryActions(CloneInfoActions());
        RegisterCategoryActions(CheckActions());
        RegisterCategoryActions(CommandActions());
        RegisterCategoryActions(EepromDebugActions());
        return true;
    }();
    (void)registered;
}
