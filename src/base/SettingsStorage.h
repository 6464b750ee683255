// The settings storage seam: numbers and texts under subkeys of one root, as
// the program keeps them in the user's settings (registry or file). Subkeys are
// paths relative to the root written with backslashes ("Display\\memory\\colwidth").
#pragma once

#include <cstdint>
#include <string>

// What a read found: the value, nothing, or a value of another type.
enum class SettingState { kPresent, kMissing, kWrongType };

struct NumberSetting {
    SettingState state = SettingState::kMissing;
    std::int32_t value = 0; // meaningful only when present
    bool Present() const { return state == SettingState::kPresent; }
};

struct TextSetting {
    SettingState state = SettingState::kMissing;
    std::string value; // empty unless present
    bool Present() const { return state == SettingState::kPresent; }
};

class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    // A 32-bit number; a stored value that is no integer within 32 bits is of
    // the wrong type.
    virtual NumberSetting ReadNumber(const std::string& subkey, const std::string& name) const = 0;
    // A byte text; a value that is not a text is of the wrong type.
    virtual TextSetting ReadText(const std::string& subkey, const std::string& name) const = 0;
    // Writes create the subkey when missing; failures are not reported.
    virtual void WriteNumber(const std::string& subkey, const std::string& name,
                             std::int32_t value) = 0;
    virtual void WriteText(const std::string& subkey, const std::string& name,
                           const std::string& value) = 0;
    // Removes the subkey with every value and subkey below it; an empty subkey
    // (the root itself) is never removed.
    virtual void DeleteSubkey(const std::string& subkey) = 0;
};
