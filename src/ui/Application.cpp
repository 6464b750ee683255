#include "ui/Application.h"

#include "app/AppObjects.h"
#include "base/FatalError.h"
#include "base/FatalErrorTraps.h"
#include "base/indEnviron.h"
#include "files/QcfMessages.h"
#include "files/cmcQcfFile.h"
#include "text/AppMessageBox.h"
#include "text/TextStores.h"
#include "ui/QtMessagePresenter.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// Fatal errors are shown in a box captioned with the executable's file name.
void ShowFatalError(const std::string& text) {
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    AppMessageBox(text, exe.toLocal8Bit().toStdString(), MsgStyle::kIconError);
}

ScreenSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return ScreenSize{800, 600};
    return ScreenSize{screen->size().width(), screen->size().height()};
}

} // namespace

int RunApplication(int argc, char** argv) {
    InstallFatalErrorTraps();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    SetFatalErrorHandler(ShowFatalError);

    AppObjectsScope objects(ArgumentsOf(argc, argv),
                            MakeSystemEnvironPlatform(kEnvironRegistryRoot, PrimaryScreenSize));
    if (!Environ().FirstInstance())
        return 0;
    // A settings file that is no regular file is left alone, and the user
    // learns that this run's settings will not be kept.
    if (Environ().SettingsFileRefused())
        ShowQcfError(GTex(), QcfResult::kFileAccess);

    // An exception that escapes ends the program through the fatal-error
    // path (status 3), never as a success.
    TForm1 form;
    form.Start();
    QApplication::exec();
    return 0;
}
