// The preview's Setting dialog: the printer font size as a choice of "1" to
// "5" (8 to 12 points), with OK and Cancel.
#pragma once

#include <QDialog>
#include <QFont>

class QComboBox;
class cmcGTex;

// The dialog font of the preview and its Setting dialog.
QFont PreviewDialogFont(cmcGTex& texts);

class PreviewSetting final : public QDialog {
    Q_OBJECT
public:
    // index: the current choice, 0 to 4.
    PreviewSetting(QWidget* parent, cmcGTex& texts, int index);

    int Index() const;
    QComboBox* Choice() const { return choice_; }

private:
    QComboBox* choice_ = nullptr;
};
