// The help window: the manual's contents in a tree beside the page shown,
// links between pages, back and forward, and a search in the page.
#pragma once

#include <QUrl>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class cuiHelpWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window that stays above its owner.
    explicit cuiHelpWindow(QWidget* owner);

    // Shows the page (a file of the help folder, with or without a
    // fragment); the contents tree is built from the folder's contents page
    // when the folder changes.
    void ShowPage(const QUrl& page, const QString& contentsPath);

    QUrl CurrentPage() const;
    QTextBrowser* Browser() const { return browser_; }
    QTreeWidget* ContentsTree() const { return contents_; }
    QLineEdit* FindField() const { return find_; }

    // Finds the text of the find field after (or before) the selection,
    // continuing from the other end of the page; false when it is not there.
    bool FindInPage(bool backward);

private:
    void BuildContents(const QString& contentsPath);
    void PageChanged(const QUrl& url);
    void ContentsItemChosen(QTreeWidgetItem* item);
    QToolButton* AddButton(const QString& text, const QKeySequence& shortcut);

    QTextBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* find_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* home_ = nullptr;
    QString contentsPath_;
    bool syncing_ = false;
};
