// The request record through which sheets, menus, tool bars and selection lists
// ask the field catalogue to draw a cell, or tell it what the user did to one,
// and the dispatcher that answers it.
#pragma once

#include <cstdint>
#include <string>

class CellCanvas;
class cmcCellObj;
class cmcCellCapsule;
class cuiSheet;

// A cell's rectangle in grid pixels; right and bottom are inclusive.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const CellRect&) const = default;
};

// Bits of cmcCellCapsule::flags.
inline constexpr std::uint8_t kCapsuleCurrent = 1;  // current cell, or drawn selected
inline constexpr std::uint8_t kCapsulePrinting = 2; // printing or preview
inline constexpr std::uint8_t kCapsuleWarning = 4;  // out: warning mark
inline constexpr std::uint8_t kCapsuleError = 8;    // out: error mark

// Bits of cmcCellCapsule::rangeFlags.
inline constexpr std::uint8_t kRangeActive = 1; // in: a multi-selection is active
inline constexpr std::uint8_t kRangeSelect = 2; // out: select rangeLow..rangeHigh

// cmcCellCapsule::mode.
inline constexpr int kModeCommand = 0;
inline constexpr int kModeTextEntered = 1;
inline constexpr int kModeListChoice = 2;

// cmcCellCapsule::markPosition.
inline constexpr int kMarkAuto = 0;
inline constexpr int kMarkLeft = 1;
inline constexpr int kMarkRight = 2;
inline constexpr int kMarkAfterText = 3;

// Command codes a sheet sends besides typed characters (1 to 255).
inline constexpr int kCmdDraw = 0; // drawing, or a pop-up menu item with argument
inline constexpr int kCmdEnter = 13;
inline constexpr int kCmdDoubleClick = 256;
inline constexpr int kCmdLeftBlocked = 0x2500;
inline constexpr int kCmdRightBlocked = 0x2700;
inline constexpr int kCmdF1 = 0x7000; // F1 to F12: 0x7000 to 0x7B00
inline constexpr int kCmdCompositionStart = 0x10007;
inline constexpr int FunctionKeyCommand(int n) {
    return kCmdF1 + (n - 1) * 0x100;
}

// What the catalogue calls back on the asking sheet: repaint the cells that
// match the request's cell under the given bits, or open the editor again.
struct CapsuleRepaintCallback {
    void (*function)(void* target, const cmcCellCapsule& request, int bits) = nullptr;
    void* target = nullptr;
};
struct CapsuleReopenCallback {
    void (*function)(void* target, const cmcCellCapsule& request) = nullptr;
    void* target = nullptr;
};

class cmcCellCapsule {
public:
    // Every field back to its default.
    void Reset() { *this = cmcCellCapsule(); }

    // Calls the sheet's repaint callback when one is set.
    void RepaintMatching(int bits) const {
        if (repaintMatching.function)
            repaintMatching.function(repaintMatching.target, *this, bits);
    }
    // Calls the sheet's reopen callback when one is set.
    void ReopenEditor() const {
        if (reopenEditor.function)
            reopenEditor.function(reopenEditor.target, *this);
    }

    const cmcCellCapsule* parent = nullptr; // the request that opened this sheet
    // The grid the request comes from (a sheet's view, or the sheet itself
    // when it has none; a menu's host); both are set.
    void* grid = nullptr;
    void* grid2 = nullptr;
    cmcCellObj* cell = nullptr;
    CellCanvas* canvas = nullptr; // drawing surface of a drawing request
    void* owner = nullptr;        // the sheet's owner component
    CellRect rect;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 1024;
    int command = 0;
    int argument = 0;
    std::string inputText;
    std::string outputText;
    std::uint8_t normalLength = 255;
    std::string callText;
    std::string argumentText;
    std::uint8_t flags = 0;
    int markPosition = kMarkAuto;
    int mode = kModeCommand;
    int jump = 0;
    int jumpType = 0;
    int jumpCategory = 0;
    int jumpIndex = 0;
    int repeatCommand = 0;
    cuiSheet* sheet = nullptr;
    std::uint8_t rangeFlags = 0;
    int rangeLow = 0;
    int rangeHigh = 0;
    CapsuleRepaintCallback repaintMatching;
    CapsuleReopenCallback reopenEditor;
};

// The dispatcher: interactive is 1 for commands a sheet sends and 0 for
// drawing requests, menu and tool-bar items. For a sheet command it answers 0
// (nothing), 1 (clear the multi-selection) or 2 (open the in-place editor).
using cmcDispatchFunction = int (*)(void* context, cmcCellCapsule& request, int interactive);

inline constexpr int kDispatchNothing = 0;
inline constexpr int kDispatchClearSelection = 1;
inline constexpr int kDispatchOpenEditor = 2;
