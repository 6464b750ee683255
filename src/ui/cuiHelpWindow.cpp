/*
 * Builds the help window: a toolbar with back, forward and contents buttons and a find field,
 * above a splitter holding the contents tree and the page browser. ShowPage rebuilds the tree only
 * when the contents page changes, then loads the page. Every source change runs PageChanged, which
 * retitles the window and selects the matching tree entry. While syncing_ is set, the tree's
 * selection signal does not navigate; otherwise choosing an entry loads its URL. The back and
 * forward buttons follow the browser's history signals.
 */
#include "ui/cuiHelpWindow.h"

#include "text/TextStores.h"
#include "text/cmcGTex.h"
#include "ui/UiText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kInitialWidth = 900;
constexpr int kInitialHeight = 640;
constexpr int kContentsWidth = 280;
// Each tree entry keeps its resolved page URL under this role in column 0.
constexpr int kUrlRole = Qt::UserRole;

// Lines of "GI_AppInd_Help_Window".
enum HelpWindowText { kCaption, kBack, kForward, kContents, kFind, kPrevious, kNext };

// The enum value is used as the line index, so the enum order must match the line order of
// "GI_AppInd_Help_Window".
QString Text(HelpWindowText line) {
    return UiText(GTex().GetLine("GI_AppInd_Help_Window", line));
}

// The page without its fragment, for comparing pages.
QUrl PageOf(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

cuiHelpWindow::cuiHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle(Text(kCaption));
    resize(kInitialWidth, kInitialHeight);

    auto* bar = new QHBoxLayout;
    back_ = AddButton(Text(kBack), QKeySequence::Back);
    forward_ = AddButton(Text(kForward), QKeySequence::Forward);
    // Alt+Home returns to the contents page.
    home_ = AddButton(Text(kContents), QKeySequence(Qt::ALT | Qt::Key_Home));
    back_->setObjectName("HelpBack");
    forward_->setObjectName("HelpForward");
    home_->setObjectName("HelpContentsButton");
    for (QToolButton* button : {back_, forward_, home_})
        bar->addWidget(button);
    bar->addStretch(1);
    auto* findLabel = new QLabel(Text(kFind), this);
    find_ = new QLineEdit(this);
    find_->setObjectName("HelpFind");
    find_->setClearButtonEnabled(true);
    findLabel->setBuddy(find_);
    QToolButton* previous = AddButton(Text(kPrevious), QKeySequence::FindPrevious);
    QToolButton* next = AddButton(Text(kNext), QKeySequence::FindNext);
    bar->addWidget(findLabel);
    bar->addWidget(find_);
    bar->addWidget(previous);
    bar->addWidget(next);

    contents_ = new QTreeWidget(this);
    contents_->setObjectName("HelpContents");
    contents_->setHeaderHidden(true);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // External links leave to the system's handler, while links to local files load in this
    // browser.
    browser_->setOpenExternalLinks(true);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // The tree starts 280 pixels wide and the browser takes the other 620; the browser alone grows
    // with the window.
    splitter->setSizes({kContentsWidth, kInitialWidth - kContentsWidth});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // Both buttons stay disabled until the browser reports history in that direction.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, this,
            [this] { browser_->setSource(QUrl::fromLocalFile(contentsPath_)); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &cuiHelpWindow::PageChanged);
    connect(contents_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ContentsItemChosen(item); });
    // Return in the find field searches forward, like Next.
    connect(find_, &QLineEdit::returnPressed, this, [this] { FindInPage(false); });
    connect(previous, &QToolButton::clicked, this, [this] { FindInPage(true); });
    connect(next, &QToolButton::clicked, this, [this] { FindInPage(false); });
    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
}

