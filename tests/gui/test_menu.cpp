// Menus built from an overlay body: items, access keys, short cuts and
// separators, states asked from a recording dispatcher, clicks, sub-menus
// filled on demand, and a click that rebuilds the menu it came from.
#include "ManualTimeSource.h"
#include "TestOverlay.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/CatalogueContext.h"
#include "sheet/MarkupParser.h"
#include "sheet/NameTables.h"
#include "sheet/ProgramNames.h"
#include "text/cmcGTex.h"
#include "ui/cuiMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The overlay text that the store reads. Each "#Name" line opens a section and a lone "#" closes
// it. Each "+" line is an item, and its leading spaces set its depth, so Font Size sits under View
// and its sizes sit under it. "&" marks the access key and "+-" is a separator. The braces name
// the category, with an optional index in brackets and an optional short cut after the colon. The
// "M" menu reads M_Body, and a fill for "P" reads P_Body.
const TestOverlay kOverlay({
    "",
    "#M_BasicCell",
    "{(Color=clMenu)}",
    "#",
    "#M_Body",
    "+&File",
    " +&New\t\t\t{(%CL_Menu_File_New:Ctrl+N)}",
    " +&Save\t\t\t{(%CL_Menu_File_Save:Ctrl+S)}",
    " +-",
    " +(No recent file)\t{(%CL_Menu_File_Recent[0])}",
    " +Recent File 2\t{(%CL_Menu_File_Recent[1])}",
    "+&View",
    " +&Font Size",
    "  +&80%\t\t{(%CL_Menu_View_FontSize[80])}",
    "  +&100%\t\t{(%CL_Menu_View_FontSize[100])}",
    " +&Edit\t\t{(%CL_Menu_Edit_Top)}",
    "+&Help",
    " +&Contents\t{(%CL_Help_Contents:F1)}",
    " +Go\t\t{(%CL_PMenu_Copy:Shift+Enter)}",
    "#",
    "#P_BasicCell",
    "{}",
    "#",
    "#P_Body",
    "+&Copy\t\t{(%CL_PMenu_Copy:Ctrl+C)}",
    "+&Paste\t\t{(%CL_PMenu_Paste:Ctrl+V)}",
    "#",
    "#End_Of_Ovl",
});

// A dispatcher that answers states from a table and records every request.
struct RecordingDispatcher {
    // One recorded request: the cell's category and index, the command, the category of the parent
    // request's cell, and the interactive flag as passed.
    struct Seen {
        int category;
        int index;
        int command;
        int parentCategory; // kNoCategory without a parent request
        int interactive;
    };
    // Appended in call order, so after a clear, front() is the first request made.
    std::vector<Seen> seen;
    // Called only for kCmdEnter requests, before Dispatch returns, so a test can act from inside a
    // click.
    std::function<void(cmcCellCapsule&)> onExecute;
    // The index whose font-size item is reported as checked. The default of 100 matches the
    // "&100%" item, whose index is 100.
    int fontSize = 100;
    // When true, recent item 0 gets a caption and stays enabled. When false, every recent item is
    // disabled, and those past index 0 are also hidden.
    bool recentFile = false;

    // Entry point handed to MenuDispatcher as a plain function, with the RecordingDispatcher as
    // context. States are reported by OR-ing flags into the cell's userFlags, and a caption by
    // setting the request's outputText.
    static int Dispatch(void* context, cmcCellCapsule& request, int interactive) {
        auto& self = *static_cast<RecordingDispatcher*>(context);
        cmcCellObj& cell = *request.cell;
        // Recorded before any branch, so clicks and state queries both land in seen.
        self.seen.push_back({cell.category, cell.index, request.command,
                             request.parent ? request.parent->cell->category : kNoCategory,
                             interactive});
        // A click sets no state flags; it only runs onExecute.
        if (request.command == kCmdEnter) {
            if (self.onExecute)
                self.onExecute(request);
            return 0;
        }
        // For example, with fontSize 80 only the "&80%" cell (index 80) gets kItemChecked, and
        // "&100%" is left unchecked.
        if (cell.category == CL_Menu_View_FontSize && cell.index == self.fontSize)
            cell.userFlags |= kItemChecked;
        if (cell.category == CL_Menu_File_Save)
            cell.userFlags |= kItemDisabled;
        if (cell.category == CL_Menu_File_Recent) {
            if (self.recentFile && cell.index == 0) {
                request.outputText = "&1 club.qcf";
                cell.userFlags |= kItemCaption;
            } else {
                // For example, with recentFile false, index 0 gets kItemDisabled alone and stays
                // visible, while index 1 gets kItemDisabled | kItemHidden.
                cell.userFlags |= kItemDisabled | (cell.index > 0 ? kItemHidden : 0);
            }
        }
        return 0;
    }
};

