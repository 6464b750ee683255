/*
 * Reads settings from the main copy and writes them either at settingsBase alone or into every
 * copy, flagging kChangedAllCopies only when a byte actually changes.
 */
#include "radio/CatalogueContext.h"

#include "radio/CommonSettingsLayout.h"

std::uint8_t CatalogueContext::MainSetting(int offset) const {
    return image.GetByte(CommonSettingsLayout::kMainCopy + offset);
}

void CatalogueContext::SetSetting(int offset, std::uint8_t value) {
    image.SetByte(settingsBase + offset, value);
}

void CatalogueContext::SetSettingAllCopies(int offset, std::uint8_t value) {
    for (const std::int32_t copy : CommonSettingsLayout::kCopies) {
        if (image.GetByte(copy + offset) != value) {
            image.SetByte(copy + offset, value);
            changed |= kChangedAllCopies;
        }
    }
}
