/*
 * Maps Qt key codes and modifier flags onto the sheet's own key values and modifier bits; any key
 * not listed becomes SheetKey::Other.
 */
#include "ui/grid/GridKeys.h"

SheetKey SheetKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp:
        return SheetKey::PageUp;
    case Qt::Key_PageDown:
        return SheetKey::PageDown;
    case Qt::Key_Home:
        return SheetKey::Home;
    case Qt::Key_End:
        return SheetKey::End;
    case Qt::Key_Left:
        return SheetKey::Left;
    case Qt::Key_Right:
        return SheetKey::Right;
    case Qt::Key_Up:
        return SheetKey::Up;
    case Qt::Key_Down:
        return SheetKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return SheetKey::Enter;
    case Qt::Key_Escape:
        return SheetKey::Escape;
    default:
        break;
    }
    // F1 to F12 become function keys numbered from 1, so Qt::Key_F3 gives FunctionKey(3).
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return FunctionKey(qtKey - Qt::Key_F1 + 1);
    return SheetKey::Other;
}

// Only Shift, Control and Alt carry over; Meta and the other flags are dropped.
unsigned SheetModifiersOf(Qt::KeyboardModifiers modifiers) {
    unsigned bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= kModShift;
    if (modifiers & Qt::ControlModifier)
        bits |= kModCtrl;
    if (modifiers & Qt::AltModifier)
        bits |= kModAlt;
    return bits;
}
