/*
 * Opens the help window and the context-help pop-up on demand, both owned by the main window and
 * held through QPointer, so deleting them leaves null. An application-wide event filter records
 * modal windows as they show and hide. After each change, and after each opening, both help
 * windows get the newest visible modal window as their transient parent, so they stay usable
 * beside it. Without a QApplication, the Show calls return kNoEngine and no filter is installed.
 */
#include "ui/cuiHtmlHelp.h"

#include "app/HelpPopupPlacement.h"
#include "app/HelpTopics.h"
#include "base/ProcessObjects.h"
#include "base/indEnviron.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"
#include "ui/cuiHelpPopup.h"
#include "ui/cuiHelpWindow.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

int OverlayNumber(const char* key) {
    // A missing or non-numeric text gives 0.
    return QString::fromStdString(GTex().GetText(key)).trimmed().toInt();
}

bool IsFile(const QString& path) {
    return QFileInfo(path).isFile();
}

bool HasWindowSystem() {
    // The cast fails under a plain QCoreApplication or QGuiApplication, which have no widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QString ProgramHelpFolder() {
    return FindHelpFolder(QCoreApplication::applicationDirPath(),
                          HelpFolderName(Environ().Language()));
}

cuiHtmlHelp::cuiHtmlHelp(QWidget* owner) : QObject(owner), owner_(owner) {
    if (HasWindowSystem())
        qApp->installEventFilter(this);
}

cuiHtmlHelp::~cuiHtmlHelp() {
    if (HasWindowSystem())
        qApp->removeEventFilter(this);
}

cuiHelpWindow* cuiHtmlHelp::Window() const {
    return window_;
}

cuiHelpPopup* cuiHtmlHelp::Popup() const {
    return popup_;
}

QSize cuiHtmlHelp::PopupSize() {
    return {OverlayNumber("GI_Sys_HtmlHelp_Popup_Width"),
            OverlayNumber("GI_Sys_HtmlHelp_Popup_Height")};
}

HelpResult cuiHtmlHelp::ShowContents(const QString& folder) {
    if (!HasWindowSystem())
        return HelpResult::kNoEngine;
    const QString contents = HelpContentsPage(folder);
    if (!IsFile(contents))
        return HelpResult::kFileNotFound;
    // The contents page is remembered so the help window builds its tree from the folder last
    // asked for.
    contents_ = contents;
    OpenInWindow(QUrl::fromLocalFile(contents));
    return HelpResult::kShown;
}

HelpResult cuiHtmlHelp::ShowPopup(const QString& folder, int context) {
    if (!HasWindowSystem())
        return HelpResult::kNoEngine;
    const QString contents = HelpContentsPage(folder);
    const std::string topic = HelpTopicOfContext(context);
    const QString page = HelpTopicPage(folder, QString::fromStdString(topic));
    // A context without a topic, or a topic whose page is missing, returns kNoTopic when the
    // contents page exists and kFileNotFound otherwise. An open pop-up is left as it was.
    if (topic.empty() || !IsFile(page))
        return IsFile(contents) ? HelpResult::kNoTopic : HelpResult::kFileNotFound;
    contents_ = contents;
    if (!popup_) {
        popup_ = new cuiHelpPopup(owner_);
        // A link chosen in the pop-up closes it and opens the target in the help window.
        connect(popup_, &cuiHelpPopup::LinkChosen, this, [this](const QUrl& url) {
            popup_->close();
            OpenInWindow(url);
        });
    }
    const QPoint cursor = QCursor::pos();
    // When the cursor is on no screen, the primary screen is used.
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize size = popup_->SizeFor(PopupSize());
    const PopupPosition at = PlaceHelpPopup(
        cursor.x(), cursor.y(), size.width(), size.height(),
        WorkArea{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    popup_->ShowPage(page, QPoint(at.left, at.top), size);
    KeepBeside(popup_);
    return HelpResult::kShown;
}

void cuiHtmlHelp::OpenInWindow(const QUrl& page) {
    if (!window_)
        window_ = new cuiHelpWindow(owner_);
    window_->ShowPage(page, contents_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    KeepBeside(window_);
}

QWidget* cuiHtmlHelp::Keeper() const {
    // Dialogs are checked newest first; deleted or hidden ones are skipped.
    for (auto it = modalDialogs_.rbegin(); it != modalDialogs_.rend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    // A dialog that was open before help was first asked for.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return owner_;
}

// A window whose transient parent is the modal dialog counts as the dialog's
// own and takes input while the dialog is open.
void cuiHtmlHelp::KeepBeside(QWidget* window) const {
    QWidget* keeper = Keeper();
    // A null window, such as a help window never created, or a widget without a native window yet,
    // is left alone.
    if (!window || !keeper || !window->windowHandle() || !keeper->windowHandle())
        return;
    window->windowHandle()->setTransientParent(keeper->windowHandle());
}

bool cuiHtmlHelp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The help windows themselves are never recorded, so neither can become the keeper of the
    // other.
    if (!widget || !widget->isWindow() || !widget->isModal() || widget == window_ ||
        widget == popup_)
        return false;
    // Dead pointers and any earlier entry for this widget are dropped. A Show then appends it as
    // newest, while a Hide only removes it.
    std::erase_if(modalDialogs_,
                  [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
    if (type == QEvent::Show)
        modalDialogs_.emplace_back(widget);
    KeepBeside(window_);
    KeepBeside(popup_);
    // The filter never consumes an event; each one still reaches its target.
    return false;
}
