// What the main controller asks of the main window, so that the controller's
// logic needs no window toolkit.
#pragma once

#include <string>

class MainView {
public:
    virtual ~MainView() = default;
    // Window caption and application title (code page 932 text).
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool IsShown() const = 0;
    // Shows the window, enables it and gives it the keyboard focus.
    virtual void ShowAndActivate() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetToolbarVisible(bool visible) = 0;
};
