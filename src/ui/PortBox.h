// The editable port-number box of the COM port dialogs: its items are the
// numbers of the serial ports present, refreshed each time the list drops
// down, each shown with the device it stands for; the box keeps the number.
#pragma once

#include <QComboBox>

class PortComboBox : public QComboBox {
public:
    explicit PortComboBox(QWidget* parent);

    // Lists the ports present again; the typed text stays.
    void FillPortBox();

    // What the list shows for an item: its number and its device.
    QString ListText(int row) const;

    void showPopup() override;
};
