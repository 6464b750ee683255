// Test helper: the platform of a settings object that keeps its settings file
// and lock in a test's temporary folder and sees a screen of a fixed size.
#pragma once

#include "base/indEnviron.h"

#include <QTemporaryDir>

EnvironPlatform FolderPlatform(const QTemporaryDir& folder, ScreenSize screen);
