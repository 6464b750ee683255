// The pop-up menu of a grid's current cell: built from the menu definition
// the sheet names whenever that name changes, its item states asked from the
// sheet's dispatcher, its clicks sent to the sheet's current cell, and its
// short cuts active while the grid has the focus.
#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;
class MarkupParser;
class cuiGrid;
class cuiMenu;
class cuiSheet;

class GridPopupMenu {
public:
    // The menu lives on the grid and follows the sheet it shows.
    explicit GridPopupMenu(cuiGrid& grid);
    ~GridPopupMenu();
    GridPopupMenu(const GridPopupMenu&) = delete;
    GridPopupMenu& operator=(const GridPopupMenu&) = delete;

    // Builds the menu of the definition (empty: none) for the sheet.
    void Rebuild(cuiSheet* sheet, const std::string& name);
    QMenu* Menu() const { return menu_; }
    // The enabled item whose short cut the key is; nullptr when none.
    QAction* ActionForKey(const QKeyEvent& event) const;
    const std::string& Name() const { return name_; }

private:
    cuiGrid& grid_;
    QPointer<QMenu> menu_;
    std::unique_ptr<MarkupParser> parser_;
    std::unique_ptr<cuiMenu> items_;
    std::string name_;
    std::vector<QPointer<QAction>> shortcuts_; // the items' actions added to the grid
};
