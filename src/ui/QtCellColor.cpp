#include "ui/QtCellColor.h"

#include <array>
#include <cstdint>

namespace {

constexpr CellColor kSystemColourFlag = 0xFF000000;

struct PaletteColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colours by number (clScrollBar 0 to clBtnHighlight 0x14) as the
// palette's groups and roles give them.
constexpr std::array<PaletteColour, 0x15> kSystemColours = {{
    {QPalette::Active, QPalette::Button},            // scroll bar
    {QPalette::Active, QPalette::Window},            // background
    {QPalette::Active, QPalette::Highlight},         // active caption
    {QPalette::Inactive, QPalette::Highlight},       // inactive caption
    {QPalette::Active, QPalette::Window},            // menu
    {QPalette::Active, QPalette::Base},              // window
    {QPalette::Active, QPalette::Shadow},            // window frame
    {QPalette::Active, QPalette::WindowText},        // menu text
    {QPalette::Active, QPalette::Text},              // window text
    {QPalette::Active, QPalette::HighlightedText},   // caption text
    {QPalette::Active, QPalette::Mid},               // active border
    {QPalette::Inactive, QPalette::Mid},             // inactive border
    {QPalette::Active, QPalette::Dark},              // application work space
    {QPalette::Active, QPalette::Highlight},         // highlight
    {QPalette::Active, QPalette::HighlightedText},   // highlighted text
    {QPalette::Active, QPalette::Button},            // button face
    {QPalette::Active, QPalette::Dark},              // button shadow
    {QPalette::Disabled, QPalette::Text},            // grey text
    {QPalette::Active, QPalette::ButtonText},        // button text
    {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {QPalette::Active, QPalette::Light},             // button highlight
}};

} // namespace

QColor ToQColor(CellColor colour, const QPalette& palette) {
    if ((colour & kSystemColourFlag) == kSystemColourFlag) {
        const std::uint32_t number = colour & 0xFF;
        if (number >= kSystemColours.size())
            return palette.color(QPalette::Active, QPalette::Text);
        const PaletteColour& entry = kSystemColours[number];
        return palette.color(entry.group, entry.role);
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}
