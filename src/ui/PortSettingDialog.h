// The "COM Port Setting" dialog: the user picks or types the port number of
// the cloning cable, stored as the "ComPort" setting when it lies in 1 to 256.
#pragma once

#include <QDialog>

class PortComboBox;
class QLabel;
class QPushButton;

class PortSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortSettingDialog(QWidget* mainWindow);

    PortComboBox* PortBox() const { return portBox_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LayOut();

    QLabel* notice_ = nullptr;
    PortComboBox* portBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Runs the dialog modally over the main window; returns when it has closed.
void ShowPortDialog(QWidget* mainWindow);
