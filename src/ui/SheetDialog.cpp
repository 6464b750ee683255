/*
 * Builds a self-deleting, window-modal dialog that shows one sheet in a grid without scroll bars.
 * The grid sits inside a sunken bevel, which sits inside a raised panel, and an OK button is
 * placed at the bottom right. The dialog owns the sheet through sheet_, while the grid is a Qt
 * child. Open shows the dialog and gives OK the focus, and closing it deletes it.
 */
#include "ui/SheetDialog.h"

#include "app/AppObjects.h"
#include "base/SystemLanguage.h"
#include "base/indEnviron.h"
#include "sheet/FormFonts.h"
#include "text/cmcGTex.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"
#include "ui/WindowPlacement.h"
#include "ui/grid/cuiGrid.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBevel = 2;
constexpr int kBorder = 8;
constexpr int kButtonGap = 5;

// A frame of one bevel around a single widget, with a border inside it.
QFrame* BevelFrame(QWidget* parent, QWidget* content, QFrame::Shadow shadow, int border) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(kBevel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(border, border, border, border);
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

} // namespace

SheetDialog* SheetDialog::Open(QWidget* owner, const std::string& caption, cmcGTex& store,
                               const std::string& sheetKey, void* ownerComponent,
                               SheetServices services) {
    auto* dialog =
        new SheetDialog(owner, caption, store, sheetKey, ownerComponent, std::move(services));
    dialog->show();
    // Focus is set after show(), so OK receives the keyboard once the window is visible.
    dialog->ok_->setFocus();
    return dialog;
}

SheetDialog::SheetDialog(QWidget* owner, const std::string& caption, cmcGTex& store,
                         const std::string& sheetKey, void* ownerComponent, SheetServices services)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("SheetDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    // The owner takes no input while the dialog is up, yet it is no modal
    // loop: the program goes on.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(UiText(caption));
    setFont(ToQFont(
        FontSpecificationFont(store, "CellModel_BasicDialog",
                              DefaultFontFace(Environ().Language(), SystemPrimaryLanguage()))));

    sheet_ = std::make_unique<cuiSheet>(std::move(services), nullptr, kNoCategory, 0, store,
                                        sheetKey, ownerComponent);
    sheet_->SetScrollBars(false);
    sheet_->Show();
    grid_ = new cuiGrid;
    grid_->SetScrollBarsShown(false);
    grid_->SetSheet(sheet_.get());
    // With scroll bars off, the grid is fixed at the sheet's full size, and the whole dialog's
    // size follows from it.
    grid_->setFixedSize(grid_->TotalSize());
    // The inner frame has no border, and the outer panel adds kBorder (8) inside its own bevel.
    QFrame* inner = BevelFrame(this, grid_, QFrame::Sunken, 0);
    QFrame* panel = BevelFrame(this, inner, QFrame::Raised, kBorder);
    panel->adjustSize();

    ok_ = new QPushButton(UiText(store.GetLine("GI_AppInd_Button_OkCancel", 0)), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    const QSize button = ok_->sizeHint();
    // Example: a 300x200 panel and a 75x23 button give a 300x233 dialog, with the button at (220,
    // 205).
    const QSize size(panel->width(), panel->height() + button.height() + 2 * kButtonGap);
    setFixedSize(size);
    panel->move(0, 0);
    ok_->setGeometry(size.width() - kButtonGap - button.width(),
                     size.height() - kButtonGap - button.height(), button.width(), button.height());
    CentreOverOwner(*this, owner);
}

SheetDialog::~SheetDialog() {
    // The sheet is destroyed with the members, right after this body, but the child grid only goes
    // when QWidget's destructor runs. Detaching here keeps the grid from holding a pointer to a
    // destroyed sheet.
    grid_->SetSheet(nullptr);
    if (QWidget* owner = parentWidget()) {
        // The owner takes back the activation and focus that it gave up while the window-modal
        // dialog was up.
        owner->activateWindow();
        owner->setFocus();
    }
}
