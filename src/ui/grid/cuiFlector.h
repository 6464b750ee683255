// The selection-list window: a borderless pop-up under a cell holding a sheet
// in list mode, with the cell's current value preselected. Enter or a click
// chooses; Escape, a click elsewhere, a finished edit (event 22) or the
// opening sheet going away close it without a change.
#pragma once

#include "sheet/cmcCellCapsule.h"
#include "sheet/cuiSheet.h"

#include <QFrame>

#include <memory>
#include <string>

class cuiGrid;
struct cmcEvent;

class cuiFlector final : public QFrame {
    Q_OBJECT
public:
    // Opens the list listKey of the request's sheet for the request's cell,
    // with the cursor on the item of initialCategory and initialIndex. The
    // window deletes itself when it closes.
    static cuiFlector* Open(const cmcCellCapsule& request, int initialCategory, int initialIndex,
                            QWidget* form, const std::string& listKey, SheetServices services);
    ~cuiFlector() override;

    cuiSheet& Sheet() { return *sheet_; }
    cuiGrid& Grid() { return *grid_; }

    // Where a window of the size goes for a cell (global rectangle) within
    // the work area: below the cell 8 pixels in, else above it or at the
    // work area's bottom; left of the cell or at the work area's right when
    // it would leave the work area at the right.
    static QRect Placement(const QRect& cell, const QSize& size, const QRect& workArea);
    // Where the request's cell lies on the screen (its grid's viewport; the
    // fallback widget's corner when it has none) and the work area there.
    struct ScreenCell {
        QRect cell;
        QRect workArea;
    };
    static ScreenCell CellOnScreen(const cmcCellCapsule& request, QWidget* fallback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    cuiFlector(const cmcCellCapsule& request, int initialCategory, int initialIndex, QWidget* form,
               const std::string& listKey, SheetServices services);
    void OnEvent(const cmcEvent& ev);
    void PlaceAndShow(const cmcCellCapsule& request);

    cmcEvMan* events_ = nullptr;
    const cuiSheet* opener_ = nullptr;
    cuiGrid* grid_ = nullptr;
    std::unique_ptr<cuiSheet> sheet_;
};
