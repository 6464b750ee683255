/*
 * Shows the initial setup dialog with an icon, a read-only explanation, a port box and OK and
 * Cancel buttons, and reacts to event-manager events while it is open. OK checks the typed port,
 * stores it and posts a model-info query, but does not close the dialog; HandleEvent closes it
 * once kModelInfoWhileHidden arrives. Both ways of closing run Finish, which posts the closing
 * events and unsubscribes only once, guarded by finished_. WA_DeleteOnClose then deletes the
 * dialog, and the destructor unsubscribes only if Finish never ran.
 */
#include "ui/TForm2.h"

#include "app/AppObjects.h"
#include "base/EventIds.h"
#include "base/PortNumber.h"
#include "base/SystemLanguage.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "sheet/FormFonts.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"
#include "ui/PortBox.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName("TForm2");
    // The dialog deletes itself after closing, so no caller may keep using the pointer once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Together with SetFixedSize on the main layout, this keeps the dialog at the size its
    // contents ask for, with no resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName("Panel2");
    auto* panel3 = new QFrame(panel1);
    panel3->setObjectName("Panel3");

    image1_ = new QLabel(panel3);
    image1_->setObjectName("Image1");
    image1_->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* imageLayout = new QVBoxLayout(panel3);
    imageLayout->addWidget(image1_);
    imageLayout->addStretch();

    memo1_ = new QPlainTextEdit(panel2);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1_->setMinimumSize(440, 180);
    auto* memoLayout = new QVBoxLayout(panel2);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(memo1_);

    label1_ = new QLabel(panel1);
    label1_->setObjectName("Label1");
    cbComm_ = new PortComboBox(panel1);
    cbComm_->setObjectName("cbComm");
    label1_->setBuddy(cbComm_);

    auto* panelLayout = new QGridLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The icon spans both rows of column 0 and the memo spans columns 1 and 2 of row 0. The label
    // and port box share row 1, and column 2 takes all extra width.
    panelLayout->addWidget(panel3, 0, 0, 2, 1);
    panelLayout->addWidget(panel2, 0, 1, 1, 2);
    panelLayout->addWidget(label1_, 1, 1);
    panelLayout->addWidget(cbComm_, 1, 2);
    panelLayout->setColumnStretch(2, 1);

    button1_ = new QPushButton(QStringLiteral("OK"), this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    button2_->setObjectName("Button2");
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(button1_, &QPushButton::clicked, this, &TForm2::AcceptPort);
    connect(button2_, &QPushButton::clicked, this, &TForm2::reject);

    cbComm_->FillPortBox();
    // Only a stored port inside kPortMin..kPortMax replaces the edit text; any other value leaves
    // whatever FillPortBox selected.
    const int stored = Environ().ComPort();
    if (stored >= kPortMin && stored <= kPortMax)
        cbComm_->setEditText(QString::number(stored));
    ApplyTexts();
    EvMan().Subscribe<&TForm2::HandleEvent>(this);
}

QComboBox* TForm2::PortBox() const {
    return cbComm_;
}

TForm2::~TForm2() {
    // Finish has already unsubscribed once finished_ is set; unsubscribing here covers a dialog
    // destroyed without ever being closed.
    if (!finished_)
        EvMan().Unsubscribe<&TForm2::HandleEvent>(this);
}

void TForm2::ApplyTexts() {
    cmcGTex& texts = GTex();
    setWindowTitle(UiText(texts.GetText("GI_App_InitialSetup_Form_Caption")));
    label1_->setText(UiText(texts.GetText("GI_App_InitialSetup_ComPort_Caption")));
    button2_->setText(UiText(texts.GetLine("GI_AppInd_Opt_ComSel_Buttons", 1)));
    QStringList memo;
    // Memo lines are read from index 0 up to the first line starting with '#', which marks the end
    // and is not shown; empty lines stay as blank lines.
    for (int n = 0;; ++n) {
        const std::string line = texts.GetLine("GI_App_InitialSetup_Memo_Caption", n);
        if (!line.empty() && line[0] == '#')
            break;
        memo << UiText(line);
    }
    memo1_->setPlainText(memo.join('\n'));
}

void TForm2::showEvent(QShowEvent* event) {
    // The font is rebuilt from the "CellModel_InitialDialog" specification on each show, with a
    // default face picked from the program and system languages. The texts are re-read afterwards,
    // so every showing uses the store's current texts.
    setFont(ToQFont(
        FontSpecificationFont(GTex(), "CellModel_InitialDialog",
                              DefaultFontFace(Environ().Language(), SystemPrimaryLanguage()))));
    ApplyTexts();
    QDialog::showEvent(event);
    // With no owner, the dialog is centred in the work area of its own screen.
    CentreOverOwner(*this, nullptr);
    // The one thing to fill in: typing goes straight into the port box.
    cbComm_->setFocus();
}

void TForm2::AcceptPort() {
    // The trimmed text is parsed; a result outside kPortMin..kPortMax shows an error box and
    // leaves the dialog open with the port unchanged.
    const int port = ParsePortNumber(cbComm_->currentText().trimmed().toStdString());
    if (port < kPortMin || port > kPortMax) {
        AppMessageBox(GTex().GetText("GI_AppInd_Opt_ComSel_Notice"),
                      GTex().GetText("GI_Sys_AppTitle"), MsgStyle::kIconError);
        return;
    }
    Environ().SetComPort(port);
    // The dialog stays open after this; it closes only through HandleEvent when the model-info
    // outcome comes back.
    EvMan().Post(EventId::kQueryModelInfo, 0, 0);
}

// Accepting or rejecting goes through done, and closing the window goes through closeEvent.
// Whichever runs first does the work in Finish, and the finished_ guard turns the second call into
// a no-op.
void TForm2::done(int result) {
    Finish();
    QDialog::done(result);
}

// A window-manager close or the close() from HandleEvent arrives here.
void TForm2::closeEvent(QCloseEvent* event) {
    Finish();
    QDialog::closeEvent(event);
}

// Closing lets the main window come up and refresh its command states; the
// dialog stops listening at once and is deleted when it has closed.
void TForm2::Finish() {
    if (finished_)
        return;
    finished_ = true;
    EvMan().Post(EventId::kSetupClosed, 0, 0);
    EvMan().Post(EventId::kRefreshCommandStates, 0, 0);
    EvMan().Unsubscribe<&TForm2::HandleEvent>(this);
}

// For kModelInfoWhileHidden, a destination code above 16 resets the setup state to 0. Any other
// code recomputes the state and posts kDestinationSettled. Either way the dialog then closes, and
// closing runs Finish.
void TForm2::HandleEvent(const cmcEvent& event) {
    switch (event.id) {
    case EventId::kModelInfoWhileHidden:
        if (Environ().DestinationCode() > 16) {
            Environ().SetSetupState(0);
        } else {
            Environ().RecomputeSetupState();
            EvMan().Post(EventId::kDestinationSettled, 0, 0);
        }
        close();
        break;
    case EventId::kReshowAfterModal:
        // When visible, the dialog re-posts kModelInfoWhileHidden, so it takes the same closing
        // path as above.
        if (isVisible())
            EvMan().Post(EventId::kModelInfoWhileHidden, 0, 0);
        break;
    case EventId::kCloneBusy:
        if (isVisible())
            setEnabled(false);
        break;
    case EventId::kCloneDone:
        // The dialog is enabled again only when the event's first value is 0; any other value
        // leaves it disabled.
        if (isVisible() && event.a == 0)
            setEnabled(true);
        break;
    default:
        break;
    }
}
