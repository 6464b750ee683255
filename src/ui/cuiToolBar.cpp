/*
 * Builds a tool bar of stacked QToolBar rows inside one widget from a definition read by ReadBody,
 * and keeps its buttons in step with the dispatcher. Build starts a row and turns separators into
 * fixed gaps, row breaks into new rows and items into icon-only actions. buttons_ and cells_ grow
 * together, so a button's index finds its body item. A click goes to the handler or, without one,
 * to the dispatcher. Update also runs on the refresh-tool-bar event and asks the dispatcher for
 * each button's flags and image.
 */
#include "ui/cuiToolBar.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/CatalogueContext.h"
#include "ui/ImageLists.h"
#include "ui/UiText.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kIndent = 4;
constexpr int kSeparatorWidth = 8;
constexpr int kImageSize = 16;

} // namespace

// Subscribes only when an event manager is given; the destructor unsubscribes under the same test.
cuiToolBar::cuiToolBar(QWidget* owner, cmcGTex& store, MarkupParser& parser, std::string key,
                       MenuDispatcher dispatcher)
    : store_(store), parser_(parser), key_(std::move(key)), dispatcher_(dispatcher),
      widget_(new QWidget(owner)), layout_(new QVBoxLayout(widget_)) {
    widget_->setObjectName("ToolBar_" + QString::fromStdString(key_));
    // Only a left indent is set, and the rows stack with no spacing between them.
    layout_->setContentsMargins(kIndent, 0, 0, 0);
    layout_->setSpacing(0);
    if (dispatcher_.events)
        dispatcher_.events->Subscribe<&cuiToolBar::OnEvent>(this);
}

cuiToolBar::~cuiToolBar() {
    if (dispatcher_.events)
        dispatcher_.events->Unsubscribe<&cuiToolBar::OnEvent>(this);
}

QToolBar* cuiToolBar::AddRow() {
    auto* row = new QToolBar(widget_);
    row->setMovable(false);
    row->setFloatable(false);
    row->setIconSize(QSize(kImageSize, kImageSize));
    row->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout_->addWidget(row);
    rows_.push_back(row);
    return row;
}

void cuiToolBar::Build(ClickHandler click) {
    click_ = std::move(click);
    // Deleting the rows also deletes their actions and gaps, so the buttons_ pointers would
    // dangle. Both parallel lists are emptied before the new definition replaces the items that
    // cells_ points into.
    for (QToolBar* row : rows_)
        delete row;
    rows_.clear();
    buttons_.clear();
    cells_.clear();
    definition_ = ReadBody(store_, parser_, key_, BodyKind::ToolBar);

    QToolBar* row = AddRow();
    for (BodyItem& item : definition_.items) {
        switch (item.kind) {
        case BodyItemKind::Separator: {
            // A raised tool bar parts its groups by an empty gap.
            auto* gap = new QWidget(row);
            gap->setFixedWidth(kSeparatorWidth);
            row->addWidget(gap);
            break;
        }
        case BodyItemKind::RowBreak:
            row = AddRow();
            break;
        case BodyItemKind::Item: {
            const QString hint = UiText(item.caption);
            QAction* button = row->addAction(ToolBarImage(item.cell.imageIndex), hint);
            button->setToolTip(hint);
            button->setData(item.cell.imageIndex);
            // The lambda captures this button's position in buttons_ and cells_, both of which are
            // pushed just below.
            const std::size_t index = buttons_.size();
            connect(button, &QAction::triggered, this, [this, index] { Click(index); });
            buttons_.push_back(button);
            cells_.push_back(&item);
            break;
        }
        }
    }
}

void cuiToolBar::Click(std::size_t button) {
    const cmcCellObj& cell = cells_[button]->cell;
    if (click_) {
        click_(cell);
        return;
    }
    // The dispatcher gets a copy, so whatever it writes into the cell leaves the body item
    // unchanged.
    cmcCellObj copy = cell;
    cmcCellCapsule request;
    request.cell = &copy;
    request.grid = widget_;
    request.grid2 = widget_;
    request.command = kCmdEnter;
    dispatcher_.function(dispatcher_.context, request, 0);
}

// The dispatcher sets the state flags on every request, so they are not
// cleared before it runs.
void cuiToolBar::Update() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        cmcCellObj& cell = cells_[i]->cell;
        cmcCellCapsule request;
        request.cell = &cell;
        request.grid = widget_;
        request.grid2 = widget_;
        dispatcher_.function(dispatcher_.context, request, 0);
        QAction* button = buttons_[i];
        // A button is checkable only while it is checked, so an unchecked one shows as a plain
        // button.
        const bool down = (cell.userFlags & kItemChecked) != 0;
        button->setCheckable(down);
        button->setChecked(down);
        button->setEnabled((cell.userFlags & kItemDisabled) == 0);
        // The image index kept in the action's data lets the icon be rebuilt only when the
        // dispatcher has changed it.
        if (button->data().toInt() != cell.imageIndex) {
            button->setIcon(ToolBarImage(cell.imageIndex));
            button->setData(cell.imageIndex);
        }
    }
}

void cuiToolBar::OnEvent(const cmcEvent& ev) {
    if (ev.id == EventId::kRefreshToolBar)
        Update();
}
