// Shows the program's messages as Qt message boxes owned by the active window.
#pragma once

#include "text/AppMessageBox.h"

class QtMessagePresenter : public MessagePresenter {
public:
    int Show(const QString& text, const QString& caption, unsigned style) override;
};
