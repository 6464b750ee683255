/*
 * The column-cut sheet base. Build runs the plain sheet build and then CutColumns, which asks the
 * virtual CutsColumn about every cell and hides each column it cuts. The handler services are kept
 * for derived classes to read.
 */
#include "app/iuiSh_ColCut_A.h"

#include <algorithm>

iuiSh_ColCut_A::iuiSh_ColCut_A(SheetServices services, SheetHandlerServices handler,
                               cmcGTex& textStore, std::string key, void* owner)
    : cuiSheet(std::move(services), nullptr, kNoCategory, 0, textStore, std::move(key), owner),
      handler_(std::move(handler)) {}

void iuiSh_ColCut_A::Build(const std::string& key) {
    cuiSheet::Build(key);
    // The cut needs the finished cells and column widths, so it has to run after the base build.
    CutColumns();
}

bool iuiSh_ColCut_A::CutsColumn(const cmcCellObj& /*cell*/) const {
    return false;
}

bool iuiSh_ColCut_A::Cuts(int col, int row) {
    return CutsColumn(*CellAt(col, row).cell);
}

void iuiSh_ColCut_A::CutColumns() {
    const int cols = ColCount();
    const int rows = RowCount();
    for (int col = 0; col < cols; ++col) {
        int cutRow = -1;
        // The search stops at the first row that cuts, and that row is used for the walk to the
        // left.
        for (int row = 0; row < rows && cutRow < 0; ++row) {
            if (Cuts(col, row))
                cutRow = row;
        }
        if (cutRow < 0)
            continue;
        // The visible column that takes over the right border.
        int left = col - 1;
        // Neighbours that also cut in that row are skipped, and column 0 is never passed. If
        // column 5 cuts, 4 cuts and 3 does not, left becomes 3.
        while (left > 0 && Cuts(left, cutRow))
            --left;
        left = std::max(left, 0);

        // In row 1 the hidden column no longer joins its left neighbour.
        if (rows > 1)
            CellAt(col, 1).cell->joinLeft = false;
        for (int row = 0; row < rows; ++row)
            CellAt(left, row).cell->rightLine = CellAt(col, row).cell->rightLine;

        // Hidden columns are never entered: clear their selectable cells
        // before the width goes, so that the width clamp leaves them alone.
        for (int row = 0; row < rows; ++row)
            CellAt(col, row).cell->selectable = false;
        SetColumnWidth(col, 0);
        // A one-wide column just left of the cut, other than column 0, is treated as a separator
        // and hidden with it.
        if (col - 1 > 0 && ColumnWidth(col - 1) == 1) {
            for (int row = 0; row < rows; ++row)
                CellAt(col - 1, row).cell->selectable = false;
            SetColumnWidth(col - 1, 0);
        }
    }
    // This second pass also makes unselectable the columns that already had width 0 before any
    // cut.
    for (int col = 0; col < cols; ++col) {
        if (ColumnWidth(col) != 0)
            continue;
        for (int row = 0; row < rows; ++row)
            CellAt(col, row).cell->selectable = false;
    }
}
