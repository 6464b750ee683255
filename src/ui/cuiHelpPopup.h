// The context-help pop-up: one topic page in a small window at the mouse,
// without minimise and maximise boxes; Escape closes it and its links open in
// the help window.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class cuiHelpPopup : public QWidget {
    Q_OBJECT
public:
    explicit cuiHelpPopup(QWidget* owner);

    // Shows the page with its top-left corner at the position; the size is
    // the given one the first time and whatever the user made of it later.
    void ShowPage(const QString& pagePath, const QPoint& topLeft, const QSize& firstSize);

    // The size the next ShowPage will use.
    QSize SizeFor(const QSize& firstSize) const { return sized_ ? size() : firstSize; }

    QTextBrowser* Browser() const { return browser_; }

Q_SIGNALS:
    void LinkChosen(const QUrl& url);

private:
    QTextBrowser* browser_ = nullptr;
    bool sized_ = false;
};
