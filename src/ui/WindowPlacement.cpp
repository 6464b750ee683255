/*
 * Centres a window over its owner when the owner is visible, and otherwise over the work area of
 * the window's own screen. It then clamps the frame inside that screen's work area.
 */
#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void CentreOverOwner(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner && owner->isVisible() ? owner->screen() : window.screen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : work.center());
    // The max keeps the upper bound no smaller than the lower one. A 1200-pixel frame in a work
    // area running from 0 to 999 gets bound max(0, -200) = 0, so it is pinned to the left edge.
    frame.moveLeft(std::clamp(frame.left(), work.left(),
                              std::max(work.left(), work.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), work.top(),
                             std::max(work.top(), work.bottom() - frame.height() + 1)));
    window.move(frame.topLeft());
}