// Searches depth first through a widget's actions and their sub-menus, returning the first action
// whose text matches exactly, with ampersands included, or nullptr if none does.
QAction* ActionNamed(QWidget* container, const QString& text) {
    for (QAction* action : container->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* found = ActionNamed(action->menu(), text))
                return found;
    }
    return nullptr;
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT

private:
    // Each menu reads the "M" sections and sends requests to dispatcher_ through evMan_ with the
    // id 77, the same id the sheet in the click test answers to. An empty click handler is the
    // default.
    std::unique_ptr<cuiMenu> MakeMenu(QWidget* root, cuiMenu::ClickHandler click = {}) {
        return std::make_unique<cuiMenu>(
            root, store_, parser_, "M",
            MenuDispatcher{&RecordingDispatcher::Dispatch, &dispatcher_, evMan_.get(), 77}, click);
    }

    // A manual clock starting at 1000, installed by scope_; it is declared before scope_ because
    // members are built in declaration order.
    ManualTimeSource clock_{1000};
    TimeSourceScope scope_{clock_};
    std::unique_ptr<cmcEvMan> evMan_;
    cmcGTex store_;
    ProgramNames names_;
    // Built from store_ and names_, so it must stay declared after them.
    MarkupParser parser_{store_, names_, "Face"};
    RecordingDispatcher dispatcher_;
    QMenuBar bar_;

