// Test helpers for the window tests: settings, lock and screen of the test's
// own in a temporary folder, and a presenter that records the messages shown
// and gives one answer to all of them.
#pragma once

#include "base/QtSettingsStorage.h"
#include "base/indEnviron.h"
#include "text/AppMessageBox.h"

#include <QStringList>
#include <QTemporaryDir>

class RecordingPresenter : public MessagePresenter {
public:
    int Show(const QString& text, const QString& caption, unsigned style) override {
        shown << text;
        captions << caption;
        styles << style;
        return answer;
    }
    QStringList shown;
    QStringList captions;
    QList<unsigned> styles;
    int answer = MsgAnswer::kOk;
};

class WindowTestSettings {
public:
    static constexpr ScreenSize kLargeScreen{1920, 1080};

    bool IsValid() const { return dir_.isValid(); }
    QString Folder() const { return dir_.path(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString SettingsPath() const { return Path("RW-6810P-N.conf"); }

    EnvironPlatform Platform() const {
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(SettingsPath());
        platform.lockFolder = Folder();
        platform.screenSize = [] { return kLargeScreen; };
        return platform;
    }

    // Settings as a finished earlier run leaves them, with destination 0 and
    // the given tree-pane width.
    void StoreWithDestination(int splitter = 200) const {
        indEnviron env(kEnvironMutexName, kEnvironRegistryRoot, {"rw6810pn"}, Platform());
        env.SetDestinationCode(0);
        env.SetSplitterV(splitter);
    }

private:
    QTemporaryDir dir_;
};