QToolButton* cuiHelpWindow::AddButton(const QString& text, const QKeySequence& shortcut) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // Without a shortcut, a button gets neither shortcut nor tooltip. Otherwise the tooltip drops
    // '&' mnemonics and adds the native key name: "&Next" with F3 gives "Next (F3)".
    if (!shortcut.isEmpty()) {
        button->setShortcut(shortcut);
        button->setToolTip(QString("%1 (%2)").arg(QString(text).remove('&'),
                                                  shortcut.toString(QKeySequence::NativeText)));
    }
    return button;
}

void cuiHelpWindow::ShowPage(const QUrl& page, const QString& contentsPath) {
    // Calls for the same contents page keep the current tree and its expansion.
    if (contentsPath != contentsPath_) {
        contentsPath_ = contentsPath;
        BuildContents(contentsPath);
    }
    browser_->setSource(page);
}

QUrl cuiHelpWindow::CurrentPage() const {
    return browser_->source();
}

// The contents page's second-level headings become the tree's groups and
// the first link of each paragraph or list item below them an entry.
void cuiHelpWindow::BuildContents(const QString& contentsPath) {
    // The tree is cleared first, so a contents file that cannot be opened leaves it empty.
    contents_->clear();
    QFile file(contentsPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextDocument document;
    // The file is read as UTF-8 HTML into a throwaway document and walked block by block.
    document.setHtml(QString::fromUtf8(file.readAll()));
    const QUrl base = QUrl::fromLocalFile(contentsPath);
    QTreeWidgetItem* group = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Entries found before the first level-2 heading go at the top level of the tree.
        if (block.blockFormat().headingLevel() == 2) {
            group = new QTreeWidgetItem(contents_, {block.text().trimmed()});
            group->setExpanded(true);
            continue;
        }
        // Only the first linked fragment of a block becomes an entry. Its href is resolved against
        // the contents file, so "setup.html" points into the same folder.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            auto* item = group ? new QTreeWidgetItem(group) : new QTreeWidgetItem(contents_);
            item->setText(0, fragment.text().trimmed());
            item->setToolTip(0, item->text(0));
            item->setData(0, kUrlRole, base.resolved(QUrl(href)));
            break;
        }
    }
}

void cuiHelpWindow::PageChanged(const QUrl& url) {
    // The page's title before the window's name; the contents page, whose
    // title is the name itself, shows it once.
    const QString title = browser_->documentTitle();
    const QString caption = Text(kCaption);
    // A page titled "Setup" gives "Setup - " followed by the caption, while an empty title or one
    // equal to the caption gives the caption alone.
    setWindowTitle(title.isEmpty() || title == caption ? caption : title + " - " + caption);
    // syncing_ stops setCurrentItem's currentItemChanged from sending ContentsItemChosen back into
    // navigation.
    syncing_ = true;
    contents_->clearSelection();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // Fragments are ignored, so "a.html#x" selects the entry for "a.html". With no match,
        // nothing stays selected.
        if (PageOf((*it)->data(0, kUrlRole).toUrl()) == PageOf(url)) {
            contents_->setCurrentItem(*it);
            contents_->scrollToItem(*it);
            break;
        }
    }
    syncing_ = false;
}

void cuiHelpWindow::ContentsItemChosen(QTreeWidgetItem* item) {
    if (syncing_ || !item)
        return;
    const QUrl url = item->data(0, kUrlRole).toUrl();
    // An entry pointing at the page already shown does not reload it.
    if (url.isValid() && url != browser_->source())
        browser_->setSource(url);
}

// An empty find text returns false without searching. A miss moves the cursor to the start of the
// page, or to the end when searching backward, and tries once more. A second miss restores the old
// cursor, so the selection is kept.
bool cuiHelpWindow::FindInPage(bool backward) {
    const QString text = find_->text();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags))
        return true;
    QTextCursor restart(browser_->document());
    restart.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    const QTextCursor kept = browser_->textCursor();
    browser_->setTextCursor(restart);
    if (browser_->find(text, flags))
        return true;
    browser_->setTextCursor(kept);
    return false;
}
