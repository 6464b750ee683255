/*
 * Builds the preview's Setting dialog by hand with fixed geometry: a caption label and a
 * five-entry choice on one row, and OK and Cancel below them. The window is fixed to the size that
 * holds them. The caller passes the current choice as an index and reads it back with Index() once
 * exec() returns. The dialog uses the same font as the preview through PreviewDialogFont.
 */
#include "ui/print/PreviewSetting.h"

#include "base/ProcessObjects.h"
#include "base/SystemLanguage.h"
#include "base/indEnviron.h"
#include "sheet/FormFonts.h"
#include "text/cmcGTex.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMargin = 10;
// Number of entries, "1" to "5"; entry i sits at index i - 1.
constexpr int kChoices = 5;

} // namespace

// The font comes from the "CellModel_BasicDialog" specification in texts, given a default face
// picked from the environment's language and the system's primary language.
QFont PreviewDialogFont(cmcGTex& texts) {
    return ToQFont(
        FontSpecificationFont(texts, "CellModel_BasicDialog",
                              DefaultFontFace(Environ().Language(), SystemPrimaryLanguage())));
}

PreviewSetting::PreviewSetting(QWidget* parent, cmcGTex& texts, int index) : QDialog(parent) {
    setFont(PreviewDialogFont(texts));
    setWindowTitle(UiText(texts.GetLine("GI_AppInd_Preview_Setting_Caption", 0)));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const QFontMetrics metrics(font());
    auto* label = new QLabel(UiText(texts.GetLine("GI_AppInd_Preview_Setting_Caption", 1)), this);
    label->move(kMargin, kMargin);
    label->adjustSize();
    choice_ = new QComboBox(this);
    for (int i = 1; i <= kChoices; ++i)
        choice_->addItem(QString::number(i));
    // An out-of-range index is clamped: 7 selects the last entry, -1 the first.
    choice_->setCurrentIndex(std::clamp(index, 0, kChoices - 1));
    choice_->adjustSize();
    // The row is as tall as the taller of label and choice, so the buttons placed below clear
    // both.
    const int rowHeight = std::max(label->height(), choice_->height());
    choice_->move(label->x() + label->width(), kMargin);

    // Both buttons take the width of a sample text and twice the line height, so their size
    // follows the dialog font, not the button captions.
    const int buttonWidth = metrics.horizontalAdvance(QStringLiteral("Cancel+++"));
    const int buttonHeight = 2 * metrics.height();
    const int buttonTop = kMargin + rowHeight + kMargin;
    auto* ok = new QPushButton(UiText(texts.GetLine("GI_AppInd_Button_OkCancel", 0)), this);
    auto* cancel = new QPushButton(UiText(texts.GetLine("GI_AppInd_Button_OkCancel", 1)), this);
    ok->setGeometry(kMargin, buttonTop, buttonWidth, buttonHeight);
    cancel->setGeometry(kMargin + buttonWidth + kMargin, buttonTop, buttonWidth, buttonHeight);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width reaches whichever ends further right, the choice or the Cancel button, plus one
    // margin.
    setFixedSize(std::max(choice_->x() + choice_->width(), cancel->x() + buttonWidth) + kMargin,
                 buttonTop + buttonHeight + kMargin);
}

int PreviewSetting::Index() const {
    return choice_->currentIndex();
}
