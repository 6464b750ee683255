#include "sheet/SystemColours.h"

namespace {

// Mixes the channels of a and b as (wa x a + b + round) / (wa + 1).
CellColor Mix(CellColor a, CellColor b, unsigned weight, unsigned round) {
    CellColor result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned ca = (a >> shift) & 0xFF;
        const unsigned cb = (b >> shift) & 0xFF;
        result |= ((weight * ca + cb + round) / (weight + 1)) << shift;
    }
    return result;
}

} // namespace

SystemColours SystemColours::Classic() {
    SystemColours colours;
    colours.rgb = {
        0x000000, // 0 (none)
        0x808000, // clBackground
        0x6A240A, // clActiveCaption
        0x808080, // clInactiveCaption
        0xC8D0D4, // clMenu
        0xFFFFFF, // clWindow
        0x000000, // clWindowFrame
        0x000000, // clMenuText
        0x000000, // clWindowText
        0xFFFFFF, // clCaptionText
        0xC8D0D4, // clActiveBorder
        0xC8D0D4, // clInactiveBorder
        0x808080, // clAppWorkSpace
        0x6A240A, // clHighlight
        0xFFFFFF, // clHighlightText
        0xC8D0D4, // clBtnFace
        0x808080, // clBtnShadow
        0x808080, // clGrayText
        0x000000, // clBtnText
        0xC8D0D4, // clInactiveCaptionText
        0xFFFFFF, // clBtnHighlight
    };
    return colours;
}

CellColor SystemColours::Resolve(CellColor colour) const {
    if ((colour & kSystemColourFlag) == 0)
        return colour & 0xFFFFFF;
    const CellColor index = colour & 0xFFFFFF;
    return index < rgb.size() ? rgb[index] : 0;
}

CellColor SelectedLineTint(CellColor window, CellColor text) {
    return Mix(window, text, 7, 4);
}

CellColor InactiveSelectionTint(CellColor window, CellColor text) {
    return Mix(window, text, 3, 2);
}
