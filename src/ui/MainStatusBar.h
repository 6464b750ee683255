// The main window's status bar: two panels without bevel; the first shows the
// texts and colours that event 4 carries, the second is as wide as the bar is
// high.
#pragma once

#include "sheet/MarkupNames.h"

#include <QObject>

#include <string>

class QLabel;
class QStatusBar;
class cmcEvMan;
struct cmcEvent;

class MainStatusBar : public QObject {
    Q_OBJECT
public:
    MainStatusBar(QStatusBar* bar, cmcEvMan& events);
    ~MainStatusBar() override;
    MainStatusBar(const MainStatusBar&) = delete;
    MainStatusBar& operator=(const MainStatusBar&) = delete;

    // The first panel's text (code page 932) in the colours given.
    void Show(const std::string& text, CellColor textColour, CellColor backColour);
    // Sizes the second panel after the bar's height changed.
    void Layout();

    QLabel* FirstPanel() const { return first_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEvent(const cmcEvent& ev);

    QStatusBar* bar_;
    cmcEvMan& events_;
    QLabel* first_;
    QLabel* second_;
};
