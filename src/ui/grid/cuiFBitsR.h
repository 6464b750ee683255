// The flag-bits dialog: a borderless window at a cell with one column per bit
// of a setting, in which the user toggles bits and confirms. OK, a click
// elsewhere (deactivation) or a finished edit (event 22) write the value back
// once; Cancel discards it.
#pragma once

#include "radio/catalogue/CatalogueContext.h"
#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class cuiGrid;
struct cmcEvent;

// The header text of bit i: 1 hexadecimal, 2 decimal with 10 as 0, 3 the
// letter 64 + i, 4 the NMEA sentence, 5 "B" and last - i, others decimal.
std::string FlagBitLabel(int labelKind, int bit, int lastBit);
// The dialog's own overlay (sheet "GI_Sheet_FBitsR" with its models and
// pop-up menus) for the bits and label kind.
std::vector<std::string> FlagBitsOverlayLines(const FlagBitsRequest& bits);

class cuiFBitsR final : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog on the request's cell; it deletes itself when closed.
    static cuiFBitsR* Open(const cmcCellCapsule& request, const FlagBitsRequest& bits,
                           QWidget* form, SheetServices services);
    ~cuiFBitsR() override;

    std::uint32_t Value() const { return value_; }
    cuiSheet& Sheet() { return *sheet_; }
    cuiGrid& Grid() { return *grid_; }
    QPushButton& OkButton() { return *ok_; }
    QPushButton& CancelButton() { return *cancel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    cuiFBitsR(const cmcCellCapsule& request, const FlagBitsRequest& bits, QWidget* form,
              SheetServices services);
    static int Dispatch(void* context, cmcCellCapsule& request, int interactive);
    int BitCell(cmcCellCapsule& request, int interactive);
    // The word bit of the dialog's cell index k (1 = the first bit).
    std::uint32_t Mask(int k) const;
    // With label kind 4, one to four bits set.
    bool ValueAllowed() const;
    void WriteBackAndClose();
    void Cancel();
    void OnEvent(const cmcEvent& ev);

    cmcCellCapsule request_;
    FlagBitsRequest bits_;
    std::uint32_t value_ = 0;
    cmcEvMan* events_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<const char*> pointers_;
    OverlaySource source_{};
    cmcGTex store_;
    std::unique_ptr<cuiSheet> sheet_;
    cuiGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
    bool writtenBack_ = false;
};
