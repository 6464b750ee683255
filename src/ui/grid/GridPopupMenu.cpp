/*
 * Builds a grid's context menu from a named menu definition in the sheet's text store. Rebuild
 * tears down the previous cuiMenu and the short cuts it put on the grid. It then parses the new
 * definition, refreshes the item states and registers every leaf action as a grid short cut. Item
 * states refresh again before each showing, and chosen items reach the sheet through a queued
 * call.
 */
#include "ui/grid/GridPopupMenu.h"

#include "sheet/CellFont.h"
#include "sheet/MarkupParser.h"
#include "sheet/ProgramNames.h"
#include "sheet/cuiSheet.h"
#include "ui/cuiMenu.h"
#include "ui/grid/cuiGrid.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

// One name table is shared by every menu and made on first use.
MarkupNames& Names() {
    static ProgramNames names;
    return names;
}

// Every action of the menu and of its sub-menus.
void CollectActions(QMenu& menu, QList<QAction*>& actions) {
    // Separators and sub-menu entries are skipped, so only leaf items are collected, including
    // those of nested menus.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
            CollectActions(*sub, actions);
        else
            actions.append(action);
    }
}

} // namespace

GridPopupMenu::GridPopupMenu(cuiGrid& grid) : grid_(grid), menu_(new QMenu(&grid)) {
    menu_->setObjectName("PopupMenu");
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
        if (items_)
            items_->Update();
    });
}

// The menu items go first, while the menu and parser they were built on still exist.
GridPopupMenu::~GridPopupMenu() {
    items_.reset();
}

void GridPopupMenu::Rebuild(cuiSheet* sheet, const std::string& name) {
    // Actions already deleted show up as null pointers and are skipped.
    for (const QPointer<QAction>& action : shortcuts_) {
        if (action)
            grid_.removeAction(action);
    }
    shortcuts_.clear();
    // The items are dropped before the menu is cleared and the parser replaced, since they were
    // built on both.
    items_.reset();
    menu_->clear();
    name_ = name;
    // With no sheet or no definition name the menu stays empty, but the name is still recorded.
    if (!sheet || name.empty())
        return;
    cmcGTex& store = sheet->TextStore();
    parser_ = std::make_unique<MarkupParser>(store, Names(), std::string(kDefaultFaceName));
    MenuDispatcher dispatcher{.function = sheet->DispatchFunction(),
                              .context = sheet->DispatchContext(),
                              .events = sheet->Events(),
                              .hostId = sheet->PopupHostId()};
    // The command runs after the click has left the menu, which it may
    // rebuild.
    cuiGrid* grid = &grid_;
    items_ = std::make_unique<cuiMenu>(menu_, store, *parser_, name, dispatcher,
                                       [grid](const cmcCellObj& cell) {
                                           // The category is copied now. The sheet is looked up
                                           // only when the queued call runs, so a grid showing no
                                           // sheet by then ignores the choice.
                                           const int category = cell.category;
                                           QMetaObject::invokeMethod(
                                               grid,
                                               [grid, category] {
                                                   if (grid->Sheet())
                                                       grid->Sheet()->PopupMenuChosen(category);
                                               },
                                               Qt::QueuedConnection);
                                       });
    items_->Build();
    items_->Update();
    // The short cuts act while the grid or its editor has the focus.
    QList<QAction*> actions;
    CollectActions(*menu_, actions);
    for (QAction* action : actions) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        shortcuts_.push_back(action);
    }
    grid_.addActions(actions);
}

QAction* GridPopupMenu::ActionForKey(const QKeyEvent& event) const {
    const QKeySequence key(event.keyCombination());
    for (const QPointer<QAction>& action : shortcuts_) {
        // The first enabled item whose short cuts contain exactly this key combination wins.
        if (action && action->isEnabled() && action->shortcuts().contains(key))
            return action;
    }
    return nullptr;
}
