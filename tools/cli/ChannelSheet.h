// A channel list shown as its sheet, the way the window shows it when the
// user picks the list in the tree: rows are picked by channel index (a block
// as Shift with the cursor keys selects it), and an entry of the current
// row's pop-up menu is chosen after the menu's own checks that it is there
// and enabled.
#pragma once

#include "ChannelLists.h"

class cuiSheet;
class indMain;

namespace cli {

class ChannelSheet {
public:
    // Shows the tree's sheet of the list (sheet number 0 to 3) on the
    // controller, which owns it.
    ChannelSheet(indMain& host, int sheetNumber);
    ChannelSheet(const ChannelSheet&) = delete;
    ChannelSheet& operator=(const ChannelSheet&) = delete;

    // Selects the rows from anchor to cursor, the cursor on the row of the
    // cursor index; with both the same, that row alone.
    void Select(int anchor, int cursor);

    // Whether the current row's pop-up menu has the entry and draws it
    // enabled.
    bool Offers(int entry);
    // Chooses the entry on the current row, as clicking it in the menu does.
    void Choose(int entry);

    // The rows the sheet shows selected (the current row without a block).
    ChannelRange SelectedRows() const;

private:
    indMain& host_;
    cuiSheet* sheet_ = nullptr;
    int sheetNumber_ = 0;
};

} // namespace cli
