// The window parts of a shown sheet: a title panel when the sheet has a
// title, and the grid in a sunken frame (raised for a selection list).
#pragma once

#include <QFrame>

class QLabel;
class cuiGrid;
class cuiSheet;

class SheetPanel final : public QFrame {
    Q_OBJECT
public:
    explicit SheetPanel(QWidget* parent = nullptr);
    ~SheetPanel() override;

    // Shows the built sheet (nullptr: none).
    void SetSheet(cuiSheet* sheet);
    cuiGrid* Grid() const { return grid_; }

private:
    QFrame* titlePanel_ = nullptr;
    QLabel* title_ = nullptr;
    QFrame* gridFrame_ = nullptr;
    cuiGrid* grid_ = nullptr;
};
