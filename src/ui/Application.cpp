#include "ui/Application.h"

#include "app/AppObjects.h"
#include "base/FatalError.h"
#include "base/indEnviron.h"
#include "text/AppMessageBox.h"
#include "ui/QtMessagePresenter.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include <exception>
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

void ShowException(const char* what) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          QString::fromLocal8Bit(what));
}

} // namespace

int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    SetFatalErrorHandler(ShowFatalError);

    AppObjectsScope objects(ArgumentsOf(argc, argv),
                            MakeSystemEnvironPlatform(kEnvironRegistryRoot, PrimaryScreenSize));
    if (!Environ().FirstInstance())
        return 0;

    try {
        TForm1 form;
        form.Start();
        QApplication::exec();
    } catch (const std::exception& e) {
        ShowException(e.what());
    }
    return 0;
}
