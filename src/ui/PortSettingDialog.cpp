/*
 * Shows the COM port dialog: a notice, an editable port box listing the ports present and preset
 * to the stored port, and OK and Cancel buttons, all placed by hand from font metrics. Accepting
 * parses the typed text. A number outside kPortMin to kPortMax brings up an error box and keeps
 * the dialog open; a valid one is stored in the environment and the dialog closes. ShowPortDialog
 * runs it modally.
 */
#include "ui/PortSettingDialog.h"

#include "app/AppObjects.h"
#include "base/PortNumber.h"
#include "base/SystemLanguage.h"
#include "base/indEnviron.h"
#include "sheet/FormFonts.h"
#include "text/AppMessageBox.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"
#include "ui/PortBox.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"
#include "ui/WindowPlacement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

PortSettingDialog::PortSettingDialog(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("PortSettingDialog");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    cmcGTex& texts = GTex();
    setWindowTitle(UiText(texts.GetLine("GI_AppInd_Opt_ComSel_Caption", 0)));
    setFont(ToQFont(
        FontSpecificationFont(texts, "CellModel_BasicDialog",
                              DefaultFontFace(Environ().Language(), SystemPrimaryLanguage()))));

    notice_ = new QLabel(UiText(texts.GetEntry("GI_AppInd_Opt_ComSel_Notice")), this);
    portBox_ = new PortComboBox(this);
    portBox_->setObjectName("PortBox");
    notice_->setBuddy(portBox_);
    portBox_->FillPortBox();
    const int stored = Environ().ComPort();
    // A stored port outside the range leaves the box empty instead of showing that number.
    portBox_->setEditText(stored >= kPortMin && stored <= kPortMax ? QString::number(stored)
                                                                   : QString());
    okButton_ = new QPushButton(UiText(texts.GetLine("GI_AppInd_Opt_ComSel_Buttons", 0)), this);
    cancelButton_ = new QPushButton(UiText(texts.GetLine("GI_AppInd_Opt_ComSel_Buttons", 1)), this);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    LayOut();
}

// Places and sizes everything by the texts' extents in the dialog's font.
void PortSettingDialog::LayOut() {
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const QSize noticeSize = metrics.size(0, notice_->text());
    notice_->setGeometry(lineHeight, lineHeight, noticeSize.width(), noticeSize.height());

    // The box is indented two "W" widths from the notice and sits half a line below it.
    const int boxLeft = notice_->x() + metrics.horizontalAdvance(QStringLiteral("WW"));
    const int boxTop = notice_->geometry().bottom() + 1 + lineHeight / 2;
    // The box width comes from this sample text in the dialog's font, not from the port it holds.
    const int boxWidth = metrics.horizontalAdvance(QStringLiteral("2555WWWWW"));
    const int boxHeight = std::max(lineHeight, portBox_->sizeHint().height());
    portBox_->setGeometry(boxLeft, boxTop, boxWidth, boxHeight);

    const int buttonWidth =
        metrics.horizontalAdvance(UiText(GTex().GetLine("GI_AppInd_Opt_ComSel_SizeOfButtons", 0)));
    const int buttonHeight = 2 * lineHeight;
    const int buttonTop = portBox_->geometry().bottom() + 1 + lineHeight;
    // Cancel's right edge lines up with the notice's right edge, and OK sits to its left with a
    // gap of half a button height. For a notice spanning 15 to 314 with 80-wide, 30-high buttons,
    // Cancel starts at 235 and OK at 140.
    const int cancelLeft = notice_->geometry().right() + 1 - buttonWidth;
    cancelButton_->setGeometry(cancelLeft, buttonTop, buttonWidth, buttonHeight);
    okButton_->setGeometry(cancelLeft - buttonHeight / 2 - buttonWidth, buttonTop, buttonWidth,
                           buttonHeight);

    // The right margin mirrors the notice's left one, and half a button height of space is left
    // below the buttons.
    setFixedSize(noticeSize.width() + 2 * notice_->x(), buttonTop + buttonHeight * 3 / 2);
}

void PortSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring happens after the base show handling, once the fixed size is set; focus goes to the
    // box so the user can type at once.
    CentreOverOwner(*this, parentWidget());
    portBox_->setFocus();
}

void PortSettingDialog::accept() {
    // Surrounding spaces are dropped, and any parse result outside the range is refused the same
    // way.
    const int port = ParsePortNumber(portBox_->currentText().trimmed().toStdString());
    if (port < kPortMin || port > kPortMax) {
        cmcGTex& texts = GTex();
        AppMessageBox(texts.GetEntry("GI_AppInd_Opt_ComSel_OutofRange"),
                      texts.GetLine("GI_Sys_AppTitle", 0), MsgStyle::kIconError);
        portBox_->setFocus();
        return;
    }
    // Only an accepted, in-range port is stored; Cancel goes through reject and leaves the stored
    // port as it was.
    Environ().SetComPort(port);
    QDialog::accept();
}

void ShowPortDialog(QWidget* mainWindow) {
    PortSettingDialog dialog(mainWindow);
    dialog.exec();
}
