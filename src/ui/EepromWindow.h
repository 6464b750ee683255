// The service window "EEPROM": the whole memory image as a hexadecimal sheet
// of sixteen bytes per line, typed into like any sheet; F3 and F4 find the
// next and the previous byte that differs from the snapshot.
#pragma once

#include "app/EepromSheetOverlay.h"
#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"

#include <QWidget>

#include <memory>

class cuiGrid;
class QPushButton;
struct cmcEvent;

class EepromWindow : public QWidget {
    Q_OBJECT
public:
    EepromWindow(QWidget* mainWindow, std::int32_t imageSize, SheetServices services);
    ~EepromWindow() override;

    cuiSheet& Sheet() const { return *sheet_; }
    cuiGrid* Grid() const { return grid_; }
    QPushButton* SnapshotButton() const { return snapshot_; }

private:
    void HandleEvent(const cmcEvent& event);

    EepromSheetOverlay overlay_;
    cmcGTex store_;
    cmcEvMan* events_ = nullptr;
    std::unique_ptr<cuiSheet> sheet_;
    cuiGrid* grid_ = nullptr;
    QPushButton* snapshot_ = nullptr;
};
