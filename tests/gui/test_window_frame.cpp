// The main window's frame on Qt's offscreen platform: the menu bar and the
// tool bar from the overlay with their states from the dispatcher, the tree
// with its marks, the file dialogs, the files given or dropped, the status
// bar, the About box, the images and the keyboard.
#include "WindowTestSupport.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/EventIds.h"
#include "base/NativePath.h"
#include "base/cmcEvMan.h"
#include "radio/image/ChannelCodec.h"
#include "sheet/cuiSheet.h"
#include "ui/ImageLists.h"
#include "ui/MainStatusBar.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/cuiHelpPopup.h"
#include "ui/cuiHelpWindow.h"
#include "ui/cuiToolBar.h"
#include "ui/cuiTree.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// The action of a menu path such as {"&File", "&New"}; nullptr when absent.
QAction* MenuAction(QMenuBar* bar, const QStringList& path) {
    // Captions are compared exactly, access-key "&" included. After each match the search goes
    // down into that action's menu; an action without a menu gives an empty list, so any deeper
    // caption fails. For example, {"&View", "&Font Size", "1&20%"} goes through two submenus.
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* action : actions) {
            if (action->text() == caption) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QString& caption) {
    // All levels of the tree are searched for an exact caption.
    const QList<QTreeWidgetItem*> items =
        tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // Both no match and more than one match give nullptr, so an ambiguous caption fails the
    // caller's check.
    return items.size() == 1 ? items.front() : nullptr;
}

// The visible top-level window of the class, or nullptr.
template <class Window> Window* TopLevel() {
    // Returns the first visible window of that class, or nullptr; hidden windows are skipped.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QString SheetShown() {
    // The text is the CallText of the sheet the controller shows, the same reference a tree node
    // opens; it is empty while no sheet is shown.
    return MainCtl().Sheet() ? QString::fromStdString(MainCtl().Sheet()->CallText()) : QString();
}

