/*
 * Maps the icon, button-set and default-button bits of a style word onto a QMessageBox. The
 * standard button that is clicked is then translated back into the program's answer code.
 */
#include "ui/QtMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// Icon bits outside the four known values give a box with no icon.
QMessageBox::Icon IconOf(unsigned style) {
    switch (style & MsgStyle::kIconMask) {
    case MsgStyle::kIconError:
        return QMessageBox::Critical;
    case MsgStyle::kIconQuestion:
        return QMessageBox::Question;
    case MsgStyle::kIconExclamation:
        return QMessageBox::Warning;
    case MsgStyle::kIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of a style with the answer each one gives, in display order.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(unsigned style) {
    // Any other button bits, zero among them, give a lone OK button.
    switch (style & MsgStyle::kButtonMask) {
    case MsgStyle::kOkCancel:
        return {{QMessageBox::Ok, MsgAnswer::kOk}, {QMessageBox::Cancel, MsgAnswer::kCancel}};
    case MsgStyle::kYesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::kYes},
                {QMessageBox::No, MsgAnswer::kNo},
                {QMessageBox::Cancel, MsgAnswer::kCancel}};
    case MsgStyle::kYesNo:
        return {{QMessageBox::Yes, MsgAnswer::kYes}, {QMessageBox::No, MsgAnswer::kNo}};
    default:
        return {{QMessageBox::Ok, MsgAnswer::kOk}};
    }
}

} // namespace

int QtMessagePresenter::Show(const QString& text, const QString& caption, unsigned style) {
    QMessageBox box(IconOf(style), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto buttons = ButtonsOf(style);
    for (const auto& [button, answer] : buttons)
        box.addButton(button);
    // The default-button bits, shifted down by 8, index the list in display order. Example: 0x100
    // with Yes/No/Cancel makes No the default. An index past the end leaves the choice to Qt.
    const std::size_t defaultIndex = (style & MsgStyle::kDefaultButtonMask) >> 8;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].first);
    // Every button was added as a standard button, so exec() returns that button's value.
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, answer] : buttons) {
        if (button == chosen)
            return answer;
    }
    // Closing the box without a button: Cancel where there is one, else the only answer.
    return buttons.size() == 1 ? buttons.front().second : MsgAnswer::kCancel;
}
