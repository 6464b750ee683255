/*
 * Implements copying and model inheritance of cell records: a copy duplicates the owned font but
 * shares the model and variable pointers, and the font and pop-up menu lookups walk the model
 * chain so a cell lacking its own value uses its model's.
 */
#include "sheet/cmcCellObj.h"

cmcCellObj::cmcCellObj(const cmcCellObj& other)
    : model(other.model), vars(other.vars),
      font(other.font ? std::make_unique<CellFont>(*other.font) : nullptr),
      popupMenu(other.popupMenu), colCutPopupMenu(other.colCutPopupMenu) {
    CopyPlainFields(other);
}

cmcCellObj& cmcCellObj::operator=(const cmcCellObj& other) {
    if (this != &other) {
        // Copying into a temporary first means a throw during the copy leaves *this unchanged.
        cmcCellObj copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void cmcCellObj::CopyPlainFields(const cmcCellObj& from) {
    cellType = from.cellType;
    category = from.category;
    index = from.index;
    param = from.param;
    imageIndex = from.imageIndex;
    hAlign = from.hAlign;
    vAlign = from.vAlign;
    autoWidth = from.autoWidth;
    autoHeight = from.autoHeight;
    wrap = from.wrap;
    joinLeft = from.joinLeft;
    bottomLine = from.bottomLine;
    rightLine = from.rightLine;
    selectable = from.selectable;
    followRow = from.followRow;
    userFlags = from.userFlags;
    color = from.color;
    text = from.text;
}

void cmcCellObj::ResetFromModel() {
    vars = nullptr;
    // Font and menu names stay empty even with a model, so EffectiveFont and EffectivePopupMenu
    // reach the model's through the chain.
    font.reset();
    popupMenu.reset();
    colCutPopupMenu.reset();
    if (model)
        CopyPlainFields(*model);
    else
        CopyPlainFields(cmcCellObj());
}

const CellFont* cmcCellObj::EffectiveFont() const {
    for (const cmcCellObj* cell = this; cell; cell = cell->model) {
        if (cell->font)
            return cell->font.get();
    }
    return nullptr;
}

const std::string* cmcCellObj::EffectivePopupMenu(bool fixedRow) const {
    for (const cmcCellObj* cell = this; cell; cell = cell->model) {
        const std::optional<std::string>& name = fixedRow ? cell->colCutPopupMenu : cell->popupMenu;
        // An empty name does not hide a model's; the walk goes on to the next model.
        if (name && !name->empty())
            return &*name;
    }
    return nullptr;
}