private Q_SLOTS:
    // Runs before each test, giving every test a new event manager and an empty recorder so that
    // requests and subscriptions do not carry over between tests.
    void init() {
        store_.SetSource(&kOverlay.source);
        evMan_ = std::make_unique<cmcEvMan>();
        dispatcher_ = RecordingDispatcher();
    }
    // Each test's menu is a local and is already destroyed when this runs.
    void cleanup() { evMan_.reset(); }

    void buildsNestedItemsWithAccessKeysShortcutsAndSeparators() {
        auto menu = MakeMenu(&bar_);
        menu->Build();
        const QList<QAction*> top = bar_.actions();
        QCOMPARE(top.size(), 3);
        QCOMPARE(top[0]->text(), QString("&File"));
        QMenu* file = top[0]->menu();
        QVERIFY(file);
        QCOMPARE(file->actions().size(), 5);
        // The "+-" line is the third entry under File, between Save and the recent files.
        QVERIFY(file->actions()[2]->isSeparator());
        QCOMPARE(file->actions()[0]->shortcut(), QKeySequence("Ctrl+N"));
        QAction* contents = ActionNamed(&bar_, "&Contents");
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        // "Enter" in a short cut is the main Enter key and the keypad's.
        const QList<QKeySequence> go = ActionNamed(&bar_, "Go")->shortcuts();
        QVERIFY(go.contains(QKeySequence(Qt::SHIFT | Qt::Key_Return)));
        QVERIFY(go.contains(QKeySequence(Qt::SHIFT | Qt::Key_Enter)));
        // Returns the first item of the category in overlay order, so "&80%" is found rather than
        // "&100%".
        QCOMPARE(menu->FindByCategory(CL_Menu_View_FontSize), ActionNamed(&bar_, "&80%"));
        // Paste exists only in the P sections, so the M menu has no item for it.
        QVERIFY(!menu->FindByCategory(CL_PMenu_Paste));

        // Building again replaces the items rather than adding to them.
        menu->Build();
        QCOMPARE(bar_.actions().size(), 3);
    }

    void statesFollowTheDispatcher() {
        auto menu = MakeMenu(&bar_);
        menu->Build();
        menu->Update();
        QAction* recent = ActionNamed(&bar_, "(No recent file)");
        QAction* second = ActionNamed(&bar_, "Recent File 2");
        // Being disabled alone leaves the item visible; only kItemHidden hides it.
        QVERIFY(!recent->isEnabled() && recent->isVisible());
        QVERIFY(!second->isVisible());
        QVERIFY(!ActionNamed(&bar_, "&Save")->isEnabled());
        QVERIFY(ActionNamed(&bar_, "&100%")->isChecked());
        QVERIFY(!ActionNamed(&bar_, "&80%")->isChecked());

        // Event 9 asks again: the check moves and the caption comes from the
        // answer; when the answer drops the caption, the item's own returns.
        dispatcher_.fontSize = 80;
        dispatcher_.recentFile = true;
        evMan_->Send(EventId::kRebuildMenus);
        QVERIFY(ActionNamed(&bar_, "&80%")->isChecked());
        QVERIFY(!ActionNamed(&bar_, "&100%")->isChecked());
        // The answer's outputText replaces the item's own text while kItemCaption is set.
        QCOMPARE(recent->text(), QString("&1 club.qcf"));
        QVERIFY(recent->isEnabled());
        dispatcher_.recentFile = false;
        menu->Update();
        QCOMPARE(recent->text(), QString("(No recent file)"));
    }

    void clickSendsCommand13WithTheActiveCellThenUpdates() {
        // The cell the sheet reports as current; its category becomes the parent of the click
        // request.
        cmcCellObj active;
        active.category = CL_Mch_Freq;
        struct Sheet {
            cmcEvMan* events;
            const cmcCellObj* cell;
            // Answers only the query carrying id 77, returning the cell's address packed into an
            // integer.
            void OnEvent(const cmcEvent& event) {
                if (event.id == EventId::kQueryCurrentCell && event.a == 77)
                    events->AnswerValue(nullptr, reinterpret_cast<std::intptr_t>(cell));
            }
        } sheet{evMan_.get(), &active};
        evMan_->Subscribe<&Sheet::OnEvent>(&sheet);

        auto menu = MakeMenu(&bar_);
        menu->Build();
        ActionNamed(&bar_, "&New")->trigger();
        QVERIFY(!dispatcher_.seen.empty());
        // The click request comes first, and the state queries follow it.
        const RecordingDispatcher::Seen click = dispatcher_.seen.front();
        QCOMPARE(click.category, CL_Menu_File_New);
        QCOMPARE(click.command, kCmdEnter);
        QCOMPARE(click.parentCategory, CL_Mch_Freq);
        QCOMPARE(click.interactive, 0);
        // Every item was asked for its state after the click.
        QVERIFY(dispatcher_.seen.size() > 10);
        // From here on, nobody answers the current-cell query.
        evMan_->Unsubscribe<&Sheet::OnEvent>(&sheet);

        // Without an active sheet the request has no parent.
        dispatcher_.seen.clear();
        ActionNamed(&bar_, "&New")->trigger();
        QCOMPARE(dispatcher_.seen.front().parentCategory, kNoCategory);
    }

    void clickThatRebuildsItsOwnMenuIsSafe() {
        auto menu = MakeMenu(&bar_);
        menu->Build();
        // Rebuilds the menu while the triggered action's click is still being handled.
        dispatcher_.onExecute = [&](cmcCellCapsule& request) {
            menu->Build();
            QCOMPARE(request.cell->category, CL_Menu_View_FontSize);
        };
        ActionNamed(&bar_, "&80%")->trigger();
        // Runs any deletions deferred during the click, so the checks below see the menu as it is
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bar_.actions().size(), 3);
        QVERIFY(ActionNamed(&bar_, "&80%"));
    }

    void subItemsAreFilledAndEmptiedByEvents() {
        auto menu = MakeMenu(&bar_);
        std::vector<int> chosen;
        menu->SetSubItemClick([&](const cmcCellObj& cell) { chosen.push_back(cell.category); });
        menu->Build();
        // Fills the item of category CL_Menu_Edit_Top with the "P" items, for id 77.
        evMan_->SendText(EventId::kFillMenuFromPopup, 77, CL_Menu_Edit_Top, "P");
        QAction* edit = menu->FindByCategory(CL_Menu_Edit_Top);
        QVERIFY(edit->menu());
        QCOMPARE(edit->menu()->actions().size(), 2);
        QCOMPARE(edit->menu()->actions()[0]->shortcut(), QKeySequence("Ctrl+C"));
        // A sub-item click goes to the SetSubItemClick handler with the P_Body item's cell.
        ActionNamed(edit->menu(), "&Paste")->trigger();
        QCOMPARE(chosen, std::vector<int>{CL_PMenu_Paste});

        // Updating that category empties its sub-menu again.
        evMan_->Send(EventId::kUpdateMenuCategory, 0, CL_Menu_Edit_Top);
        QCOMPARE(edit->menu()->actions().size(), 0);
    }
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
