// The main tree in the tree pane: shows the controller's tree (nodes, images,
// warning and error marks) in a read-only tree widget, reports the node the
// user chooses after the tree's change delay, and answers the tree events
// (26 the selected node's caption, 27 select a node, 1 its owner goes away).
#pragma once

#include "app/iuiTree.h"

#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class cmcEvMan;
struct cmcEvent;

class cuiTree : public QObject {
    Q_OBJECT
public:
    // Called with the chosen node's sheet reference.
    using ChooseHandler = std::function<void(const std::string& reference)>;

    // Fills the pane with the tree widget; the chosen handler runs
    // changeDelayMs after the selection last changed.
    cuiTree(QWidget* pane, cmcEvMan& events, int changeDelayMs, ChooseHandler chosen);
    ~cuiTree() override;
    cuiTree(const cuiTree&) = delete;
    cuiTree& operator=(const cuiTree&) = delete;

    // Shows the tree: built anew when its nodes differ from those shown,
    // otherwise only captions, images and marks change. nullptr empties it.
    // The first node is expanded when the tree is built.
    void Show(const iuiTree* tree);
    // Selects the node of the reference and keeps it visible, without
    // reporting it as chosen; false when no node has it.
    bool Select(std::string_view reference);
    // The selected node's caption, empty without one.
    std::string SelectedCaption() const;
    QTreeWidget* Widget() const { return widget_; }
    // The mark an item shows: its own, or while it is collapsed the
    // strongest below it.
    static TreeMark ShownMark(const QTreeWidgetItem* item);

private:
    void Build(const iuiTree& tree);
    void Refresh(const iuiTree& tree);
    void RefreshImages();
    void ApplyBaseCell(const iuiTree& tree);
    QTreeWidgetItem* Find(std::string_view reference) const;
    void SelectionChanged();
    void OnEvent(const cmcEvent& ev);

    QWidget* pane_;
    cmcEvMan& events_;
    ChooseHandler chosen_;
    QTreeWidget* widget_;
    QTimer* changeDelay_;
    // The shape of the tree shown (depth and reference of every node, in
    // order), to tell a new tree from the same one with new marks.
    std::vector<std::string> shape_;
    bool filling_ = false;
};
