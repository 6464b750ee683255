// Settings storage on QSettings: the registry under HKEY_CURRENT_USER on
// Windows, an INI file in the user's configuration folder elsewhere. A
// settings file that exists but is not a regular file (a FIFO, a device, a
// folder, or a link to one) is refused: it is neither read nor written, and
// the settings of the run start at their defaults and are not kept.
#pragma once

#include "base/SettingsStorage.h"

#include <QString>

#include <memory>

class QSettings;
class QTemporaryDir;

class QtSettingsStorage : public SettingsStorage {
public:
    // The user's own settings for a registry root such as
    // "Software\\Orvo\\RW-6810P-N" (organisation "Orvo", application
    // "RW-6810P-N"; on Linux ~/.config/Orvo/RW-6810P-N.conf).
    static std::unique_ptr<QtSettingsStorage> ForRegistryRoot(const std::string& registryRoot);
    // The file ForRegistryRoot reads on a system that keeps settings in files
    // (~/.config/Orvo/RW-6810P-N.conf), whether or not it exists.
    static QString UserSettingsFile(const std::string& registryRoot);
    // An INI file at the given path, in the same layout as the user's file.
    static std::unique_ptr<QtSettingsStorage> ForFile(const QString& path);

    ~QtSettingsStorage() override;

    // Whether the settings file was refused.
    bool Refused() const { return refused_; }

    QtSettingsStorage(const QtSettingsStorage&) = delete;
    QtSettingsStorage& operator=(const QtSettingsStorage&) = delete;

    NumberSetting ReadNumber(const std::string& subkey, const std::string& name) const override;
    TextSetting ReadText(const std::string& subkey, const std::string& name) const override;
    void WriteNumber(const std::string& subkey, const std::string& name,
                     std::int32_t value) override;
    void WriteText(const std::string& subkey, const std::string& name,
                   const std::string& value) override;
    void DeleteSubkey(const std::string& subkey) override;

private:
    explicit QtSettingsStorage(std::unique_ptr<QSettings> settings);
    // Settings held in a scratch file that is thrown away with the storage.
    static std::unique_ptr<QtSettingsStorage> Refusing();

    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<QSettings> settings_;
    bool refused_ = false;
};
