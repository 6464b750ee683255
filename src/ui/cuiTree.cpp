/*
 * Mirrors an iuiTree in a read-only QTreeWidget, storing each node's reference, image, mark rank
 * and raw caption in item data roles. Show compares the new tree's shape with the last one: a
 * different shape rebuilds every item and restores the selection by reference, while the same
 * shape rewrites item data in place. After either, the icons are recomputed so that a collapsed
 * item also shows the strongest mark beneath it; expanding or collapsing recomputes them too. A
 * selection change restarts a single-shot timer, and the chosen handler gets the current item's
 * reference only when it fires.
 */
#include "ui/cuiTree.h"

#include "app/iuiTree.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "ui/ImageLists.h"
#include "ui/QtCellColor.h"
#include "ui/QtCellFont.h"
#include "ui/UiText.h"

#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kReferenceRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;
constexpr int kCaptionRole = Qt::UserRole + 3; // the caption's own bytes
constexpr int kShownMarkRole = Qt::UserRole + 4;

// Ranks the marks so that a larger number is stronger: error 2, warning 1, anything else 0.
// ShownMark maps the ranks back.
int MarkRank(TreeMark mark) {
    switch (mark) {
    case TreeMark::kError:
        return 2;
    case TreeMark::kWarning:
        return 1;
    default:
        return 0;
    }
}

// Records each node pre-order as depth and reference. A root A with child B gives "0:A", "1:B", so
// moving a node to another depth changes the shape even when the references stay the same.
void AddShape(const std::vector<iuiTreeNode>& nodes, int depth, std::vector<std::string>& shape) {
    for (const iuiTreeNode& node : nodes) {
        shape.push_back(std::to_string(depth) + ':' + std::string(node.Reference()));
        AddShape(node.children, depth + 1, shape);
    }
}

void SetNode(QTreeWidgetItem* item, const iuiTreeNode& node) {
    item->setText(0, UiText(node.caption));
    item->setData(0, kCaptionRole, QByteArray::fromStdString(node.caption));
    item->setData(0, kReferenceRole, QString::fromStdString(std::string(node.Reference())));
    item->setData(0, kImageRole, node.image);
    item->setData(0, kMarkRole, MarkRank(node.mark));
}

void AddItems(QTreeWidgetItem* parent, QTreeWidget* widget, const std::vector<iuiTreeNode>& nodes) {
    for (const iuiTreeNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(widget);
        SetNode(item, node);
        AddItems(item, widget, node.children);
    }
}

// Walks the items by row alongside the nodes. It relies on the item tree already having exactly
// the nodes' shape, which Show checks before it calls Refresh.
void UpdateItems(QTreeWidgetItem* parent, QTreeWidget* widget,
                 const std::vector<iuiTreeNode>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int row = static_cast<int>(i);
        QTreeWidgetItem* item = parent ? parent->child(row) : widget->topLevelItem(row);
        SetNode(item, nodes[i]);
        UpdateItems(item, widget, nodes[i].children);
    }
}

// The strongest mark of the node, and of the nodes hidden below it while it
// is collapsed; returns the strongest mark of the whole subtree.
int ShowImages(QTreeWidgetItem* item) {
    int below = 0;
    for (int i = 0; i < item->childCount(); ++i)
        below = std::max(below, ShowImages(item->child(i)));
    const int own = item->data(0, kMarkRole).toInt();
    // A collapsed item with own 0 and an error child shows 2. Expanded, it shows 0 while the child
    // shows its own error. The whole subtree's maximum is returned either way, so ancestors still
    // see it.
    const int shown = item->isExpanded() ? own : std::max(own, below);
    const int image = item->data(0, kImageRole).toInt();
    item->setData(0, kShownMarkRole, shown);
    if (shown == 0)
        item->setIcon(0, TreeImage(image));
    else
        item->setIcon(0, MarkedTreeImage(image, shown == 2 ? kTreeErrorImage : kTreeWarningImage));
    return std::max(own, below);
}

QTreeWidgetItem* FindIn(QTreeWidgetItem* item, const QString& reference) {
    if (item->data(0, kReferenceRole).toString() == reference)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = FindIn(item->child(i), reference))
            return found;
    }
    return nullptr;
}

} // namespace

cuiTree::cuiTree(QWidget* pane, cmcEvMan& events, int changeDelayMs, ChooseHandler chosen)
    : pane_(pane), events_(events), chosen_(std::move(chosen)), widget_(new QTreeWidget(pane)),
      changeDelay_(new QTimer(this)) {
    widget_->setObjectName("Tree");
    widget_->setHeaderHidden(true);
    widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    widget_->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_);

    changeDelay_->setSingleShot(true);
    // Negative delays become 0. Because the timer is single-shot and every change restarts it, the
    // handler runs once after the selection stops changing.
    changeDelay_->setInterval(std::max(changeDelayMs, 0));
    connect(changeDelay_, &QTimer::timeout, this, [this] {
        if (QTreeWidgetItem* item = widget_->currentItem())
            chosen_(item->data(0, kReferenceRole).toString().toStdString());
    });
    connect(widget_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    connect(widget_, &QTreeWidget::itemExpanded, this, [this] { RefreshImages(); });
    connect(widget_, &QTreeWidget::itemCollapsed, this, [this] { RefreshImages(); });
    events_.Subscribe<&cuiTree::OnEvent>(this);
}

