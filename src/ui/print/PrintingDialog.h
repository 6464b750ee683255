// The small window shown while pages go to the printer: "Now Printing" and a
// Cancel button that asks the printing to stop before the next page.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class cmcGTex;

class PrintingDialog final : public QDialog {
    Q_OBJECT
public:
    // A top-level window, so that disabling the main window leaves it
    // enabled; centred over the main window.
    PrintingDialog(const QWidget* mainWindow, cmcGTex& texts);

    bool Cancelled() const { return cancelled_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void reject() override;

private:
    QLabel* label_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
};
