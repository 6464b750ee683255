// Where the program's small windows appear: centred over the window that
// owns them (or the screen when it is hidden), inside the work area.
#pragma once

class QWidget;

void CentreOverOwner(QWidget& window, const QWidget* owner);
