// The "Cloning" window: a bar of 32 cells that fills while a read or write
// moves data; the user cannot close it, and the main window stays disabled
// while it is up.
#pragma once

#include "clone/CloneProgressView.h"

#include <QPointer>
#include <QWidget>

class QFrame;

class CloneProgressWindow : public QWidget, public CloneProgressView {
    Q_OBJECT
public:
    // mainWindow is centred over and disabled while the window is up; the
    // window is a top-level window of its own, which the owner deletes.
    explicit CloneProgressWindow(QWidget* mainWindow);

    void Open() override;
    void Paint(int filled, int dataCount, int expectedBytes) override;
    void Close() override;

    int Filled() const { return filled_; }
    // The bar's drawing area.
    QWidget* Bar() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class BarBox;

    QPointer<QWidget> mainWindow_;
    QFrame* panel_ = nullptr;
    BarBox* bar_ = nullptr;
    int filled_ = 0;
};
