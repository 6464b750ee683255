/*
 * Registers three window-wide shortcuts on the given window. Each one posts its event id, with
 * zero arguments, to the event manager instead of opening a window itself.
 */
#include "ui/ServiceShortcuts.h"

#include "app/AppObjects.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"

#include <QShortcut>
#include <QWidget>

void AddServiceShortcuts(QWidget& window) {
    const struct {
        QKeyCombination keys;
        int event;
    } shortcuts[] = {
        {Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E, EventId::kOpenEepromWindow},
        {Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_D, EventId::kOpenDebugWindow},
        {Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C, EventId::kOpenCompareWindow},
    };
    for (const auto& shortcut : shortcuts) {
        // The window is the parent, so it deletes the shortcut.
        auto* action = new QShortcut(QKeySequence(shortcut.keys), &window);
        // The event id is copied out of the local table, because the lambda outlives this
        // function.
        const int event = shortcut.event;
        QObject::connect(action, &QShortcut::activated, &window,
                         [event] { EvMan().Post(event, 0, 0); });
    }
}
