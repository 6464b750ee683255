/*
 * Lays out a sheet's window part as a vertical stack. A sunken title panel, hidden until a titled
 * sheet is set, sits above a sunken frame that holds the grid. The grid takes all spare height and
 * receives the panel's focus.
 */
#include "ui/grid/SheetPanel.h"

#include "sheet/cuiSheet.h"
#include "ui/QtCellColor.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"
#include "ui/grid/QtCellCanvas.h"
#include "ui/grid/cuiGrid.h"

#include <QLabel>
#include <QVBoxLayout>

SheetPanel::SheetPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("SheetPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    titlePanel_ = new QFrame(this);
    titlePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    titlePanel_->setLineWidth(2);
    auto* titleLayout = new QVBoxLayout(titlePanel_);
    titleLayout->setContentsMargins(6, 4, 6, 4);
    title_ = new QLabel(titlePanel_);
    title_->setObjectName("SheetTitle");
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(title_);
    layout->addWidget(titlePanel_);
    titlePanel_->hide();

    gridFrame_ = new QFrame(this);
    gridFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gridFrame_->setLineWidth(2);
    auto* gridLayout = new QVBoxLayout(gridFrame_);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new cuiGrid(gridFrame_);
    gridLayout->addWidget(grid_);
    layout->addWidget(gridFrame_, 1);
    setFocusProxy(grid_);
}

SheetPanel::~SheetPanel() {
    // The grid lets go of its sheet before the panel's child widgets are destroyed.
    grid_->SetSheet(nullptr);
}

void SheetPanel::SetSheet(cuiSheet* sheet) {
    grid_->SetSheet(sheet);
    // Only a sheet whose style has a title string shows the panel. Without a title font, the label
    // keeps the font it already had.
    const bool titled = sheet && sheet->Style().titleString;
    titlePanel_->setVisible(titled);
    if (!titled)
        return;
    title_->setText(UiText(sheet->GetTitle()));
    if (sheet->Style().titleFont)
        title_->setFont(ToQFont(*sheet->Style().titleFont));
    QPalette palette = title_->palette();
    // titleColor resolves against the label's own palette.
    palette.setColor(QPalette::WindowText, ToQColor(sheet->Style().titleColor, palette));
    title_->setPalette(palette);
}
