// A small window that shows one sheet above an OK button, while its owner
// takes no input; the clone information is shown in one.
#pragma once

#include "sheet/cuiSheet.h"

#include <QDialog>

#include <memory>
#include <string>

class cuiGrid;
class cmcGTex;
class QPushButton;

class SheetDialog : public QDialog {
    Q_OBJECT
public:
    // Builds and shows the dialog; it deletes itself when closed.
    static SheetDialog* Open(QWidget* owner, const std::string& caption, cmcGTex& store,
                             const std::string& sheetKey, void* ownerComponent,
                             SheetServices services);
    ~SheetDialog() override;

    cuiSheet& Sheet() const { return *sheet_; }
    cuiGrid* Grid() const { return grid_; }
    QPushButton* OkButton() const { return ok_; }

private:
    SheetDialog(QWidget* owner, const std::string& caption, cmcGTex& store,
                const std::string& sheetKey, void* ownerComponent, SheetServices services);

    std::unique_ptr<cuiSheet> sheet_;
    cuiGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
};
