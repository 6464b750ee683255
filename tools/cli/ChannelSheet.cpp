/*
 * Drives one channel list sheet shown on the controller: it selects rows by channel index, checks
 * and chooses the current row's pop-up menu entries, and reads back the selection. Select must
 * come before Offers, Choose and SelectedRows, because those read the sheet's current cell. sheet_
 * is the controller's sheet, which the controller owns.
 */
#include "ChannelSheet.h"

#include "FileCommandArgs.h"
#include "SheetNames.h"

#include "app/indMain.h"
#include "radio/catalogue/Dispatcher.h"
#include "sheet/BodyReader.h"
#include "sheet/MarkupParser.h"
#include "sheet/NameTables.h"
#include "sheet/ProgramNames.h"
#include "sheet/cuiSheet.h"

#include <algorithm>

namespace cli {

namespace {

// Every channel row has its frequency cell.
constexpr int kRowCategory = CL_Mch_Freq;

} // namespace

ChannelSheet::ChannelSheet(indMain& host, int sheetNumber)
    : host_(host), sheetNumber_(sheetNumber) {
    // sheet_ is read after ShowSheet, so it is the sheet just shown for that number.
    host_.ShowSheet(TreeSheetReference(*host_.Tree(), std::to_string(sheetNumber)));
    sheet_ = host_.Sheet();
}

// Jumping to the cursor first records that row's cell position. Jumping to the anchor second makes
// it the start of the block, which SelectCell then extends to the recorded position. With anchor
// equal to cursor, there is no extension.
void ChannelSheet::Select(int anchor, int cursor) {
    sheet_->JumpTo(CT_Conv, kRowCategory, cursor);
    const CellPos end = sheet_->Current();
    sheet_->JumpTo(CT_Conv, kRowCategory, anchor);
    if (anchor != cursor)
        sheet_->SelectCell(end.col, end.row, true);
}

// Two checks, both needed: the menu text must list the entry, and the catalogue must not report it
// disabled. A missing or empty menu, or an entry absent from it, answers false before the
// catalogue is asked.
bool ChannelSheet::Offers(int entry) {
    const CellPos current = sheet_->Current();
    cmcCellObj& row = *sheet_->CellAt(current.col, current.row).cell;
    // Which menu applies depends on whether the current row is one of the sheet's fixed rows.
    const std::string* menu = row.EffectivePopupMenu(current.row < sheet_->FixedRows());
    if (!menu || menu->empty())
        return false;
    ProgramNames names;
    MarkupParser parser(Texts(), names, std::string());
    const BodyDefinition body = ReadBody(Texts(), parser, *menu, BodyKind::Menu);
    bool listed = false;
    ForEachBodyItem(body.items,
                    [&](const BodyItem& item) { listed = listed || item.cell.category == entry; });
    if (!listed)
        return false;
    // Asked as the menu asks when it draws the entry.
    cmcCellCapsule opener;
    opener.cell = &row;
    cmcCellObj item;
    item.category = entry;
    cmcCellCapsule state;
    state.cell = &item;
    state.parent = &opener;
    // The entry is a child of a request for the row, and the dispatcher reports its state in
    // item.userFlags.
    CatalogueDispatch(host_, state, 0);
    return (item.userFlags & kItemDisabled) == 0;
}

void ChannelSheet::Choose(int entry) {
    sheet_->PopupMenuChosen(entry);
}

// Scans every row in the current column, counting only CT_Conv rows shown selected, and returns
// the lowest and highest index among them. With no such row, it returns the cursor's row alone.
// Selected rows at 3 and 7 give 3-7, including the rows between.
ChannelRange ChannelSheet::SelectedRows() const {
    const CellPos current = sheet_->Current();
    const int cursor = sheet_->CellAt(current.col, current.row).cell->index;
    ChannelRange rows{sheetNumber_, cursor, cursor};
    bool any = false;
    for (int row = 0; row < sheet_->RowCount(); ++row) {
        const cmcCellObj& cell = *sheet_->CellAt(current.col, row).cell;
        if (cell.cellType != CT_Conv || !sheet_->IsShownSelected(current.col, row))
            continue;
        // The first selected row sets both ends; after that they only widen.
        rows.first = any ? std::min(rows.first, cell.index) : cell.index;
        rows.last = any ? std::max(rows.last, cell.index) : cell.index;
        any = true;
    }
    return rows;
}

} // namespace cli