// Whether the picture has any pixel that is not fully transparent.
bool HasPaint(const QIcon& icon, qreal ratio) {
    // The icon is drawn at 16x16 logical pixels for the given device ratio.
    const QImage image = icon.pixmap(QSize(16, 16), ratio).toImage();
    // The width must be 16 times the ratio, rounded: 16 at 1.0, 32 at 2.0. A pixmap that is not
    // drawn for the ratio counts as no paint.
    if (image.width() != qRound(16 * ratio))
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class WindowFrameTest : public QObject {
    Q_OBJECT

private:
    // A window on a document of destination 0, shown.
    struct Window {
        explicit Window(const WindowTestSettings& settings,
                        std::optional<std::string> file = std::nullopt)
            : objects({"rw6810pn"}, settings.Platform()) {
            // The objects member is built in the initializer list, before this body runs, so the
            // form can use the program objects from its start.
            form = std::make_unique<TForm1>();
            // Start receives the optional file to open, as a command line would give it.
            form->Start(std::move(file));
        }
        // The form is destroyed explicitly before the objects scope it depends on.
        ~Window() { form.reset(); }
        AppObjectsScope objects;
        std::unique_ptr<TForm1> form;

        QMenuBar* Bar() const { return form->menuBar(); }
        QTreeWidget* Tree() const { return form->Tree()->Widget(); }
        // Tool buttons are matched by their exact tooltip; nullptr when none matches.
        QAction* Button(const QString& hint) const {
            for (QAction* button : form->MainToolBar()->Buttons())
                if (button->toolTip() == hint)
                    return button;
            return nullptr;
        }
    };

    std::unique_ptr<WindowTestSettings> settings_;
    RecordingPresenter presenter_;
    // This holds the presenter that was installed before each test, so cleanup can put it back.
    MessagePresenter* previousPresenter_ = nullptr;

private Q_SLOTS:
    // The settings store a destination, so windows start without the Initial Setup dialog. Every
    // message goes to the recording presenter, whose default answer is No.
    void init() {
        settings_ = std::make_unique<WindowTestSettings>();
        QVERIFY(settings_->IsValid());
        settings_->StoreWithDestination();
        previousPresenter_ = SetMessagePresenter(&presenter_);
        presenter_.shown.clear();
        presenter_.answer = MsgAnswer::kNo;
    }

    void cleanup() {
        // The previous presenter is restored before the settings go away.
        SetMessagePresenter(previousPresenter_);
        settings_.reset();
    }

    void menuBarHasTheItemsAccessKeysAndShortCuts() {
        Window w(*settings_);
        QStringList titles;
        for (QAction* action : w.Bar()->actions())
            titles << action->text();
        // Titles keep their "&" access-key markers.
        QCOMPARE(titles, (QStringList{"&File", "&View", "&Option", "&Clone", "&Help"}));

        // Shortcuts are compared in PortableText form; an empty string means the item has no
        // shortcut.
        const struct {
            QStringList path;
            QString shortcut;
        } items[] = {
            {{"&File", "&New"}, "Ctrl+N"},
            {{"&File", "&Open..."}, "Ctrl+O"},
            {{"&File", "&Save"}, "Ctrl+S"},
            {{"&File", "Save &As..."}, ""},
            {{"&File", "Print A&ll..."}, ""},
            {{"&File", "E&xit"}, "Alt+F4"},
            {{"&View", "&Font Size", "1&20%"}, ""},
            {{"&View", "&Tool Bar"}, ""},
            {{"&Option", "Clone &Speed", "&High"}, ""},
            {{"&Clone", "&Read <- TR-6810P-N..."}, ""},
            {{"&Help", "&Contents"}, "F1"},
            {{"&Help", "&About..."}, ""},
        };
        for (const auto& item : items) {
            QAction* action = MenuAction(w.Bar(), item.path);
            QVERIFY2(action, qPrintable(item.path.join('/')));
            QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), item.shortcut);
        }
        // The File menu must hold exactly 4 separators.
        const QList<QAction*> file = MenuAction(w.Bar(), {"&File"})->menu()->actions();
        QCOMPARE(
            std::count_if(file.begin(), file.end(), [](QAction* a) { return a->isSeparator(); }),
            4);

        // The access key opens the menu from the keyboard.
        w.form->activateWindow();
        // The window must be active before Alt+F can reach its menu bar.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QMenu* fileMenu = MenuAction(w.Bar(), {"&File"})->menu();
        QTest::keyClick(w.form.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(fileMenu->isVisible());
        // Escape closes the open menu before the window is destroyed.
        QTest::keyClick(fileMenu, Qt::Key_Escape);
    }

    void commandStatesFollowTheDispatcher() {
        Window w(*settings_);
        QAction* size100 = MenuAction(w.Bar(), {"&View", "&Font Size", "&100%"});
        QAction* size80 = MenuAction(w.Bar(), {"&View", "&Font Size", "&80%"});
        // The checked size follows Environ's font percentage: 100 at start, and triggering 80%
        // stores 80 and moves the check.
        QVERIFY(size100->isChecked());
        QVERIFY(!size80->isChecked());
        size80->trigger();
        QCOMPARE(Environ().FontSizePercentage(), 80);
        QVERIFY(size80->isChecked());
        QVERIFY(!size100->isChecked());

        // Recent files: the first entry in the working directory by its name,
        // an "&" shown as itself; entries past the list are hidden.
        const std::string inHere = MainCtl().WorkingDirectory() + "/R&D.qcf";
        Environ().Recent().AddFront("/elsewhere/old.qcf");
        // AddFront puts each path first, so inHere ends up as entry 1 and the old path as entry 2.
        Environ().Recent().AddFront(inHere);
        w.form->RefreshCommandStates();
        // The caption "&1 R&&D.qcf" is the numbered access key followed by the bare file name,
        // with the "&" doubled. The entry outside the working folder keeps its full path.
        QCOMPARE(MenuAction(w.Bar(), {"&File", "&1 R&&D.qcf"}) != nullptr, true);
        QVERIFY(MenuAction(w.Bar(), {"&File", "&2 /elsewhere/old.qcf"}));
        QAction* third = MenuAction(w.Bar(), {"&File", "Recent File 3"});
        // The third slot exists under its placeholder caption but is hidden because the list holds
        // only two files.
        QVERIFY(third && !third->isVisible());

        // The tool bar follows the View menu and the setting.
        QAction* toolBarItem = MenuAction(w.Bar(), {"&View", "&Tool Bar"});
        QVERIFY(toolBarItem->isChecked());
        // Each trigger toggles the tool bar's visibility and the item's check together and stores
        // the state; 0 means hidden.
        toolBarItem->trigger();
        QVERIFY(!w.form->MainToolBar()->Widget()->isVisible());
        QVERIFY(!toolBarItem->isChecked());
        QCOMPARE(Environ().ToolbarVisible(), 0);
        toolBarItem->trigger();
        QVERIFY(w.form->MainToolBar()->Widget()->isVisible());

        // Tool buttons: Print only while a printable sheet is shown.
        QAction* print = w.Button("Print");
        QVERIFY(print);
        MainCtl().ShowSheet("[St_ColCut]GI_Sheet_MemoryCH,0,0");
        // Button states are recomputed only when kRefreshToolBar is sent, so each sheet change is
        // followed by this event.
        EvMan().Send(EventId::kRefreshToolBar);
        QVERIFY(print->isEnabled());
        MainCtl().CloseSheet();
        EvMan().Send(EventId::kRefreshToolBar);
        QVERIFY(!print->isEnabled());
    }

    void toolBarHasTheButtonsInBodyOrderWithHintsAndGaps() {
        Window w(*settings_);
        QStringList hints;
        for (QAction* button : w.form->MainToolBar()->Buttons()) {
            hints << button->toolTip();
            // Every button must have an icon.
            QVERIFY(!button->icon().isNull());
        }
        QCOMPARE(hints, (QStringList{"New", "Open", "Save", "Print", "Read from the radio",
                                     "Write to the radio", "Clone information", "Help"}));
        QCOMPARE(w.form->MainToolBar()->Rows().size(), std::size_t{1});
        // Three group gaps and ten trailing ones, each 8 pixels wide.
        const QList<QWidget*> gaps = w.form->MainToolBar()->Rows().front()->findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        // Only direct children of the single row with a fixed width of 8 count as gaps.
        const auto eight = std::count_if(gaps.begin(), gaps.end(), [](QWidget* gap) {
            return gap->minimumWidth() == 8 && gap->maximumWidth() == 8;
        });
        QCOMPARE(eight, 13);
    }

    void treeNodesShowTheirSheets() {
        Window w(*settings_);
        // The root node carries the radio's model name and starts expanded, with the top page
        // shown.
        QCOMPARE(w.Tree()->topLevelItem(0)->text(0), QString("TR-6810P-N"));
        QVERIFY(w.Tree()->topLevelItem(0)->isExpanded());
        QVERIFY(!TreeItem(w.Tree(), "Marine CH")); // no marine feature
        QTRY_COMPARE(SheetShown(), QString("GI_Sheet_TopPage"));

        const struct {
            const char* caption;
            const char* reference;
        } nodes[] = {
            {"0 - 99", "[St_ColCut]GI_Sheet_MemoryCH,0,0"},
            {"Bank Name", "GI_Sheet_BankName,5"},
            {"F-2", "[St_ColCut]GI_Sheet_Func,10,1"},
        };
        for (const auto& node : nodes) {
            // Each node must be found once and must open its own sheet reference.
            QTreeWidgetItem* item = TreeItem(w.Tree(), node.caption);
            QVERIFY2(item, node.caption);
            w.Tree()->setCurrentItem(item);
            QTRY_COMPARE(SheetShown(), QString(node.reference));
            // The tool bar follows the sheet shown.
            QCOMPARE(w.Button("Print")->isEnabled(), MainCtl().Sheet()->IsPrintable());
        }
        // Event 26 answers the selected node's caption; 27 selects a node.
        const cmcEvAns* answer = EvMan().Query(EventId::kQueryTreeNodeText);
        QVERIFY(answer && answer->Text());
        QCOMPARE(QString(answer->Text()), QString("F-2"));
        QCOMPARE(answer->Number(), 4);
        // Selecting by sheet reference moves the tree's current item and also shows that sheet.
        EvMan().SendText(EventId::kSelectTreeNode, 0, 0, "GI_Sheet_DTMF_Memory,6");
        QCOMPARE(w.Tree()->currentItem()->text(0), QString("DTMF Memory"));
        QTRY_COMPARE(SheetShown(), QString("GI_Sheet_DTMF_Memory,6"));
    }

    void treeMarksAppearAQuarterSecondAfterAChangeThatBreaksAChannel() {
        Window w(*settings_);
        QTreeWidgetItem* sheetNode = TreeItem(w.Tree(), "0 - 99");
        QTreeWidgetItem* folder = TreeItem(w.Tree(), "Memory CH");
        // The folder starts collapsed, which is the state in which it carries its children's
        // marks.
        QVERIFY(sheetNode && folder && !folder->isExpanded());
        QCOMPARE(cuiTree::ShownMark(sheetNode), TreeMark::kNone);

        // A channel in use below the band.
        datCh channel = ChannelCodec::Decode(MainCtl().CurrentImage(), kKindMemory, 3);
        channel.inUse = true;
        channel.rxHz = 100'000'000;
        ChannelCodec::Encode(channel, MainCtl().CurrentImage());
        QElapsedTimer clock;
        // The clock starts before RequestHandled, so the elapsed time covers the whole delay
        // before the mark appears.
        clock.start();
        MainCtl().RequestHandled();
        // Right after the change the mark is not shown yet.
        QCOMPARE(cuiTree::ShownMark(sheetNode), TreeMark::kNone);
        QTRY_COMPARE(cuiTree::ShownMark(sheetNode), TreeMark::kError);
        QVERIFY(clock.elapsed() >= 250);
        // The collapsed folder above shows the mark; expanded, it does not.
        QCOMPARE(cuiTree::ShownMark(folder), TreeMark::kError);
        folder->setExpanded(true);
        // Expanded, the folder no longer shows the mark, while the sheet node below keeps it.
        QCOMPARE(cuiTree::ShownMark(folder), TreeMark::kNone);
        QCOMPARE(cuiTree::ShownMark(sheetNode), TreeMark::kError);
    }

    void openAndSaveGoThroughTheFileDialogs() {
        Window w(*settings_);
        struct Asked {
            QFileDialog::AcceptMode mode;
            QStringList filters;
            QString suffix;
            QString directory;
            QString proposed;
        };
        QList<Asked> asked;
        QString answer;
        // The runner stands in for the dialog's exec. It records the mode, filters, default
        // suffix, directory and the proposed name, which is the last path segment of the first
        // selected file. It rejects when answer is empty, and otherwise selects answer and
        // accepts.
        w.form->SetFileDialogRunner([&](QFileDialog& dialog) {
            asked << Asked{dialog.acceptMode(), dialog.nameFilters(), dialog.defaultSuffix(),
                           dialog.directory().absolutePath(),
                           dialog.selectedFiles().value(0).section('/', -1)};
            if (answer.isEmpty())
                return int(QDialog::Rejected);
            dialog.selectFile(answer);
            return int(QDialog::Accepted);
        });
        // Ctrl+S on an untitled document asks where, proposing "Untitled".
        answer = settings_->Path("first");
        MenuAction(w.Bar(), {"&File", "&Save"})->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].mode, QFileDialog::AcceptSave);
        QCOMPARE(asked[0].filters, (QStringList{"Data files (*.qcf)", "All files (*.*)"}));
        QCOMPARE(asked[0].suffix, QString("qcf"));
        QCOMPARE(asked[0].proposed, QString("Untitled.qcf"));
        const QString saved = settings_->Path("first.qcf");
        QVERIFY(QFile::exists(saved));
        // The title is the file name followed by " - RW-6810P-N".
        QCOMPARE(w.form->windowTitle(), QString("first.qcf - RW-6810P-N"));

        // Open, after New: the dialog starts where the file was saved.
        MenuAction(w.Bar(), {"&File", "&New"})->trigger();
        // New resets the document to Untitled.
        QCOMPARE(w.form->windowTitle(), QString("Untitled - RW-6810P-N"));
        answer = saved;
        MenuAction(w.Bar(), {"&File", "&Open..."})->trigger();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].mode, QFileDialog::AcceptOpen);
        // The Open dialog starts in the settings folder, where first.qcf was saved.
        QCOMPARE(asked[1].directory, settings_->Folder());
        // Open loads the chosen file, so the controller's file name becomes that path.
        QCOMPARE(PathFromNative(MainCtl().FileName()), saved);

        // A cancelled dialog changes nothing.
        answer.clear();
        MenuAction(w.Bar(), {"&File", "Save &As..."})->trigger();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(PathFromNative(MainCtl().FileName()), saved);
        QVERIFY(presenter_.shown.isEmpty());
    }

    void exitOfAModifiedDocumentAsksAndCancelKeepsTheWindow() {
        Window w(*settings_);
        // Changing one byte is enough for CheckModified to report a change.
        MainCtl().CurrentImage().SetByte(0x1480, 'Q');
        QVERIFY(MainCtl().CheckModified());
        // Cancel on the save question stops Exit, so the window stays visible.
        presenter_.answer = MsgAnswer::kCancel;
        MenuAction(w.Bar(), {"&File", "E&xit"})->trigger();
        QCOMPARE(presenter_.shown, QStringList{"Save changes to Untitled?"});
        QVERIFY(w.form->isVisible());
        // Answering No lets close() succeed without saving.
        presenter_.answer = MsgAnswer::kNo;
        QVERIFY(w.form->close());
    }

    void fileOnTheCommandLineOrDroppedOpens() {
        const QString first = settings_->Path("given.qcf");
        const QString second = settings_->Path("dropped.qcf");
        {
            Window w(*settings_);
            QVERIFY(MainCtl().SaveToFile(NativePath(first).toStdString()));
            QVERIFY(MainCtl().SaveToFile(NativePath(second).toStdString()));
        }
        Window w(*settings_, NativePath(first).toStdString());
        // The file given at start is opened once the window has started, hence the wait.
        QTRY_COMPARE(PathFromNative(MainCtl().FileName()), first);

        // A drop of one local file opens it; a drop of text is refused.
        QMimeData text;
        // Plain text is refused at drag enter, so no drop follows.
        text.setText("146.010");
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(w.form.get(), &refused);
        QVERIFY(!refused.isAccepted());
        QMimeData file;
        // One local-file URL is accepted at drag enter, and the drop then opens that file.
        file.setUrls({QUrl::fromLocalFile(second)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &file, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.form.get(), &drop);
        QTRY_COMPARE(PathFromNative(MainCtl().FileName()), second);
    }

    void fileGivenOpensAfterTheInitialSetup() {
        const QString given = settings_->Path("given.qcf");
        {
            Window w(*settings_);
            QVERIFY(MainCtl().SaveToFile(NativePath(given).toStdString()));
        }
        // A first run: the Initial Setup dialog comes first, the file after it.
        WindowTestSettings firstRun;
        AppObjectsScope objects({"rw6810pn"}, firstRun.Platform());
        TForm1 form;
        form.Start(NativePath(given).toStdString());
        TForm2* setup = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TForm2*>(widget); dialog && dialog->isVisible())
                setup = dialog;
        QVERIFY(setup);
        // 100 ms after Start the given file is still unopened while the setup dialog is up.
        QTest::qWait(100);
        QVERIFY(MainCtl().FileName().empty());
        // No destination is stored yet: the file's is taken on "Yes".
        presenter_.answer = MsgAnswer::kYes;
        QTest::mouseClick(setup->CancelButton(), Qt::LeftButton);
        QTRY_VERIFY(form.isVisible());
        QTRY_COMPARE(PathFromNative(MainCtl().FileName()), given);
        // Exactly one question is shown, and the stored destination ends up 0.
        QCOMPARE(presenter_.shown.size(), 1);
        QCOMPARE(Environ().DestinationCode(), 0);
    }

    void statusBarShowsTheTextAndColoursOfEvent4() {
        Window w(*settings_);
        // The colours are passed with red in the low byte: 0x0000FF arrives as Qt::red and
        // 0x00FFFF as Qt::yellow.
        constexpr std::intptr_t kRed = 0x0000FF;
        constexpr std::intptr_t kYellow = 0x00FFFF;
        EvMan().SendText(EventId::kDiagnosticText, kRed, kYellow, "Channel 3 is empty");
        QLabel* panel = w.form->StatusPanels()->FirstPanel();
        QCOMPARE(panel->text(), QString("Channel 3 is empty"));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::yellow));
    }

    void aboutBoxNamesProgramMakerAndLibraries() {
        Window w(*settings_);
        QString shown;
        // OpenAbout runs the box in its own event loop, and that is where this zero-delay timer
        // fires. It gathers every label's text from the visible "AboutBox" and accepts the box, so
        // OpenAbout returns.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "AboutBox" && widget->isVisible()) {
                    for (QLabel* label : widget->findChildren<QLabel*>())
                        shown += label->text() + '\n';
                    static_cast<QDialog*>(widget)->accept();
                }
            }
        });
        w.form->OpenAbout();
        QVERIFY(shown.contains("RW-6810P-N Rev.1.0"));
        // RW_VERSION is a string literal joined to "Version " at compile time.
        QVERIFY(shown.contains("Version " RW_VERSION));
        QVERIFY(shown.contains("Orvo Inc."));
        QVERIFY(shown.contains(QString("Qt ") + qVersion()));
        QVERIFY(shown.contains("GNU Lesser General Public License"));
    }

    void everyImageIsDrawnAtOneAndTwoTimesScale() {
        // Tree images 0 to 6 and tool bar images 0 to 19 must draw at both ratios.
        for (int i = 0; i <= 6; ++i)
            for (qreal ratio : {1.0, 2.0})
                QVERIFY2(HasPaint(TreeImage(i), ratio), qPrintable(QString("tree %1").arg(i)));
        for (int i = 0; i <= 19; ++i)
            for (qreal ratio : {1.0, 2.0})
                QVERIFY2(HasPaint(ToolBarImage(i), ratio), qPrintable(QString("bar %1").arg(i)));
        // Index 20 is past the tool bar images and gives a null icon.
        QVERIFY(ToolBarImage(20).isNull());
        const QImage plain = TreeImage(2).pixmap(16, 16).toImage();
        // Adding the warning or the error mark must change the picture compared with the plain
        // tree image 2. Program icons 0 and 1 must also differ.
        QVERIFY(MarkedTreeImage(2, kTreeWarningImage).pixmap(16, 16).toImage() != plain);
        QVERIFY(MarkedTreeImage(2, kTreeErrorImage).pixmap(16, 16).toImage() != plain);
        QVERIFY(ProgramIcon(0).pixmap(32, 32).toImage() != ProgramIcon(1).pixmap(32, 32).toImage());
    }

    void f1OnACellOpensItsHelpAndElsewhereTheContents() {
        Window w(*settings_);
        w.form->activateWindow();
        // The window must be active before focus and key presses reach it.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.Tree()->setCurrentItem(TreeItem(w.Tree(), "0 - 99"));
        QTRY_COMPARE(SheetShown(), QString("[St_ColCut]GI_Sheet_MemoryCH,0,0"));
        w.form->FocusSheet();
        QTRY_VERIFY(w.form->SheetHasFocus());
        // The main menu binds F1 as well: on a cell, the cell's help wins.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // With a sheet cell focused, F1 opens the cell's help popup and not the help window.
        QTRY_VERIFY(TopLevel<cuiHelpPopup>());
        QVERIFY(!TopLevel<cuiHelpWindow>());
        TopLevel<cuiHelpPopup>()->close();
        // Closing the popup leaves activation elsewhere, so the window is activated again and
        // waited for before the next key.
        w.form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.form.get());
        w.form->FocusTree();
        // With the tree focused, F1 opens the help window, the Contents.
        QTest::keyClick(w.Tree(), Qt::Key_F1);
        QTRY_VERIFY(TopLevel<cuiHelpWindow>());
    }

    void tabAndF6MoveBetweenTreeAndSheet() {
        Window w(*settings_);
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        // A sheet with cells to edit.
        w.Tree()->setCurrentItem(TreeItem(w.Tree(), "0 - 99"));
        QTRY_COMPARE(SheetShown(), QString("[St_ColCut]GI_Sheet_MemoryCH,0,0"));
        w.form->FocusTree();
        // FocusTree gives the tree focus at once, with no wait needed.
        QVERIFY(w.Tree()->hasFocus());
        QTest::keyClick(w.Tree(), Qt::Key_Tab);
        QTRY_VERIFY(w.form->SheetHasFocus());
        // Shift+Tab arrives as Key_Backtab and moves focus back to the tree.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w.Tree()->hasFocus());
        // Each F6 press switches focus to the other pane, so three presses end on the sheet.
        QTest::keyClick(w.Tree(), Qt::Key_F6);
        QTRY_VERIFY(w.form->SheetHasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_VERIFY(w.Tree()->hasFocus());
        QTest::keyClick(w.Tree(), Qt::Key_F6);
        QTRY_VERIFY(w.form->SheetHasFocus());
    }
};

QTEST_MAIN(WindowFrameTest)
#include "test_window_frame.moc"
