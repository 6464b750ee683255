// The settings the commands of rw6810pn-cli run with. The radio commands use
// the user's stored settings: every value can be read, but only the port map
// and, when allowed, the transmission type that answered are written back;
// everything else stays as the window left it. The other commands use
// settings that start at their defaults and are never stored.
#pragma once

#include "base/SettingsStorage.h"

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

// Settings that start at their defaults and are never stored: the document
// commands leave the user's settings (and column widths) alone.
class NoSettingsStorage final : public SettingsStorage {
public:
    NumberSetting ReadNumber(const std::string&, const std::string&) const override { return {}; }
    TextSetting ReadText(const std::string&, const std::string&) const override { return {}; }
    void WriteNumber(const std::string&, const std::string&, std::int32_t) override {}
    void WriteText(const std::string&, const std::string&, const std::string&) override {}
    void DeleteSubkey(const std::string&) override {}
};
