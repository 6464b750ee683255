// Reads the "_BasicCell" and "_Body" entries of a menu, pop-up menu, tool bar
// or tree into items with their levels and nesting, each with its parsed
// cell. The windows turn these items into menu items, buttons and nodes.
#pragma once

#include "sheet/cmcCellObj.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cmcGTex;
class MarkupParser;

// How the body lines are read: menus and trees take the part after the first
// "+" and nest by indentation; a tool bar takes whole lines without nesting.
enum class BodyKind { Menu, Tree, ToolBar };

// What one body line makes.
enum class BodyItemKind {
    Item,      // a menu item, a tree node or a tool button
    Separator, // menus: caption "-"; tool bar: "-", an 8-pixel gap
    RowBreak,  // tool bar: "/", a 1-pixel gap that starts a new row of buttons
};

struct BodyItem {
    BodyItemKind kind = BodyItemKind::Item;
    int level = 0;       // characters before the "+" (0 on a tool bar)
    int line = 0;        // the body line the item was read from
    std::string caption; // the cell's trimmed text
    cmcCellObj cell;     // model: the definition's base cell
    std::vector<BodyItem> children;
};

// A definition read whole: the base cell (its address stays fixed, the items'
// cells refer to it as their model) and the top-level items in order.
struct BodyDefinition {
    std::unique_ptr<cmcCellObj> base;
    std::vector<BodyItem> items;
};

// Reads key + "_BasicCell" (line 0, no model, no variables) and key + "_Body"
// up to the line that begins with "#". A menu or tree line without "+" makes
// nothing. A line with a higher level than the one before nests under the
// item just made, one with the same level is its sibling and one with a lower
// level ends the list it belongs to. A missing entry is fatal (the store's
// rule).
BodyDefinition ReadBody(cmcGTex& store, MarkupParser& parser, std::string_view key, BodyKind kind);

// Calls each(item) for every item, depth first, in body order.
template <class Items, class Each> void ForEachBodyItem(Items& items, const Each& each) {
    for (auto& item : items) {
        each(item);
        ForEachBodyItem(item.children, each);
    }
}
