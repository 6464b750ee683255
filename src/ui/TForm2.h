// The Initial Setup dialog: asks for the COM port of the cloning cable on the
// first run (or with "/setup"), while the main window stays hidden.
#pragma once

#include <QDialog>

class PortComboBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct cmcEvent;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QComboBox* PortBox() const;
    QPushButton* OkButton() const { return button1_; }
    QPushButton* CancelButton() const { return button2_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void HandleEvent(const cmcEvent& event);
    void ApplyTexts();
    void AcceptPort();
    void Finish();

    QLabel* label1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLabel* image1_ = nullptr;
    PortComboBox* cbComm_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    bool finished_ = false;
};
