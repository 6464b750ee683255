/*
 * Adds two labels to the given status bar: a stretching first panel that fills its own background,
 * and a permanent second panel. The first panel shows the text of diagnostic-text events in the
 * colours the event carries. An event filter on the bar resizes the second panel after every
 * resize of the bar. The object is parented to the bar and listens from construction to
 * destruction.
 */
#include "ui/MainStatusBar.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "ui/QtCellColor.h"
#include "ui/UiText.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

constexpr int kFirstPanelMinWidth = 100;

} // namespace

MainStatusBar::MainStatusBar(QStatusBar* bar, cmcEvMan& events)
    : QObject(bar), bar_(bar), events_(events), first_(new QLabel(bar)), second_(new QLabel(bar)) {
    first_->setObjectName("StatusPanel0");
    second_->setObjectName("StatusPanel1");
    first_->setMinimumWidth(kFirstPanelMinWidth);
    // Without auto-fill, the label would not paint the Window colour that Show sets.
    first_->setAutoFillBackground(true);
    bar_->setSizeGripEnabled(false);
    bar_->addWidget(first_, 1);
    bar_->addPermanentWidget(second_);
    bar_->setVisible(true);
    bar_->installEventFilter(this);
    Layout();
    events_.Subscribe<&MainStatusBar::OnEvent>(this);
}

MainStatusBar::~MainStatusBar() {
    events_.Unsubscribe<&MainStatusBar::OnEvent>(this);
}

void MainStatusBar::Show(const std::string& text, CellColor textColour, CellColor backColour) {
    QPalette palette = bar_->palette();
    // Show starts from the bar's palette, so every role it does not set keeps the bar's colours.
    palette.setColor(QPalette::WindowText, ToQColor(textColour, palette));
    palette.setColor(QPalette::Window, ToQColor(backColour, palette));
    first_->setPalette(palette);
    first_->setText(UiText(text));
}

void MainStatusBar::Layout() {
    second_->setFixedWidth(bar_->height());
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::Resize)
        Layout();
    // The filter only watches for resizes and passes every event on unconsumed.
    return QObject::eventFilter(watched, event);
}

void MainStatusBar::OnEvent(const cmcEvent& ev) {
    if (ev.id != EventId::kDiagnosticText)
        return;
    const char* text = ev.Text();
    // Field a carries the text colour and b the background colour; a null text clears the panel.
    Show(text ? std::string(text) : std::string(), static_cast<CellColor>(ev.a),
         static_cast<CellColor>(ev.b));
}
