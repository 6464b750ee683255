// The column-cut sheet: after the sheet is built, every column that holds a
// cell the cut test answers yes for is hidden (width 0, never entered by the
// cursor), its right border passes to the visible column on its left and a
// one-pixel separator column before it goes with it. The cut test of this
// base answers no for every cell; the channel-sheet handler decides.
#pragma once

#include "app/SheetHandlerServices.h"
#include "sheet/cuiSheet.h"

class iuiSh_ColCut_A : public cuiSheet {
public:
    iuiSh_ColCut_A(SheetServices services, SheetHandlerServices handler, cmcGTex& textStore,
                   std::string key, void* owner);

    // The plain build, then the column cut.
    void Build(const std::string& key) override;

    // Does this cell cut its column.
    virtual bool CutsColumn(const cmcCellObj& cell) const;

protected:
    const SheetHandlerServices& Handler() const { return handler_; }

private:
    void CutColumns();
    bool Cuts(int col, int row);

    SheetHandlerServices handler_;
};
