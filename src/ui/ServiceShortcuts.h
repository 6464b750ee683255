// The key combinations that open the service windows, which the menus do
// not offer: Ctrl+Alt+Shift+E the memory image, +D the log, +C the
// comparison with the snapshot.
#pragma once

class QWidget;

void AddServiceShortcuts(QWidget& window);
