/*
 * Loads, defaults and saves the program's settings through a SettingsStorage, behind a
 * single-instance lock. The constructor takes the lock, and only the first instance loads:
 * LoadSettings reads every value with ReadStored and falls back to SetDefaults when a number is
 * missing or the format marker differs, then lets a "/setup" argument force the setup state. The
 * destructor writes everything back and drops the store before releasing the lock. The Read/Write
 * helpers for the sheets touch the store only in the first instance.
 */
#include "base/indEnviron.h"

#include "base/QtSettingsStorage.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string kGlobal = "Global";
const std::string kRecentList = "Recent File List";
const std::string kViewOption = "View Option";
const std::string kWindowPosition = "Window Position";
const std::string kSetup = "Setup";
// The recent list is stored as exactly this many named slots, Recent0 to Recent9, both when read
// and when written.
constexpr int kRecentSlots = 10;

std::string RecentName(int index) {
    return "Recent" + std::to_string(index);
}

// Lowers ASCII letters only and leaves bytes from 0x80 up as they are, so double-byte text is not
// altered; "/SETUP" matches, "-setup" does not.
bool IsSetupArgument(const std::string& argument) {
    std::string lower = argument;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c < 0x80 ? std::tolower(c) : c);
    });
    return lower == "/setup";
}

} // namespace

EnvironPlatform MakeSystemEnvironPlatform(const std::string& registryRoot,
                                          std::function<ScreenSize()> screenSize) {
    EnvironPlatform platform;
    std::unique_ptr<QtSettingsStorage> storage = QtSettingsStorage::ForRegistryRoot(registryRoot);
    // Refused is read before the storage is moved into the platform, because the local pointer is
    // empty after the move.
    platform.storeRefused = storage->Refused();
    platform.storage = std::move(storage);
    platform.lockFolder = SingleInstanceLock::DefaultFolder();
    platform.screenSize = std::move(screenSize);
    return platform;
}

indEnviron::indEnviron(const std::string& mutexName, const std::string& registryRoot,
                       const std::vector<std::string>& arguments, EnvironPlatform platform)
    : mutexName_(mutexName), registryRoot_(registryRoot),
      settingsFileRefused_(platform.storeRefused), arguments_(arguments),
      storage_(std::move(platform.storage)), screenSize_(std::move(platform.screenSize)) {
    // The lock is created in the body, after mutexName_ has been initialised, because the lock is
    // named by it.
    lock_ = std::make_unique<SingleInstanceLock>(platform.lockFolder, mutexName_);
    firstInstance_ = lock_->FirstInstance();
    if (firstInstance_) {
        LoadSettings();
    }
}

indEnviron::~indEnviron() {
    // Only the first instance saves; after LoadSettings the marker is always kFormatMarker, since
    // both a failed read and a foreign marker end in SetDefaults.
    if (firstInstance_ && formatMarker_ == kFormatMarker) {
        SaveSettings();
    }
    // The store is flushed before the lock lets another instance read it.
    storage_.reset();
    lock_.reset();
}

void indEnviron::LoadSettings() {
    // A complete read keeps the stored values, recomputes the setup state from the decoded
    // destination code and clears adjustMenu_; a foreign marker still replaces them with the
    // defaults.
    if (ReadStored()) {
        RecomputeSetupState();
        adjustMenu_ = 0;
        if (formatMarker_ != kFormatMarker) {
            SetDefaults();
        }
    } else {
        SetDefaults();
    }
    // "/setup" forces the setup dialog whatever the stored settings were,
    // defaulted ones included.
    ApplySetupArgument();
}

bool indEnviron::ReadStored() {
    const auto number = [this](const std::string& subkey, const std::string& name,
                               std::int32_t& out) {
        const NumberSetting read = storage_->ReadNumber(subkey, name);
        if (read.Present()) {
            out = read.value;
        }
        return read.Present();
    };
    std::int32_t value = 0;

    // Each number read returns false at the first missing value and leaves the fields read so far
    // in place; LoadSettings then calls SetDefaults.
    if (!number(kGlobal, "BBT", formatMarker_)) {
        return false;
    }
    if (!number(kGlobal, "ComPort", value)) {
        return false;
    }
    // Stored values are clamped into range; for example, a stored ComPort of 300 loads as 256 and
    // 0 loads as 1.
    comPort_ = std::clamp(value, 1, 256);
    if (!number(kGlobal, "ComSpeedHigh", value)) {
        return false;
    }
    comSpeedHigh_ = std::clamp(value, 0, 1);
    if (!number(kGlobal, "TransType", value)) {
        return false;
    }
    transType_ = std::clamp(value, 0, 4);
    // A missing text does not end the read, unlike a missing number.
    currentDirectory_ = storage_->ReadText(kGlobal, "Current Directory").value;

    recent_.Clear();
    // Slots are appended in order with AddBack, so Recent0 stays first; a path repeated in a later
    // slot (ignoring case) keeps only its later position.
    for (int i = 0; i < kRecentSlots; ++i) {
        recent_.AddBack(storage_->ReadText(kRecentList, RecentName(i)).value);
    }

    if (!number(kViewOption, "FontSize Percentage", value)) {
        return false;
    }
    fontSizePercentage_ = std::clamp(value, 25, 1000);
    if (!number(kViewOption, "Toolbar Visible", value)) {
        return false;
    }
    // Any nonzero value counts as visible and is stored in memory as 1.
    toolbarVisible_ = value != 0 ? 1 : 0;
    if (!number(kViewOption, "FontSize Printer", value)) {
        return false;
    }
    fontSizePrinter_ = std::clamp(value, 8, 12);

    // The window bounds are taken as stored, without clamping; the || chain stops at the first
    // missing one.
    if (!number(kWindowPosition, "Left", left_) || !number(kWindowPosition, "Top", top_) ||
        !number(kWindowPosition, "Width", width_) || !number(kWindowPosition, "Height", height_) ||
        !number(kWindowPosition, "SplitterV", splitterV_)) {
        return false;
    }

    if (!number(kSetup, "ModelType", modelType_)) {
        return false;
    }
    if (!number(kSetup, "Etc Data", value)) {
        return false;
    }
    // One 32-bit value holds both the flags and the destination code; an absent code becomes
    // kNoDestination, which RecomputeSetupState treats as no destination.
    const DecodedEtcData etc = DecodeEtcData(static_cast<std::uint32_t>(value));
    flags_ = etc.flags;
    destinationCode_ = etc.destinationCode.value_or(kNoDestination);
    return true;
}

