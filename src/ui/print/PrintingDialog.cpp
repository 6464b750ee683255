/*
 * Builds a fixed-size progress window with no owner. Its size is worked out from the measured
 * label: twice the label's width, and three label-plus-button heights tall. Cancel, Escape and
 * closing only set a flag, which the printing loop reads through Cancelled(). Nothing here hides
 * or closes the window.
 */
#include "ui/print/PrintingDialog.h"

#include "text/cmcGTex.h"
#include "ui/UiText.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace {

// "&Cancel" shows as "Cancel" in a label.
QString WithoutAccelerators(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

PrintingDialog::PrintingDialog(const QWidget* mainWindow, cmcGTex& texts) : QDialog(nullptr) {
    // CustomizeWindowHint drops the default title-bar buttons, so only the title is shown and the
    // window offers no close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(UiText(texts.GetLine("GI_Sys_Printer_PrintingDialog", 0)));
    label_ = new QLabel(
        WithoutAccelerators(UiText(texts.GetLine("GI_Sys_Printer_PrintingDialog", 1))), this);
    label_->adjustSize();
    cancel_ = new QPushButton(UiText(texts.GetLine("GI_Sys_Printer_PrintingDialog", 2)), this);
    cancel_->setDefault(true);
    const int labelWidth = label_->width();
    const int labelHeight = label_->height();
    // Worked sizes: a label 100 by 16 and a button 24 high give a 200 by 120 window, the label at
    // (50, 32) and a 120-wide button at (40, 84).
    const int buttonWidth = labelWidth * 12 / 10;
    const int buttonHeight = cancel_->sizeHint().height();
    const int width = 2 * labelWidth;
    const int height = 3 * (labelHeight + buttonHeight);
    label_->move((width - labelWidth) / 2, 2 * labelHeight);
    cancel_->setGeometry((width - buttonWidth) / 2, height - buttonHeight * 3 / 2, buttonWidth,
                         buttonHeight);
    setFixedSize(width, height);
    // The click only records the request; the dialog stays open.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    CentreOverOwner(*this, mainWindow);
}

// Escape and closing count as Cancel; the window stays until printing ends.
void PrintingDialog::reject() {
    cancelled_ = true;
}
