/*
 * A top-level window, owned by the main window, lists the lines that ImageDifferenceLines gives
 * for the controller's snapshot and current images in a read-only fixed-width box. The Snapshot
 * button sends the take-snapshot event and then lists again. The list is also rebuilt on each
 * image-changed event while the window is visible.
 */
#include "ui/CompareWindow.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/image/ImageComparison.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CompareWindow::CompareWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("CompareWindow");
    setWindowTitle(QStringLiteral("Debug compare"));
    lines_ = new QPlainTextEdit(this);
    lines_->setReadOnly(true);
    lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    snapshot_ = new QPushButton(QStringLiteral("&Snapshot"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(snapshot_, 0, Qt::AlignRight);
    connect(snapshot_, &QPushButton::clicked, this, [this] {
        // The event is sent first, so Refresh reads whatever snapshot the controller holds
        // afterwards.
        EvMan().Send(EventId::kTakeSnapshot, 0, 0);
        Refresh();
    });
    resize(320, 480);
    EvMan().Subscribe<&CompareWindow::HandleEvent>(this);
}

CompareWindow::~CompareWindow() {
    EvMan().Unsubscribe<&CompareWindow::HandleEvent>(this);
}

void CompareWindow::Refresh() {
    QStringList text;
    for (const std::string& line :
         ImageDifferenceLines(MainCtl().SnapshotImage(), MainCtl().CurrentImage()))
        text << QString::fromLatin1(line.c_str());
    lines_->setPlainText(text.join('\n'));
}

void CompareWindow::HandleEvent(const cmcEvent& event) {
    // A hidden window skips the update and shows its old list until the next change or snapshot.
    if (event.id == EventId::kImageChanged && isVisible())
        Refresh();
}
