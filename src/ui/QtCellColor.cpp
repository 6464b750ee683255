/*
 * Converts between packed 0x00BBGGRR colours and QColor, and builds the system colour table from a
 * Qt palette. FromQColor puts red in the low byte, green in the next and blue in the third, and
 * ToQColor reads the same bytes back. SystemColoursOf starts from the classic table and overwrites
 * each named entry with a palette colour. ToQColor with a palette resolves a colour through that
 * table.
 */
#include "ui/QtCellColor.h"

#include "sheet/NameTables.h"

#include <QPalette>

#include <string_view>

namespace {

// Example: QColor(0x12, 0x34, 0x56) packs to 0x00563412.
CellColor FromQColor(const QColor& colour) {
    return static_cast<CellColor>(colour.red()) | (static_cast<CellColor>(colour.green()) << 8) |
           (static_cast<CellColor>(colour.blue()) << 16);
}

} // namespace

QColor ToQColor(CellColor colour) {
    // The top byte is masked away and never reaches the QColor.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QColor ToQColor(CellColor colour, const QPalette& palette) {
    // The table is rebuilt from the palette on every call.
    return ToQColor(SystemColoursOf(palette).Resolve(colour));
}

SystemColours SystemColoursOf(const QPalette& palette) {
    SystemColours colours = SystemColours::Classic();
    const auto set = [&](std::string_view name, QPalette::ColorGroup group,
                         QPalette::ColorRole role) {
        std::uint32_t value = 0;
        // The table slot is the low byte of the value that the name looks up.
        LookUpColour(name, value);
        colours.rgb[value & 0xFF] = FromQColor(palette.color(group, role));
    };
    set("clWindow", QPalette::Active, QPalette::Base);
    set("clWindowText", QPalette::Active, QPalette::Text);
    set("clHighlight", QPalette::Active, QPalette::Highlight);
    set("clHightlightText", QPalette::Active, QPalette::HighlightedText);
    set("clBtnFace", QPalette::Active, QPalette::Button);
    set("clBtnText", QPalette::Active, QPalette::ButtonText);
    set("clBtnShadow", QPalette::Active, QPalette::Dark);
    set("clBtnHighlight", QPalette::Active, QPalette::Light);
    set("clGrayText", QPalette::Disabled, QPalette::Text);
    set("clMenu", QPalette::Active, QPalette::Window);
    set("clMenuText", QPalette::Active, QPalette::WindowText);
    set("clAppWorkSpace", QPalette::Active, QPalette::Mid);
    return colours;
}
