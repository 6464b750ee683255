/*
 * Builds a Qt menu tree from the menu definition read under key_, with one Item per non-separator
 * entry and a pointer to its definition cell. Each click goes either to a click handler or to the
 * dispatcher function as an Enter command, and Update then asks the dispatcher again for each
 * item's checked, hidden, disabled and caption flags. Definitions live in definitions_, and the
 * previous set moves to retired_ on each Build, so cell pointers outlive the click that triggered
 * a rebuild. Event-manager events refresh the states, or clear and fill submenus found by cell
 * category.
 */
#include "ui/cuiMenu.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/CatalogueContext.h"
#include "sheet/MarkupParser.h"
#include "ui/UiText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

// The short cuts of a parameter text such as "Ctrl+N", "Del" or
// "Shift+Enter": "Enter" stands for both the main Enter key and the keypad's.
QList<QKeySequence> ShortcutsOf(const std::string& param) {
    // The text is taken as Latin-1; an empty or all-blank text gives no shortcuts.
    const QString text = QString::fromLatin1(param.data(), static_cast<qsizetype>(param.size()));
    if (text.trimmed().isEmpty())
        return {};
    QList<QKeySequence> shortcuts;
    if (text.endsWith(QLatin1String("Enter"))) {
        QString main = text;
        // "Shift+Enter" first yields "Shift+Return" for the main key, then "Shift+Enter" itself
        // for the keypad key. A text that does not parse adds nothing.
        main.replace(main.size() - 5, 5, QLatin1String("Return"));
        shortcuts.append(QKeySequence::fromString(main, QKeySequence::PortableText));
    }
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (!sequence.isEmpty())
        shortcuts.append(sequence);
    return shortcuts;
}

} // namespace

// One menu item: its action, the cell it was made from (owned by a
// definition), its own caption and image, and the menu it sits in.
struct cuiMenu::Item {
    // A QPointer, so an action that has been deleted reads as null and Update and ItemOf skip the
    // item.
    QPointer<QAction> action;
    // Points into a BodyItem held by definitions_ or retired_.
    cmcCellObj* cell = nullptr;
    QString caption;
    int image = -1;
    // The widget the action was added to; RemoveItemsUnder drops items by it, and Update
    // re-queries the active cell when it changes.
    QWidget* owner = nullptr;
    ClickHandler click;
};

cuiMenu::cuiMenu(QWidget* root, cmcGTex& store, MarkupParser& parser, std::string key,
                 MenuDispatcher dispatcher, ClickHandler click)
    : root_(root), store_(store), parser_(parser), key_(std::move(key)), dispatcher_(dispatcher),
      click_(std::move(click)) {
    if (dispatcher_.events)
        dispatcher_.events->Subscribe<&cuiMenu::OnEvent>(this);
}

cuiMenu::~cuiMenu() {
    if (dispatcher_.events)
        dispatcher_.events->Unsubscribe<&cuiMenu::OnEvent>(this);
    // Only the actions added to the root are removed, and only while the root widget still exists.
    if (root_)
        RemoveItemsUnder(nullptr);
}

void cuiMenu::Build() {
    // Old actions and items go before the new definition is read, so no Item keeps a cell from a
    // set that is about to be retired.
    RemoveItemsUnder(nullptr);
    items_.clear();
    // A click can rebuild the menu it came from: the definition of the item
    // being handled stays alive until the next build.
    retired_ = std::move(definitions_);
    // The moved-from vector is cleared so it is known to be empty before the new definition is
    // pushed.
    definitions_.clear();
    definitions_.push_back(ReadBody(store_, parser_, key_, BodyKind::Menu));
    AddItems(root_, definitions_.back().items, click_);
}

