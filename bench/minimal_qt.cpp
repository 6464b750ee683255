// A bare Qt Widgets window, measured the same way as the program's start-up.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal Qt Window");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
