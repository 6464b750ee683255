/*
 * Builds the process-wide settings for the radio commands: the user's stored settings behind a
 * filter, a temporary lock folder and a fixed screen size.
 */
#include "CliEnviron.h"

#include "CliApplication.h"
#include "CliSettingsStorage.h"

#include "app/AppObjects.h"
#include "base/QtSettingsStorage.h"
#include "base/indEnviron.h"

namespace cli {

CliEnviron::CliEnviron() : application_(ApplicationIfNone()) {
    auto storage = std::make_unique<CliSettingsStorage>(
        QtSettingsStorage::ForRegistryRoot(kEnvironRegistryRoot));
    // The raw pointer is taken before ownership moves into the platform, so KeepTransType can
    // still reach the filter.
    storage_ = storage.get();
    EnvironPlatform platform;
    platform.storage = std::move(storage);
    platform.lockFolder = lockFolder_.path();
    // A fixed 1024 by 768 screen.
    platform.screenSize = [] { return ScreenSize{1024, 768}; };
    objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn-cli"},
                                                 std::move(platform));
}

CliEnviron::~CliEnviron() = default;

void CliEnviron::KeepTransType() {
    storage_->AllowTransType();
}

} // namespace cli
