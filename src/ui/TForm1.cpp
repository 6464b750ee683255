#include "ui/TForm1.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/SystemLanguage.h"
#include "base/WindowBounds.h"
#include "base/indEnviron.h"
#include "clone/indCloneMan.h"
#include "sheet/FormFonts.h"
#include "text/cmcGTex.h"
#include "ui/CloneProgressWindow.h"
#include "ui/QtCellFont.h"
#include "ui/ServiceShortcuts.h"
#include "ui/TForm2.h"
#include "ui/UiText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 200;
constexpr int kSplitterWidth = 3;
constexpr int kSplitterMinSize = 8;
constexpr int kPanelBevel = 2;
constexpr int kFirstStatusPanelMin = 100;

QFrame* MakePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(kPanelBevel);
    return panel;
}

WorkArea WorkAreaOf(const QScreen* screen) {
    const QRect r = screen->availableGeometry();
    return WorkArea{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("TForm1");
    SetCaption(GTex().GetText("GI_Sys_AppTitle"));
    setFont(ToQFont(
        CellDescriptionFont(GTex(), "GI_Form_Main_BasicCell",
                            DefaultFontFace(Environ().Language(), SystemPrimaryLanguage()))));
    setMinimumSize(kMinWidth, kMinHeight);
    ApplyStoredBounds();
    BuildFrame();
    progress_ = new CloneProgressWindow(this);
    AddServiceShortcuts(*this);
    MainCtl().CloneManager().SetProgressView(progress_);
    MainCtl().AttachView(this);
}

TForm1::~TForm1() {
    MainCtl().DetachView(this);
    MainCtl().CloneManager().SetProgressView(nullptr);
    delete progress_;
}

void TForm1::ApplyStoredBounds() {
    const indEnviron& env = Environ();
    WindowBounds bounds{env.Left(), env.Top(), env.Width(), env.Height()};
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        bounds = ClampToWorkArea(bounds, WorkAreaOf(screen));
    resize(bounds.width, bounds.height);
    move(bounds.left, bounds.top);
}

void TForm1::BuildFrame() {
    menuBar()->setObjectName("MainMenu");

    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("MainToolBar");
    toolBar_->setMovable(false);
    toolBar_->setVisible(Environ().ToolbarVisible());

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter");
    splitter_->setHandleWidth(kSplitterWidth);
    splitter_->setOpaqueResize(true);
    splitter_->setChildrenCollapsible(false);
    leftPanel_ = MakePanel(splitter_);
    leftPanel_->setObjectName("TreePane");
    leftPanel_->setMinimumWidth(kSplitterMinSize);
    rightPanel_ = MakePanel(splitter_);
    rightPanel_->setObjectName("SheetPane");
    splitter_->addWidget(leftPanel_);
    splitter_->addWidget(rightPanel_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    const int treeWidth = std::max(Environ().SplitterV(), kSplitterMinSize);
    splitter_->setSizes({treeWidth, std::max(width() - treeWidth - kSplitterWidth, 0)});
    setCentralWidget(splitter_);

    statusText_ = new QLabel(this);
    statusText_->setObjectName("StatusPanel0");
    statusSecond_ = new QLabel(this);
    statusSecond_->setObjectName("StatusPanel1");
    statusBar()->setSizeGripEnabled(false);
    statusText_->setMinimumWidth(kFirstStatusPanelMin);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(statusSecond_);
    statusBar()->setVisible(true);
    LayoutStatusPanels();
}

// The second panel is as wide as the status bar is high; the first one
// stretches over the rest, but not below 100 pixels.
void TForm1::LayoutStatusPanels() {
    statusSecond_->setFixedWidth(statusBar()->height());
}

void TForm1::Start() {
    hide();
    indEnviron& env = Environ();
    env.RecomputeSetupState();
    if (env.SetupState() == 0 || env.SetupState() == 4) {
        auto* dialog = new TForm2();
        dialog->show();
    } else {
        ShowAndActivate();
    }
}

void TForm1::SetCaption(const std::string& caption) {
    setWindowTitle(UiText(caption));
}

bool TForm1::IsShown() const {
    return isVisible();
}

bool TForm1::IsActive() const {
    return isVisible() && isActiveWindow();
}

void TForm1::SetStatusText(const std::string& text) {
    statusText_->setText(UiText(text));
}

void TForm1::SetWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::CloseWindow() {
    close();
}

// The end of an exchange is announced after the next one may have begun: the
// window stays disabled while the progress window is up.
void TForm1::ShowAndActivate() {
    show();
    SetEnabled(true);
    raise();
    activateWindow();
}

void TForm1::SetEnabled(bool enabled) {
    setEnabled(enabled && !progress_->isVisible());
}

void TForm1::SetToolbarVisible(bool visible) {
    toolBar_->setVisible(visible);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    MainCtl().UpdateCaption();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutStatusPanels();
}

// The restored rectangle is stored, so a maximised window keeps its normal
// bounds for the next start.
void TForm1::StoreBounds() {
    indEnviron& env = Environ();
    const bool restored = !(isMaximized() || isMinimized() || isFullScreen());
    const QPoint topLeft = restored ? pos() : normalGeometry().topLeft();
    const QSize size = restored ? this->size() : normalGeometry().size();
    env.SetLeft(topLeft.x());
    env.SetTop(topLeft.y());
    env.SetWidth(size.width());
    env.SetHeight(size.height());
    env.SetSplitterV(leftPanel_->width());
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!MainCtl().QueryClose()) {
        event->ignore();
        return;
    }
    StoreBounds();
    event->accept();
    QApplication::quit();
}
