#include "ui/CloneProgressWindow.h"

#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kBarWidth = 256;
constexpr int kBarHeight = 16;
constexpr int kMarginX = 16;
constexpr int kMarginY = 8;

} // namespace

// The paint box: cell i covers w * i to w * (i + 1) - 1 with
// w = (width + 1) / 32, highlighted while i is below the filled figure, and
// its last column always in the window colour, a gap between cells.
class CloneProgressWindow::BarBox : public QWidget {
public:
    explicit BarBox(CloneProgressWindow* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor window = palette().color(QPalette::Base);
        const QColor lit = palette().color(QPalette::Active, QPalette::Highlight);
        const int cellWidth = (width() + 1) / CloneProgress::kCells;
        painter.fillRect(rect(), window);
        for (int cell = 0; cell < CloneProgress::kCells; ++cell) {
            if (cell < owner_->filled_)
                painter.fillRect(cellWidth * cell, 0, cellWidth - 1, height(), lit);
        }
    }

private:
    CloneProgressWindow* owner_;
};

CloneProgressWindow::CloneProgressWindow(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      mainWindow_(mainWindow) {
    setObjectName("CloneProgressWindow");
    setWindowTitle(QStringLiteral("Cloning"));
    panel_ = new QFrame(this);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(1);
    bar_ = new BarBox(this, panel_);
    const int frame = panel_->frameWidth();
    panel_->setGeometry(kMarginX, kMarginY, kBarWidth + 2 * frame, kBarHeight + 2 * frame);
    bar_->setGeometry(frame, frame, kBarWidth, kBarHeight);
    setFixedSize(panel_->width() + 2 * kMarginX, panel_->height() + 2 * kMarginY);
}

void CloneProgressWindow::Open() {
    filled_ = 0;
    CentreOverOwner(*this, mainWindow_);
    // Kept above the main window without being its child, so that disabling
    // the main window leaves this one enabled.
    winId();
    if (mainWindow_ && mainWindow_->window()->windowHandle())
        windowHandle()->setTransientParent(mainWindow_->window()->windowHandle());
    show();
    if (mainWindow_)
        mainWindow_->setEnabled(false);
}

void CloneProgressWindow::Paint(int filled, int, int) {
    filled_ = filled;
    bar_->repaint();
}

void CloneProgressWindow::Close() {
    hide();
}

void CloneProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

QWidget* CloneProgressWindow::Bar() const {
    return bar_;
}