void cuiMenu::AddItems(QWidget* parent, std::vector<BodyItem>& items, const ClickHandler& click) {
    for (BodyItem& body : items) {
        if (body.kind == BodyItemKind::Separator) {
            // Separators are bare actions and get no Item.
            parent->addAction(QString())->setSeparator(true);
            continue;
        }
        auto item = std::make_unique<Item>();
        item->cell = &body.cell;
        item->caption = UiText(body.caption);
        item->owner = parent;
        item->click = click;
        if (body.children.empty()) {
            // A leaf gets shortcuts from its cell's parameter and a click connection. An entry
            // with children uses its QMenu's own action instead and gets no click connection.
            item->action = new QAction(item->caption, parent);
            if (body.cell.param)
                item->action->setShortcuts(ShortcutsOf(*body.cell.param));
            Item* target = item.get();
            // The lambda holds a raw Item pointer, but its context is the action, so deleting the
            // action also drops the connection.
            QObject::connect(item->action, &QAction::triggered, item->action,
                             [this, target] { Clicked(*target); });
        } else {
            auto* menu = new QMenu(item->caption, parent);
            item->action = menu->menuAction();
        }
        parent->addAction(item->action);
        // An icon is set only when the cell has an image index and an image source is installed.
        if (body.cell.imageIndex >= 0 && images_) {
            item->image = body.cell.imageIndex;
            item->action->setIcon(images_(item->image));
        }
        // The parent's Item is stored before its children's, so items_ lists the tree depth first.
        QWidget* submenu = item->action->menu();
        items_.push_back(std::move(item));
        if (submenu)
            AddItems(submenu, body.children, click);
    }
}

void cuiMenu::Clicked(Item& item) {
    // The command may rebuild this menu: nothing of the item is used after it.
    cmcCellObj cell = *item.cell;
    const ClickHandler click = item.click;
    if (click) {
        click(cell);
    } else {
        // Without a handler, an Enter command request goes to the dispatcher; it carries the
        // active cell as parent only when one is found.
        cmcCellCapsule request;
        request.command = kCmdEnter;
        request.mode = kModeCommand;
        const bool active = QueryActiveCell();
        RunRequest(cell, request, active);
    }
    Update();
}

// Returns false when there is no event manager, no host id, no answer or a null cell. Otherwise
// the answer's number is read as the address of the host's current cell.
bool cuiMenu::QueryActiveCell() {
    if (!dispatcher_.events || !dispatcher_.hostId)
        return false;
    const cmcEvAns* answer =
        dispatcher_.events->Query(EventId::kQueryCurrentCell, dispatcher_.hostId, 0);
    const auto* cell = answer ? reinterpret_cast<const cmcCellObj*>(answer->Number()) : nullptr;
    if (!cell)
        return false;
    // The cell is copied, and the parent request is reset to point at the copy, so it does not
    // depend on the host's cell staying put.
    activeCell_ = *cell;
    parentRequest_.Reset();
    parentRequest_.cell = &activeCell_;
    return true;
}

void cuiMenu::RunRequest(cmcCellObj& cell, cmcCellCapsule& request, bool withParent) {
    // Both grid fields carry the root widget.
    request.grid = root_.data();
    request.grid2 = root_.data();
    request.cell = &cell;
    request.parent = withParent ? &parentRequest_ : nullptr;
    if (dispatcher_.function)
        dispatcher_.function(dispatcher_.context, request, 0);
}

// The active cell is queried again whenever the owner changes between consecutive items. Root
// items, then a submenu's items, then root items again make three queries.
void cuiMenu::Update() {
    QWidget* previousOwner = nullptr;
    bool active = false;
    for (const std::unique_ptr<Item>& item : items_) {
        if (!item->action)
            continue;
        if (item->owner != previousOwner) {
            previousOwner = item->owner;
            active = QueryActiveCell();
        }
        UpdateItem(*item, active);
    }
}

