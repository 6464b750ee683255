// The record that the mark-up makes of one grid cell, menu item, tool button or
// tree node: model link, binding (type, category, index, parameter), layout
// flags, colour, font, pop-up menu names and static text.
#pragma once

#include "sheet/CellFont.h"
#include "sheet/NameTables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The cell variables @ch0 to @ch9 of one sheet.
using CellVariables = std::array<int, 10>;

inline constexpr CellColor kClWindow = ColourConstant("clWindow");

enum CellAlignH : std::uint8_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum CellAlignV : std::uint8_t { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };
enum CellRightLine : std::uint8_t { kRightLineNone = 0, kRightLineFull = 1, kRightLineLower = 2 };

class cmcCellObj {
public:
    cmcCellObj() = default;
    ~cmcCellObj() = default;
    // Copies every field, duplicating the owned texts and font.
    cmcCellObj(const cmcCellObj& other);
    cmcCellObj& operator=(const cmcCellObj& other);
    cmcCellObj(cmcCellObj&&) noexcept = default;
    cmcCellObj& operator=(cmcCellObj&&) noexcept = default;

    // Back to the defaults, keeping the model link; then, with a model, every
    // field of the model except its font and pop-up menu names.
    void ResetFromModel();

    // The cell's own font, else the first one along its model chain; nullptr
    // when there is none.
    const CellFont* EffectiveFont() const;
    // The pop-up menu name along the model chain: colCutPopupMenu for a cell
    // in a fixed row, otherwise popupMenu; the first non-empty name wins.
    const std::string* EffectivePopupMenu(bool fixedRow) const;

    const cmcCellObj* model = nullptr;
    CellVariables* vars = nullptr; // only while the attribute block is parsed
    int cellType = kNoCellType;
    int category = kNoCategory;
    int index = 0;
    std::optional<std::string> param;
    int imageIndex = -1;
    std::uint8_t hAlign = kAlignLeft;
    std::uint8_t vAlign = kAlignTop;
    bool autoWidth = false;
    bool autoHeight = false;
    bool wrap = false;
    bool joinLeft = false;
    bool bottomLine = false;
    std::uint8_t rightLine = kRightLineNone;
    bool selectable = false;
    bool followRow = false;
    std::uint8_t userFlags = 0;
    CellColor color = kClWindow;
    std::unique_ptr<CellFont> font;
    std::optional<std::string> popupMenu;
    std::optional<std::string> colCutPopupMenu;
    std::optional<std::string> text;

private:
    // Every field but the model link, the variables, the font and the pop-up
    // menu names.
    void CopyPlainFields(const cmcCellObj& from);
};
