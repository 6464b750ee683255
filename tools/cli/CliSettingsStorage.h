// The user's stored settings as the radio commands use them: every value
// can be read, but only the port map and, when allowed, the transmission
// type that answered are written back; everything else stays as the
// window left it.
#pragma once

#include "app/SettingsStorage.h"

#include <memory>

class CliSettingsStorage final : public SettingsStorage {
public:
    explicit CliSettingsStorage(std::unique_ptr<SettingsStorage> store);

    // Lets the transmission type through (a query found another one).
    void AllowTransType() { allowTransType_ = true; }

    NumberSetting ReadNumber(const std::string& subkey, const std::string& name) const override;
    TextSetting ReadText(const std::string& subkey, const std::string& name) const override;
    void WriteNumber(const std::string& subkey, const std::string& name,
                     std::int32_t value) override;
    void WriteText(const std::string& subkey, const std::string& name,
                   const std::string& value) override;
    void DeleteSubkey(const std::string& subkey) override;

private:
    std::unique_ptr<SettingsStorage> store_;
    bool allowTransType_ = false;
};
