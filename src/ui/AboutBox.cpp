/*
 * Builds the About dialog from texts in the given store: the program icon on the left, and a bold,
 * enlarged title over five detail lines on the right, with an OK button below that accepts the
 * dialog. Three of the detail lines have their "%s" filled with the build version, the maker's
 * text or the running Qt version. A blank line separates the first two lines from the rest.
 */
#include "ui/AboutBox.h"

#include "text/cmcGTex.h"
#include "ui/UiText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 64;

// The first "%s" of a text replaced by a value.
QString Filled(const std::string& text, const QString& value) {
    // Only the first "%s" is replaced, and a text without one comes back unchanged; "Version %s"
    // with "1.2" gives "Version 1.2".
    QString result = UiText(text);
    const qsizetype at = result.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        result.replace(at, 2, value);
    return result;
}

} // namespace

AboutBox::AboutBox(QWidget* parent, cmcGTex& texts, const QIcon& icon) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(UiText(texts.GetText("GI_About_Caption")));

    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(kIconSize, kIconSize));
    picture->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(UiText(texts.GetText("GI_Sys_AppTitleRev")), this);
    QFont large = name->font();
    large.setBold(true);
    // The title keeps the label's own font face but is bold and 1.3 times its point size.
    large.setPointSizeF(large.pointSizeF() * 1.3);
    name->setFont(large);

    QStringList lines;
    // The empty QString becomes a blank line when the list is joined with '\n' below.
    lines << Filled(texts.GetLine("GI_About_Text", 0), QStringLiteral(RW_VERSION))
          << Filled(texts.GetLine("GI_About_Text", 1), UiText(texts.GetText("GI_Sys_Maker")))
          << QString() << UiText(texts.GetLine("GI_About_Text", 2))
          << Filled(texts.GetLine("GI_About_Text", 3), QString::fromLatin1(qVersion()))
          << UiText(texts.GetLine("GI_About_Text", 4));
    auto* details = new QLabel(lines.join('\n'), this);
    details->setObjectName("AboutDetails");
    details->setWordWrap(true);
    // The user can select and copy the details with the mouse but cannot edit them.
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(details);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}
