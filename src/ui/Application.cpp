#include "ui/Application.h"

#include "app/AppObjects.h"
#include "base/FatalError.h"
#include "base/FatalErrorTraps.h"
#include "base/NativePath.h"
#include "base/indEnviron.h"
#include "files/QcfMessages.h"
#include "files/cmcQcfFile.h"
#include "text/AppMessageBox.h"
#include "text/TextStores.h"
#include "ui/CommandLine.h"
#include "ui/QtMessagePresenter.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// The first argument after the program that is not "/setup" (any case): a
// clone file to open, as the system knows its path, made absolute. Qt's own
// options have been taken out by then.
std::optional<std::string> FileArgument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const QString argument = PathFromNative(arguments[i]);
        if (argument.compare(QLatin1String("/setup"), Qt::CaseInsensitive) == 0 ||
            argument.isEmpty())
            continue;
        return NativePath(QFileInfo(argument).absoluteFilePath()).toStdString();
    }
    return std::nullopt;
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
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, stdout, stderr))
        return *status;
    InstallFatalErrorTraps();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    SetFatalErrorHandler(ShowFatalError);

    const std::vector<std::string> arguments = ArgumentsOf(argc, argv);
    AppObjectsScope objects(arguments,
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
    form.Start(FileArgument(arguments));
    QApplication::exec();
    return 0;
}
