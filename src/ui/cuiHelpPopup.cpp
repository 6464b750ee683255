/*
 * Builds a tool window that holds one text browser, which does not follow links itself. ShowPage
 * loads a local HTML file, titles the window and places it. After the first call, sized_ makes
 * SizeFor return the size the user left, not the one passed in.
 */
#include "ui/cuiHelpPopup.h"

#include "text/TextStores.h"
#include "text/cmcGTex.h"
#include "ui/UiText.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

cuiHelpPopup::cuiHelpPopup(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("HelpPopup");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpPopupBrowser");
    browser_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A link made only of a fragment, such as "#usage", scrolls within the page. Any other
        // link is resolved against the current page and handed on through LinkChosen.
        if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment).isEmpty())
            browser_->scrollToAnchor(url.fragment());
        else
            Q_EMIT LinkChosen(browser_->source().resolved(url));
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void cuiHelpPopup::ShowPage(const QString& pagePath, const QPoint& topLeft,
                            const QSize& firstSize) {
    // The size is taken before sized_ is set, so only the first call uses firstSize.
    const QSize size = SizeFor(firstSize);
    sized_ = true;
    browser_->setSource(QUrl::fromLocalFile(pagePath));
    const QString title = browser_->documentTitle();
    // A page without a title falls back to the application title.
    setWindowTitle(title.isEmpty() ? UiText(GTex().GetText("GI_Sys_AppTitle")) : title);
    resize(size);
    move(topLeft);
    show();
    raise();
    activateWindow();
}
