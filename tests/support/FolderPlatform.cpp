/*
 * Keeps the settings file and the lock folder in the given temporary folder, and fixes the screen
 * size the platform reports.
 */
#include "FolderPlatform.h"

#include "base/QtSettingsStorage.h"

EnvironPlatform FolderPlatform(const QTemporaryDir& folder, ScreenSize screen) {
    EnvironPlatform platform;
    platform.storage = QtSettingsStorage::ForFile(folder.filePath("settings.conf"));
    platform.lockFolder = folder.path();
    platform.screenSize = [screen] { return screen; };
    return platform;
}
