/*
 * Appends the text of each diagnostic-log event to a read-only fixed-width box that keeps at most
 * kMaxLines blocks, dropping the oldest first. The window listens from construction to
 * destruction.
 */
#include "ui/DebugLogWindow.h"

#include "app/AppObjects.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "ui/UiText.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

DebugLogWindow::DebugLogWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("DebugLogWindow");
    setWindowTitle(QStringLiteral("Debug"));
    lines_ = new QPlainTextEdit(this);
    lines_->setReadOnly(true);
    lines_->setMaximumBlockCount(kMaxLines);
    lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    resize(560, 320);
    EvMan().Subscribe<&DebugLogWindow::HandleEvent>(this);
}

DebugLogWindow::~DebugLogWindow() {
    EvMan().Unsubscribe<&DebugLogWindow::HandleEvent>(this);
}

void DebugLogWindow::HandleEvent(const cmcEvent& event) {
    // Events that carry no text are ignored.
    if (event.id == EventId::kDiagnosticLog && event.Text())
        lines_->appendPlainText(UiText(event.Text()));
}
