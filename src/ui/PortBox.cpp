#include "ui/PortBox.h"

#include "app/AppObjects.h"
#include "base/PortNumber.h"
#include "clone/PortMap.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

constexpr int kPortTextMax = 4;
constexpr int kDeviceRole = Qt::UserRole + 1;

QString ItemText(const QModelIndex& index) {
    const QString number = index.data().toString();
    const QString device = index.data(kDeviceRole).toString();
    return device.isEmpty() ? number : number.leftJustified(5) + device;
}

// Draws a list item as its number followed by its device path; the item's
// text, which goes into the box when chosen, stays the number alone.
class PortItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = ItemText(index);
    }
};

} // namespace

PortComboBox::PortComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(kPortTextMax);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    setItemDelegate(new PortItemDelegate(this));
}

void PortComboBox::FillPortBox() {
    const QString typed = currentText();
    clear();
    PortMap ports(Environ());
    for (int port : ports.ListSerialPorts()) {
        addItem(QString::number(port));
        setItemData(count() - 1, QString::fromStdString(ports.PortPath(port)), kDeviceRole);
    }
    setEditText(typed);
}

QString PortComboBox::ListText(int row) const {
    return ItemText(model()->index(row, 0));
}

void PortComboBox::showPopup() {
    FillPortBox();
    // The list is as wide as its longest device path, not as the box.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 8);
    QComboBox::showPopup();
}
