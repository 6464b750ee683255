// Help in the window on Qt's offscreen platform, with the manual copied
// beside the test as the build puts it beside the program: Help -> Contents,
// context help through the field catalogue, the two failures, and help that
// stays usable beside a modal dialog.
#include "FolderPlatform.h"
#include "ScriptedPresenter.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "radio/catalogue/Dispatcher.h"
#include "sheet/NameTables.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"
#include "text/AppMessageBox.h"
#include "ui/TForm1.h"
#include "ui/cuiHelpPopup.h"
#include "ui/cuiHelpWindow.h"
#include "ui/cuiHtmlHelp.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

namespace {

// Each test starts from a fresh temporary folder, application objects, recording presenter and
// shown main form, all made in init and torn down in cleanup. Help is asked for either as a menu
// command through RunCommand or as a cell's pop-up menu request through the catalogue dispatcher.
// The test then finds the resulting help window or popup among the visible top-level widgets and
// compares the file name of its page. The presenter's shown list holds every message box, so an
// empty list means the request raised no error.
QString PageName(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment).fileName();
}

// Returns the first visible top-level widget of type T, or null. Hidden widgets are skipped, so a
// popup that was closed after a link is not found.
template <typename T> T* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    // Context help on a memory-channel cell of the category, as the cell's
    // pop-up menu item (and F1) asks for it.
    static void AskHelpOnCell(int category) {
        // The request keeps only the address of this local cell, so it is valid only until this
        // function returns.
        cmcCellObj cell;
        cell.cellType = CT_Conv;
        cell.category = category;
        cell.index = 5;
        cmcCellCapsule request;
        request.cell = &cell;
        request.argument = CL_PMenu_Help;
        CatalogueDispatch(MainCtl(), request, 1);
    }

    // A menu command carries no cell, so an empty capsule is passed with the command's category.
    static void RunCommand(int category) {
        cmcCellCapsule request;
        MainCtl().RunCommand(category, request);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppObjectsScope> objects_;
    std::unique_ptr<ScriptedPresenter> presenter_;
    std::unique_ptr<TForm1> form_;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // A single argument means no command-line switch applies. The folder platform gives the
        // application the temporary folder and a 1920 x 1080 screen.
        objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn"},
                                                     FolderPlatform(*dir_, {1920, 1080}));
        // The presenter is built on GTex() and records each message box in its shown list instead
        // of displaying it.
        presenter_ = std::make_unique<ScriptedPresenter>(GTex());
        form_ = std::make_unique<TForm1>();
        form_->show();
    }

    // Teardown runs in reverse order of creation, so the form goes before the objects it uses, and
    // the temporary folder is removed last.
    void cleanup() {
        form_.reset();
        presenter_.reset();
        objects_.reset();
        dir_.reset();
    }

    void contentsOpenOnTheContentsPageAndFollowLinks() {
        RunCommand(CL_Help_Contents);
        // Opening the contents must not produce any message box.
        QVERIFY(presenter_->shown.empty());
        auto* window = OpenWindow<cuiHelpWindow>();
        QVERIFY(window);
        QCOMPARE(PageName(window->CurrentPage()), QString("index.html"));
        QCOMPARE(window->windowTitle(), QString("RW-6810P-N Help"));
        // More than one top-level entry is needed because the test below uses entry 1.
        QVERIFY(window->ContentsTree()->topLevelItemCount() > 1);

        // A contents entry opens its page; back returns, forward goes again.
        QTreeWidgetItem* group = window->ContentsTree()->topLevelItem(1);
        QVERIFY(group->childCount() > 0);
        // Setting the current tree item is enough to navigate, so the chosen page is read back
        // from the window rather than from the item.
        window->ContentsTree()->setCurrentItem(group->child(0));
        const QString chosen = PageName(window->CurrentPage());
        QVERIFY(chosen != "index.html");
        window->Browser()->backward();
        QCOMPARE(PageName(window->CurrentPage()), QString("index.html"));
        window->Browser()->forward();
        QCOMPARE(PageName(window->CurrentPage()), chosen);

        // Search in the page, continuing from the top.
        window->FindField()->setText("Frequency");
        QVERIFY(window->FindInPage(false));
        // The selection is lowered before comparing, so the check accepts a match in any letter
        // case.
        QCOMPARE(window->Browser()->textCursor().selectedText().toLower(), QString("frequency"));
        window->FindField()->setText("no such words anywhere");
        // A phrase with no match makes FindInPage return false.
        QVERIFY(!window->FindInPage(false));
    }

    void frequencyCellOpensTopicOneInThePopupAtTheMouse() {
        // With the cursor at (600, 300), the 300 x 300 popup is expected at (450, 300): x = 600 -
        // 300 / 2 centres it on the mouse, and its top is at the cursor.
        QCursor::setPos(600, 300);
        AskHelpOnCell(CL_Mch_Freq);
        QVERIFY(presenter_->shown.empty());
        auto* popup = OpenWindow<cuiHelpPopup>();
        QVERIFY(popup);
        QCOMPARE(PageName(popup->Browser()->source()), QString("IDH1001.html"));
        QCOMPARE(popup->size(), QSize(300, 300));
        QCOMPARE(popup->pos(), QPoint(450, 300));
        QVERIFY(!(popup->windowFlags() & Qt::WindowMinMaxButtonsHint));

        // The other keys share a topic; a link opens the help window.
        AskHelpOnCell(CL_Common_MICDown);
        // The same popup is reused: a second request changes its page rather than opening another
        // popup.
        QCOMPARE(PageName(popup->Browser()->source()), QString("IDH1032.html"));
        // The link points at index.html in the folder of the popup's current page. Choosing it
        // must open the help window on that page and hide the popup.
        Q_EMIT popup->LinkChosen(QUrl::fromLocalFile(
            QFileInfo(popup->Browser()->source().toLocalFile()).dir().filePath("index.html")));
        auto* window = OpenWindow<cuiHelpWindow>();
        QVERIFY(window);
        QCOMPARE(PageName(window->CurrentPage()), QString("index.html"));
        QVERIFY(!popup->isVisible());
    }

    void cellWithoutTopicSaysSoAndKeepsTheEarlierPopup() {
        AskHelpOnCell(CL_Mch_Freq);
        auto* popup = OpenWindow<cuiHelpPopup>();
        QVERIFY(popup);
        // This category has no topic, so exactly one exclamation message is expected, while the
        // popup from the first request keeps its page.
        AskHelpOnCell(CL_Mch_Marine);
        QCOMPARE(presenter_->shown.size(), 1u);
        QCOMPARE(presenter_->shown.front().text,
                 std::string("No Help topic is associated with this item."));
        QCOMPARE(presenter_->shown.front().style, MsgStyle::kOk | MsgStyle::kIconExclamation);
        QVERIFY(popup->isVisible());
        QCOMPARE(PageName(popup->Browser()->source()), QString("IDH1001.html"));
    }

    void missingHelpFolderGivesItsFullPath() {
        QWidget owner;
        // The help object is built directly on a plain owner widget, without going through the
        // main form.
        cuiHtmlHelp help(&owner);
        const QString folder = dir_->filePath("RW6810PN-help");
        // Nothing in the test creates this folder, so both the contents call and the popup call
        // must fail without creating a window or a popup.
        QCOMPARE(help.ShowContents(folder), HelpResult::kFileNotFound);
        QCOMPARE(help.ShowPopup(folder, 1), HelpResult::kFileNotFound);
        QVERIFY(!help.Window() && !help.Popup());
        // Reporting is separate from the failed calls, and its message carries the full folder
        // path.
        ReportHelpResult(HelpResult::kFileNotFound, folder);
        QCOMPARE(presenter_->shown.size(), 1u);
        QCOMPARE(QString::fromStdString(presenter_->shown.front().text),
                 "Cannot find the " + folder + " file.");
        QCOMPARE(presenter_->shown.front().style, MsgStyle::kOk | MsgStyle::kIconError);
    }

    // While a modal dialog is open, the help window still takes the mouse:
    // its Back button works.
    void helpStaysUsableBesideAModalDialog() {
        RunCommand(CL_Help_Contents);
        auto* window = OpenWindow<cuiHelpWindow>();
        QVERIFY(window);
        // The window must be exposed so it has a native handle that can receive the mouse click
        // below.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->ContentsTree()->setCurrentItem(window->ContentsTree()->topLevelItem(1)->child(0));
        QVERIFY(PageName(window->CurrentPage()) != "index.html");

        auto* back = window->findChild<QToolButton*>("HelpBack");
        QVERIFY(back && back->isEnabled());
        QString pageDuringDialog;
        QDialog dialog(form_.get());
        // exec() blocks, so the click is queued with a zero timer and runs inside the dialog's own
        // event loop. Rejecting the dialog ends exec() so the check after it can run.
        QTimer::singleShot(0, &dialog, [&] {
            QWindow* handle = window->windowHandle();
            const QPoint at = back->mapTo(window, back->rect().center());
            // The click goes to the help window's native handle at the button centre mapped into
            // window coordinates, as a real mouse press would.
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
            // Processing events lets the Back navigation finish before the page is read.
            QCoreApplication::processEvents();
            pageDuringDialog = PageName(window->CurrentPage());
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(pageDuringDialog, QString("index.html"));
    }
};

// QTEST_MAIN provides main() and runs init before and cleanup after each test slot.
QTEST_MAIN(HelpWindowTest)
#include "test_help.moc"