void indEnviron::ApplySetupArgument() {
    // Every argument is checked, the program path included.
    if (std::any_of(arguments_.begin(), arguments_.end(), IsSetupArgument)) {
        setupState_ = kSetupForced;
    }
}

void indEnviron::SetDefaults() {
    comPort_ = 0;
    comSpeedHigh_ = 1;
    transType_ = 0;
    formatMarker_ = kFormatMarker;
    currentDirectory_.clear();
    recent_.Clear();
    fontSizePercentage_ = 100;
    language_ = defaultLanguage_;
    toolbarVisible_ = 1;
    fontSizePrinter_ = 10;

    // At most 800 x 600 and at most nine tenths of the screen, centred
    // across and three tenths of the free height down (exact integer forms).
    const ScreenSize screen = screenSize_();
    // Multiplying before dividing keeps the integer forms exact. On a 1024 x 768 screen: width
    // min(800, 921) = 800, height min(600, 691) = 600, left (1024 - 800) / 2 = 112, top (768 -
    // 600) * 3 / 10 = 50.
    width_ = std::min(800, screen.width * 9 / 10);
    height_ = std::min(600, screen.height * 9 / 10);
    left_ = (screen.width - width_) / 2;
    top_ = (screen.height - height_) * 3 / 10;

    splitterV_ = 200;
    modelType_ = 0;
    setupState_ = kSetupNeeded;
}

void indEnviron::SaveSettings() {
    // The constant is written rather than formatMarker_, so saved settings always load as current.
    storage_->WriteNumber(kGlobal, "BBT", kFormatMarker);
    storage_->WriteNumber(kGlobal, "ComPort", comPort_);
    storage_->WriteNumber(kGlobal, "ComSpeedHigh", comSpeedHigh_);
    storage_->WriteNumber(kGlobal, "TransType", transType_);
    storage_->WriteText(kGlobal, "Current Directory", currentDirectory_);

    for (int i = 0; i < kRecentSlots; ++i) {
        // An empty directory makes Entry return full paths, and slots beyond Count() get empty
        // texts, so entries left from a longer list are overwritten.
        storage_->WriteText(kRecentList, RecentName(i), recent_.Entry(i, std::string()));
    }

    storage_->WriteNumber(kViewOption, "FontSize Percentage", fontSizePercentage_);
    storage_->WriteNumber(kViewOption, "Toolbar Visible", toolbarVisible_);
    storage_->WriteNumber(kViewOption, "FontSize Printer", fontSizePrinter_);

    storage_->WriteNumber(kWindowPosition, "Left", left_);
    storage_->WriteNumber(kWindowPosition, "Top", top_);
    storage_->WriteNumber(kWindowPosition, "Width", width_);
    storage_->WriteNumber(kWindowPosition, "Height", height_);
    storage_->WriteNumber(kWindowPosition, "SplitterV", splitterV_);

    storage_->WriteNumber(kSetup, "ModelType", modelType_);
    // The 32-bit encoding is stored as a signed number and turned back to unsigned when it is
    // read.
    storage_->WriteNumber(kSetup, "Etc Data",
                          static_cast<std::int32_t>(EncodeEtcData(destinationCode_, flags_)));
}

void indEnviron::RecomputeSetupState() {
    // A setup forced by "/setup" is kept through recomputation.
    if (setupState_ == kSetupForced) {
        return;
    }
    setupState_ =
        (destinationCode_ >= 0 && destinationCode_ < kNoDestination) ? kSetupDone : kSetupNeeded;
}

int indEnviron::ReadSettingNumber(const std::string& subkey, const std::string& name) const {
    // A second instance never reads the store and gets -1, the same as for a missing value.
    if (!firstInstance_) {
        return -1;
    }
    const NumberSetting read = storage_->ReadNumber(subkey, name);
    return read.Present() ? read.value : -1;
}

void indEnviron::WriteSettingNumber(const std::string& subkey, const std::string& name, int value) {
    if (firstInstance_) {
        storage_->WriteNumber(subkey, name, value);
    }
}

void indEnviron::DeleteSettingSubkey(const std::string& subkey) {
    if (firstInstance_) {
        storage_->DeleteSubkey(subkey);
    }
}

std::string indEnviron::ReadSettingText(const std::string& subkey, const std::string& name) const {
    if (!firstInstance_) {
        return {};
    }
    return storage_->ReadText(subkey, name).value;
}

void indEnviron::WriteSettingText(const std::string& subkey, const std::string& name,
                                  const std::string& value) {
    if (firstInstance_) {
        storage_->WriteText(subkey, name, value);
    }
}

std::string indEnviron::ColumnWidthSubkey(const std::string& name) {
    // Backslashes separate the subkey levels; the name "Main" gives "Display\Main\colwidth".
    return "Display\\" + name + "\\colwidth";
}
