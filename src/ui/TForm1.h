// The main window: frame (menu bar, tool bar, tree pane, splitter, sheet pane,
// status bar), its placement on the desktop, and the close query.
#pragma once

#include "app/MainView.h"

#include <QMainWindow>

class QFrame;
class QLabel;
class QSplitter;
class QToolBar;

class TForm1 : public QMainWindow, public MainView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the Initial Setup dialog or the window itself, as the setup
    // state asks.
    void Start();

    void SetCaption(const std::string& caption) override;
    bool IsShown() const override;
    void ShowAndActivate() override;
    void SetEnabled(bool enabled) override;
    void SetToolbarVisible(bool visible) override;

    QFrame* TreePane() const { return leftPanel_; }
    QFrame* SheetPane() const { return rightPanel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyStoredBounds();
    void BuildFrame();
    void LayoutStatusPanels();
    void StoreBounds();

    QToolBar* toolBar_ = nullptr;
    QFrame* leftPanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QFrame* rightPanel_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusSecond_ = nullptr;
};