void cuiMenu::UpdateItem(Item& item, bool withParent) {
    cmcCellObj& cell = *item.cell;
    // All four flags are cleared before asking, so any flag the dispatcher does not set again
    // means visible, enabled, unchecked and showing the item's own caption.
    cell.userFlags &=
        static_cast<std::uint8_t>(~(kItemChecked | kItemHidden | kItemDisabled | kItemCaption));
    cmcCellCapsule request;
    RunRequest(cell, request, withParent);
    QAction& action = *item.action;
    const bool checked = cell.userFlags & kItemChecked;
    if (checked != action.isChecked()) {
        // Checkability is only ever switched on, so an item once checked stays checkable.
        action.setCheckable(checked || action.isCheckable());
        action.setChecked(checked);
    }
    action.setVisible(!(cell.userFlags & kItemHidden));
    action.setEnabled(!(cell.userFlags & kItemDisabled));
    if (cell.userFlags & kItemCaption) {
        const std::string& text =
            request.outputText.empty() ? cell.text.value_or(std::string()) : request.outputText;
        action.setText(UiText(text));
    } else {
        action.setText(item.caption);
    }
    // The icon changes only when the cell's image index differs from the last one shown; a
    // negative index removes it.
    if (cell.imageIndex != item.image && images_) {
        item.image = cell.imageIndex;
        action.setIcon(item.image >= 0 ? images_(item.image) : QIcon());
    }
}

// Returns the first item with a live action whose cell has the category.
cuiMenu::Item* cuiMenu::ItemOf(int category) const {
    for (const std::unique_ptr<Item>& item : items_)
        if (item->action && item->cell->category == category)
            return item.get();
    return nullptr;
}

QAction* cuiMenu::FindByCategory(int category) const {
    Item* item = ItemOf(category);
    return item ? item->action.data() : nullptr;
}

void cuiMenu::FillSubItems(int category, std::string_view definition, ClickHandler click) {
    Item* item = ItemOf(category);
    if (!item)
        return;
    // Old sub-items are removed first; a leaf item then gets a new submenu.
    ClearSubItems(category);
    QAction* action = item->action;
    if (!action->menu()) {
        auto* menu = new QMenu(action->text(), item->owner);
        action->setMenu(menu);
    }
    // Each fill appends a definition that stays alive until the next Build.
    definitions_.push_back(ReadBody(store_, parser_, definition, BodyKind::Menu));
    AddItems(action->menu(), definitions_.back().items, click);
}

void cuiMenu::ClearSubItems(int category) {
    Item* item = ItemOf(category);
    if (item && item->action->menu())
        RemoveItemsUnder(item->action);
}

void cuiMenu::RemoveItemsUnder(QAction* action) {
    // A null action means the root widget.
    QWidget* container = action ? action->menu() : root_.data();
    if (!container)
        return;
    for (QAction* child : container->actions()) {
        // Recursing first removes the grandchildren's items before their container is scheduled
        // for deletion.
        if (child->menu())
            RemoveItemsUnder(child);
        container->removeAction(child);
        QMenu* menu = child->menu();
        // Deferred deletion keeps an action whose trigger is still being handled alive until
        // control returns to the event loop.
        if (menu)
            menu->deleteLater();
        // A menu's own menuAction goes with the menu, while an action that merely had a menu
        // attached is deleted on its own.
        if (!menu || menu->menuAction() != child)
            child->deleteLater();
    }
    // Only the Items owned by this container are dropped; their cells stay in the definition sets.
    std::erase_if(items_, [container](const std::unique_ptr<Item>& item) {
        return item->owner == container;
    });
}

void cuiMenu::OnEvent(const cmcEvent& event) {
    switch (event.id) {
    case EventId::kRebuildMenus:
        Update();
        break;
    case EventId::kUpdateMenuCategory:
        // The event's second value carries the category.
        ClearSubItems(static_cast<int>(event.b));
        break;
    case EventId::kFillMenuFromPopup:
        // Filling needs both a definition text and a sub-item click handler.
        if (event.Text() && subItemClick_)
            FillSubItems(static_cast<int>(event.b), event.Text(), subItemClick_);
        break;
    default:
        break;
    }
}
