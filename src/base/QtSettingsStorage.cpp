#include "base/QtSettingsStorage.h"

#include "base/NativePath.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <sys/stat.h>

#include <limits>

namespace {

// The QSettings group of a subkey: backslashes become slashes, and a trailing
// separator is dropped.
QString GroupPath(const std::string& subkey) {
    QString path = QString::fromLocal8Bit(subkey);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QString KeyPath(const std::string& subkey, const std::string& name) {
    const QString path = GroupPath(subkey);
    if (path.isEmpty()) {
        return QString::fromLocal8Bit(name);
    }
    return path + QLatin1Char('/') + QString::fromLocal8Bit(name);
}

// A number as the registry keeps it: 32 bits, read back from either a signed
// or an unsigned decimal form.
NumberSetting FromWide(bool ok, qlonglong wide) {
    constexpr qlonglong kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr qlonglong kHighest = std::numeric_limits<std::uint32_t>::max();
    if (!ok || wide < kLowest || wide > kHighest) {
        return {SettingState::kWrongType, 0};
    }
    return {SettingState::kPresent,
            static_cast<std::int32_t>(static_cast<std::uint32_t>(wide & 0xFFFFFFFF))};
}

// Whether something other than a regular file is at the path, after links
// are followed. A missing file (or a link to nothing) is a new file.
bool IsSpecialFile(const QString& path) {
    struct stat status {};
    return stat(NativePath(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The organisation and application names of a registry root such as
// "Software\\Orvo\\RW-6810P-N".
struct RootNames {
    QString organisation;
    QString application;
};

RootNames NamesOf(const std::string& registryRoot) {
    QStringList parts =
        QString::fromLocal8Bit(registryRoot).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    RootNames names;
    names.organisation = parts.isEmpty() ? QString() : parts.takeFirst();
    names.application = parts.join(QLatin1Char('/'));
    return names;
}

} // namespace

QString QtSettingsStorage::UserSettingsFile(const std::string& registryRoot) {
    const RootNames names = NamesOf(registryRoot);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + names.organisation + QLatin1Char('/') + names.application +
           QStringLiteral(".conf");
}

std::unique_ptr<QtSettingsStorage>
QtSettingsStorage::ForRegistryRoot(const std::string& registryRoot) {
    // The file QSettings keeps the user's settings in is looked at before
    // QSettings opens (and reads) it.
    if (IsSpecialFile(UserSettingsFile(registryRoot)))
        return Refusing();
    const RootNames names = NamesOf(registryRoot);
    return std::unique_ptr<QtSettingsStorage>(new QtSettingsStorage(std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, names.organisation, names.application)));
}

std::unique_ptr<QtSettingsStorage> QtSettingsStorage::ForFile(const QString& path) {
    if (IsSpecialFile(path))
        return Refusing();
    return std::unique_ptr<QtSettingsStorage>(
        new QtSettingsStorage(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

std::unique_ptr<QtSettingsStorage> QtSettingsStorage::Refusing() {
    auto scratch = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QtSettingsStorage> storage(new QtSettingsStorage(std::make_unique<QSettings>(
        scratch->filePath(QStringLiteral("settings.conf")), QSettings::IniFormat)));
    storage->scratch_ = std::move(scratch);
    storage->refused_ = true;
    return storage;
}

QtSettingsStorage::QtSettingsStorage(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

QtSettingsStorage::~QtSettingsStorage() = default;

NumberSetting QtSettingsStorage::ReadNumber(const std::string& subkey,
                                            const std::string& name) const {
    const QVariant value = settings_->value(KeyPath(subkey, name));
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {SettingState::kMissing, 0};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return FromWide(true, value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong wide = value.toULongLong();
        return FromWide(wide <= std::numeric_limits<std::uint32_t>::max(),
                        static_cast<qlonglong>(wide & 0xFFFFFFFF));
    }
    case QMetaType::QString: {
        const qlonglong wide = value.toString().trimmed().toLongLong(&ok, 10);
        return FromWide(ok, wide);
    }
    default:
        return {SettingState::kWrongType, 0};
    }
}

TextSetting QtSettingsStorage::ReadText(const std::string& subkey, const std::string& name) const {
    const QVariant value = settings_->value(KeyPath(subkey, name));
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {SettingState::kMissing, {}};
    case QMetaType::QString:
        return {SettingState::kPresent, value.toString().toLocal8Bit().toStdString()};
    case QMetaType::QByteArray:
        return {SettingState::kPresent, value.toByteArray().toStdString()};
    default:
        return {SettingState::kWrongType, {}};
    }
}

void QtSettingsStorage::WriteNumber(const std::string& subkey, const std::string& name,
                                    std::int32_t value) {
    settings_->setValue(KeyPath(subkey, name), static_cast<int>(value));
}

void QtSettingsStorage::WriteText(const std::string& subkey, const std::string& name,
                                  const std::string& value) {
    // Bytes that do not survive the trip through the system's 8-bit encoding
    // (a file name that is not valid in it) are kept as raw bytes instead.
    const QByteArray bytes = QByteArray::fromStdString(value);
    const QString text = QString::fromLocal8Bit(bytes);
    if (text.toLocal8Bit() == bytes) {
        settings_->setValue(KeyPath(subkey, name), text);
    } else {
        settings_->setValue(KeyPath(subkey, name), bytes);
    }
}

void QtSettingsStorage::DeleteSubkey(const std::string& subkey) {
    const QString path = GroupPath(subkey);
    if (!path.isEmpty()) {
        settings_->remove(path);
    }
}
