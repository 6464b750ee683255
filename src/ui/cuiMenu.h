// A menu bar or pop-up menu built from an overlay body, whose items ask the
// field catalogue for their state (checked, hidden, disabled, caption) and
// send it their clicks.
#pragma once

#include "sheet/BodyReader.h"
#include "sheet/cmcCellCapsule.h"

#include <QIcon>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class cmcEvMan;
class cmcGTex;
class MarkupParser;
struct cmcEvent;

// What a menu asks of the document side: the dispatcher, and the event
// manager through which the active sheet is asked for its current cell
// (event 12 with the host id) and which tells the menu to update itself
// (event 9) and to fill or empty an item's sub-menu (events 11 and 10).
struct MenuDispatcher {
    cmcDispatchFunction function = nullptr;
    void* context = nullptr;
    cmcEvMan* events = nullptr;
    // The id the active sheet answers event 12 for; 0: no sheet is asked.
    std::intptr_t hostId = 0;
};

class cuiMenu {
public:
    // What a click on an item does. Without one, the item's cell goes to the
    // dispatcher as command 13 and every item is updated afterwards.
    using ClickHandler = std::function<void(const cmcCellObj& cell)>;
    // The image of an image index; without one, items show no images.
    using ImageList = std::function<QIcon(int index)>;

    // root is the QMenuBar or QMenu whose actions this menu makes and owns.
    cuiMenu(QWidget* root, cmcGTex& store, MarkupParser& parser, std::string key,
            MenuDispatcher dispatcher, ClickHandler click = {});
    ~cuiMenu();
    cuiMenu(const cuiMenu&) = delete;
    cuiMenu& operator=(const cuiMenu&) = delete;

    void SetImageList(ImageList images) { images_ = std::move(images); }
    // The sheet whose current cell the items' requests carry.
    void SetHostId(std::intptr_t hostId) { dispatcher_.hostId = hostId; }
    // What a click on a sub-item filled by event 11 does.
    void SetSubItemClick(ClickHandler click) { subItemClick_ = std::move(click); }

    // Deletes the root's items and reads the definition again.
    void Build();
    // Asks the state of every item, depth first.
    void Update();
    // The first item, depth first, bound to the category; nullptr: none.
    QAction* FindByCategory(int category) const;
    // Fills the sub-menu of the item bound to the category from another
    // definition's body; its items' clicks go to the handler.
    void FillSubItems(int category, std::string_view definition, ClickHandler click);
    // Deletes the sub-items of the item bound to the category.
    void ClearSubItems(int category);

private:
    struct Item;

    void AddItems(QWidget* parent, std::vector<BodyItem>& items, const ClickHandler& click);
    void Clicked(Item& item);
    // The active sheet's current cell, copied into the parent request;
    // false when no sheet answers.
    bool QueryActiveCell();
    void RunRequest(cmcCellObj& cell, cmcCellCapsule& request, bool withParent);
    void UpdateItem(Item& item, bool withParent);
    Item* ItemOf(int category) const;
    void RemoveItemsUnder(QAction* action);
    void OnEvent(const cmcEvent& event);

    QPointer<QWidget> root_;
    cmcGTex& store_;
    MarkupParser& parser_;
    std::string key_;
    MenuDispatcher dispatcher_;
    ClickHandler click_;
    ClickHandler subItemClick_;
    ImageList images_;
    // The definitions read: the main body and the sub-menus filled on demand;
    // the items' cells refer to their base cells.
    std::vector<BodyDefinition> definitions_;
    std::vector<BodyDefinition> retired_;
    std::vector<std::unique_ptr<Item>> items_;
    cmcCellObj activeCell_;
    cmcCellCapsule parentRequest_;
};