cuiTree::~cuiTree() {
    events_.Unsubscribe<&cuiTree::OnEvent>(this);
}

void cuiTree::Show(const iuiTree* tree) {
    if (!tree) {
        changeDelay_->stop();
        // filling_ stays set while clearing, so the current-item change that clear causes does not
        // start the timer.
        filling_ = true;
        widget_->clear();
        filling_ = false;
        shape_.clear();
        return;
    }
    std::vector<std::string> shape;
    AddShape(tree->Nodes(), 0, shape);
    // The same shape means the existing items line up one to one with the nodes, so only their
    // data is rewritten.
    if (shape == shape_) {
        Refresh(*tree);
    } else {
        shape_ = std::move(shape);
        Build(*tree);
    }
}

void cuiTree::Build(const iuiTree& tree) {
    // The reference is taken before clear so that the same node can be selected again among the
    // new items.
    const QString selected = widget_->currentItem()
                                 ? widget_->currentItem()->data(0, kReferenceRole).toString()
                                 : QString();
    filling_ = true;
    widget_->clear();
    ApplyBaseCell(tree);
    AddItems(nullptr, widget_, tree.Nodes());
    if (widget_->topLevelItemCount() > 0)
        widget_->topLevelItem(0)->setExpanded(true);
    filling_ = false;
    RefreshImages();
    // Restoring goes through Select, so the returning node is not reported as a new choice.
    // Nothing is selected when its reference is gone.
    if (!selected.isEmpty())
        Select(selected.toStdString());
}

void cuiTree::Refresh(const iuiTree& tree) {
    UpdateItems(nullptr, widget_, tree.Nodes());
    RefreshImages();
}

void cuiTree::RefreshImages() {
    for (int i = 0; i < widget_->topLevelItemCount(); ++i)
        ShowImages(widget_->topLevelItem(i));
}

// The tree takes the base cell's font and colours; the selection looks the
// same with and without the keyboard focus.
void cuiTree::ApplyBaseCell(const iuiTree& tree) {
    const cmcCellObj& base = tree.BaseCell();
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Base, ToQColor(base.color, palette));
    if (const CellFont* font = base.EffectiveFont()) {
        widget_->setFont(ToQFont(*font));
        palette.setColor(QPalette::Text, ToQColor(font->color, palette));
    }
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    widget_->setPalette(palette);
}

QTreeWidgetItem* cuiTree::Find(std::string_view reference) const {
    const QString wanted = QString::fromStdString(std::string(reference));
    // Searches depth-first in item order; if several items share the reference, the first one
    // wins.
    for (int i = 0; i < widget_->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = FindIn(widget_->topLevelItem(i), wanted))
            return found;
    }
    return nullptr;
}

bool cuiTree::Select(std::string_view reference) {
    QTreeWidgetItem* item = Find(reference);
    if (!item)
        return false;
    filling_ = true;
    widget_->setCurrentItem(item);
    widget_->scrollToItem(item);
    filling_ = false;
    return true;
}

std::string cuiTree::SelectedCaption() const {
    const QTreeWidgetItem* item = widget_->currentItem();
    return item ? item->data(0, kCaptionRole).toByteArray().toStdString() : std::string();
}

TreeMark cuiTree::ShownMark(const QTreeWidgetItem* item) {
    switch (item->data(0, kShownMarkRole).toInt()) {
    case 2:
        return TreeMark::kError;
    case 1:
        return TreeMark::kWarning;
    default:
        return TreeMark::kNone;
    }
}

void cuiTree::SelectionChanged() {
    if (filling_ || !widget_->currentItem())
        return;
    changeDelay_->start();
}

void cuiTree::OnEvent(const cmcEvent& ev) {
    switch (ev.id) {
    case EventId::kQueryTreeNodeText: {
        const std::string caption = SelectedCaption();
        // The answer's length counts the terminating null of the caption string.
        events_.AnswerValue(caption.c_str(), static_cast<std::intptr_t>(caption.size() + 1));
        break;
    }
    case EventId::kSelectTreeNode:
        // Selected as the user would: the node's sheet follows.
        if (QTreeWidgetItem* item = ev.Text() ? Find(ev.Text()) : nullptr) {
            // Unlike Select, this leaves filling_ unset, so the change starts the timer and the
            // chosen handler runs.
            widget_->setCurrentItem(item);
            widget_->scrollToItem(item);
        }
        break;
    case EventId::kOwnerGoingAway:
        // Only an owner-going-away event whose b value is this tree's pane empties the tree.
        if (ev.b == reinterpret_cast<std::intptr_t>(pane_))
            Show(nullptr);
        break;
    default:
        break;
    }
}
