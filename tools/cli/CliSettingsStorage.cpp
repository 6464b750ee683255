/*
 * Wraps another SettingsStorage: every read is passed through, but writes are filtered.
 */
#include "CliSettingsStorage.h"

#include "clone/PortMap.h"

CliSettingsStorage::CliSettingsStorage(std::unique_ptr<SettingsStorage> store)
    : store_(std::move(store)) {}

NumberSetting CliSettingsStorage::ReadNumber(const std::string& subkey,
                                             const std::string& name) const {
    return store_->ReadNumber(subkey, name);
}

TextSetting CliSettingsStorage::ReadText(const std::string& subkey, const std::string& name) const {
    return store_->ReadText(subkey, name);
}

void CliSettingsStorage::WriteNumber(const std::string& subkey, const std::string& name,
                                     std::int32_t value) {
    // Only the number "TransType" under "Global" is written, and only after AllowTransType; every
    // other number write is dropped.
    if (allowTransType_ && subkey == "Global" && name == "TransType")
        store_->WriteNumber(subkey, name, value);
}

void CliSettingsStorage::WriteText(const std::string& subkey, const std::string& name,
                                   const std::string& value) {
    // Only text writes under the port map's subkey are stored; all other text writes are dropped.
    if (subkey == PortMap::kSubkey)
        store_->WriteText(subkey, name, value);
}

// Subkey deletions are always ignored, so none reaches the stored settings.
void CliSettingsStorage::DeleteSubkey(const std::string&) {}
