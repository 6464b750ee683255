#include "ui/TForm1.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/NativePath.h"
#include "base/SystemLanguage.h"
#include "base/WindowBounds.h"
#include "base/indEnviron.h"
#include "clone/indCloneMan.h"
#include "radio/catalogue/Dispatcher.h"
#include "sheet/FormFonts.h"
#include "text/cmcGTex.h"
#include "ui/CloneProgressWindow.h"
#include "ui/ImageLists.h"
#include "ui/MainStatusBar.h"
#include "ui/QtCellFont.h"
#include "ui/ServiceShortcuts.h"
#include "ui/TForm2.h"
#include "ui/UiText.h"
#include "ui/cuiMenu.h"
#include "ui/cuiToolBar.h"
#include "ui/cuiTree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 200;
constexpr int kSplitterWidth = 3;
constexpr int kSplitterMinSize = 8;
constexpr int kPanelBevel = 2;
constexpr CellColor kClBtnFace = ColourConstant("clBtnFace");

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

// The local file of a drop that brings exactly one, as the system knows its
// path.
std::optional<std::string> DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return std::nullopt;
    return NativePath(data->urls().front().toLocalFile()).toStdString();
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("TForm1");
    setAcceptDrops(true);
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

// The tool bar's rows sit above the panes, below the menu bar. Menu items
// and tool buttons ask the field catalogue for their states and send it
// their clicks.
void TForm1::BuildFrame() {
    menuBar()->setObjectName("MainMenu");
    const MenuDispatcher dispatcher{static_cast<cmcDispatchFunction>(&CatalogueDispatch),
                                    MainCtl().CommandContext(), &EvMan()};
    menu_ = std::make_unique<cuiMenu>(menuBar(), GTex(), MainCtl().Parser(), "GI_Menu_Main",
                                      dispatcher);
    menu_->SetImageList(&ToolBarImage);
    BuildMenus();

    auto* frame = new QWidget(this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = std::make_unique<cuiToolBar>(frame, GTex(), MainCtl().Parser(), "GI_ToolBar_Main",
                                            dispatcher);
    toolBar_->Build({});
    toolBar_->Widget()->setVisible(Environ().ToolbarVisible());
    layout->addWidget(toolBar_->Widget());
    BuildPanes(frame);
    layout->addWidget(splitter_, 1);
    setCentralWidget(frame);

    status_ = new MainStatusBar(statusBar(), EvMan());

    // F6 moves the focus between the tree and the sheet, whatever the sheet
    // does with Tab.
    auto* switchPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(switchPane, &QShortcut::activated, this, [this] { SwitchPane(); });
}

// Tree pane, splitter and sheet pane; the tree shows the controller's tree
// and reports the node chosen after the tree's change delay.
void TForm1::BuildPanes(QWidget* frame) {
    splitter_ = new QSplitter(Qt::Horizontal, frame);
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

    const int changeDelay = std::atoi(GTex().GetText("GI_Sys_TreeChangeDelay").c_str());
    tree_ = std::make_unique<cuiTree>(
        leftPanel_, EvMan(), changeDelay,
        [](const std::string& reference) { MainCtl().TreeNodeChosen(reference); });
}

// Every menu of the bar asks its items' states as it opens.
void TForm1::BuildMenus() {
    menu_->Build();
    for (QAction* action : menuBar()->actions()) {
        if (QMenu* menu = action->menu())
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });
    }
    UpdateMenus();
}

void TForm1::UpdateMenus() {
    menu_->SetHostId(reinterpret_cast<std::intptr_t>(MainCtl().Sheet()));
    menu_->Update();
}

void TForm1::SwitchPane() {
    if (SheetHasFocus())
        FocusTree();
    else
        FocusSheet();
}

// The window has two panes: Tab and Shift+Tab go from the one to the other.
bool TForm1::focusNextPrevChild(bool next) {
    if (tree_->Widget()->hasFocus() || SheetHasFocus()) {
        SwitchPane();
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

void TForm1::Start(std::optional<std::string> file) {
    pendingFile_ = std::move(file);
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
    status_->Show(text, kClWindowText, kClBtnFace);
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
    // A window over this one (the progress window, a dialog the user has to
    // answer) stays on top and keeps the keyboard.
    QWidget* above = progress_->isVisible() ? progress_ : QApplication::activeModalWidget();
    QWidget* target = above && above != this ? above : this;
    target->raise();
    target->activateWindow();
}

void TForm1::SetEnabled(bool enabled) {
    setEnabled(enabled && !progress_->isVisible());
}

void TForm1::SetToolbarVisible(bool visible) {
    toolBar_->Widget()->setVisible(visible);
}

// A file from the command line opens once the window shows, after the
// Initial Setup dialog when that ran first.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    MainCtl().UpdateCaption();
    if (pendingFile_) {
        QTimer::singleShot(0, this, [this] {
            if (!pendingFile_)
                return;
            const std::string file = std::move(*pendingFile_);
            pendingFile_.reset();
            MainCtl().OpenFile(file);
        });
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData()))
        event->acceptProposedAction();
}

// A dropped file opens as a file chosen in the open dialog does, with the
// same questions; the drop returns before them.
void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<std::string> file = DroppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [path = *file] { MainCtl().OpenFile(path); });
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
