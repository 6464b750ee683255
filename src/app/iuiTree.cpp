/*
 * The window-less main tree. The constructor reads a tree body definition, mirrors its items into
 * nodes recursively, and points each node at its item's cell. The recursive helpers below walk the
 * nodes depth first to find by reference, remove by user flags, visit with depth, rename special
 * kinds and set warning marks. While an event manager is given, the tree listens for the
 * special-node event and renames the matching nodes.
 */
#include "app/iuiTree.h"

#include "app/SheetReference.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"

#include <algorithm>
#include <array>

namespace {

// The sheet kinds whose nodes the special-node event renames.
constexpr std::array<std::string_view, 4> kSpecialKinds = {"St_CCBank", "St_ChGps", "St_PLink",
                                                           "St_RptList"};

// Every child list is built before its parent node is appended, so the node tree has the same
// shape as the items.
void MakeNodes(const std::vector<BodyItem>& items, std::vector<iuiTreeNode>& nodes) {
    for (const BodyItem& item : items) {
        iuiTreeNode node;
        node.caption = item.caption;
        node.image = item.cell.imageIndex;
        node.selectedImage = item.cell.imageIndex;
        // This points into definition_.items, which nothing in this file changes after
        // construction, so the pointer stays valid for the tree's lifetime.
        node.cell = &item.cell;
        MakeNodes(item.children, node.children);
        nodes.push_back(std::move(node));
    }
}

const iuiTreeNode* Find(const std::vector<iuiTreeNode>& nodes, std::string_view reference) {
    for (const iuiTreeNode& node : nodes) {
        // Nodes without a cell or parameter never match. A parent is tested before its children,
        // so the first match in pre-order wins.
        if (node.cell && node.cell->param && *node.cell->param == reference)
            return &node;
        if (const iuiTreeNode* found = Find(node.children, reference))
            return found;
    }
    return nullptr;
}

int Remove(std::vector<iuiTreeNode>& nodes, std::uint8_t mask) {
    int removed = 0;
    // A flagged node goes with its whole subtree and counts as one. Flagged descendants of a
    // removed node are not counted; a flagged node with two flagged children adds 1.
    std::erase_if(nodes, [&](const iuiTreeNode& node) {
        const bool hit = node.cell && (node.cell->userFlags & mask) != 0;
        removed += hit ? 1 : 0;
        return hit;
    });
    // Recursion visits only the surviving nodes.
    for (iuiTreeNode& node : nodes)
        removed += Remove(node.children, mask);
    return removed;
}

void Walk(const std::vector<iuiTreeNode>& nodes, int depth,
          const std::function<void(const iuiTreeNode&, int)>& each) {
    for (const iuiTreeNode& node : nodes) {
        each(node, depth);
        // Children are visited right after their parent, one level deeper; top-level nodes have
        // depth 0.
        Walk(node.children, depth + 1, each);
    }
}

void Rename(std::vector<iuiTreeNode>& nodes, int sheetNumber, std::string_view caption) {
    for (iuiTreeNode& node : nodes) {
        const SheetReference reference = ParseSheetReference(node.Reference());
        const bool special = std::find(kSpecialKinds.begin(), kSpecialKinds.end(),
                                       reference.kind) != kSpecialKinds.end();
        // Both the kind and the sheet number must match. The matching node's selected image is
        // reset to its normal image.
        if (special && reference.SheetNumber() == sheetNumber) {
            node.caption = std::string(caption);
            node.selectedImage = node.image;
        }
        // Recursion continues below a renamed node as well.
        Rename(node.children, sheetNumber, caption);
    }
}

bool Listed(const std::vector<std::string>& list, std::string_view reference) {
    // An empty reference is never listed, so nodes without a reference always end up with no mark.
    return !reference.empty() && std::find(list.begin(), list.end(), reference) != list.end();
}

void Mark(iuiTreeNode& node, const std::vector<std::string>& warnings,
          const std::vector<std::string>& errors) {
    node.mark = TreeMark::kNone;
    if (Listed(warnings, node.Reference()))
        node.mark = TreeMark::kWarning;
    // The error test comes after the warning test, so a reference in both lists shows as an error.
    if (Listed(errors, node.Reference()))
        node.mark = TreeMark::kError;
    for (iuiTreeNode& child : node.children)
        Mark(child, warnings, errors);
}

} // namespace

std::string_view iuiTreeNode::Reference() const {
    // Empty when the node has no cell or the cell has no parameter.
    return cell && cell->param ? std::string_view(*cell->param) : std::string_view();
}

iuiTree::iuiTree(cmcGTex& store, MarkupParser& parser, std::string_view key, cmcEvMan* evMan)
    : definition_(ReadBody(store, parser, key, BodyKind::Tree)), evMan_(evMan) {
    // The nodes are built in the body, after definition_ has been read in the initializer list,
    // because they point into its items.
    MakeNodes(definition_.items, nodes_);
    if (evMan_)
        evMan_->Subscribe<&iuiTree::OnEvent>(this);
}

iuiTree::~iuiTree() {
    if (evMan_)
        evMan_->Unsubscribe<&iuiTree::OnEvent>(this);
}

const iuiTreeNode* iuiTree::FindByParam(std::string_view reference) const {
    return Find(nodes_, reference);
}

int iuiTree::RemoveNodesWithFlags(std::uint8_t mask) {
    return Remove(nodes_, mask);
}

void iuiTree::ForEachNode(const std::function<void(const iuiTreeNode&, int)>& each) const {
    Walk(nodes_, 0, each);
}

void iuiTree::MarkNodes(const std::vector<std::string>& warnings,
                        const std::vector<std::string>& errors) {
    // Each top-level subtree is marked on its own, so the reverse walk gives the same marks as a
    // forward one.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node)
        Mark(*node, warnings, errors);
}

void iuiTree::SetFirstNode(std::string caption, int image) {
    // On an empty tree this does nothing.
    if (nodes_.empty())
        return;
    nodes_.front().caption = std::move(caption);
    nodes_.front().image = image;
    nodes_.front().selectedImage = image;
}

void iuiTree::RenameSpecialNodes(int sheetNumber, std::string_view caption) {
    Rename(nodes_, sheetNumber, caption);
}

void iuiTree::OnEvent(const cmcEvent& ev) {
    if (ev.id != EventId::kBuildSpecialTreeNodes)
        return;
    const char* text = ev.Text();
    // The event's b is the sheet number. A null text gives an empty caption.
    RenameSpecialNodes(static_cast<int>(ev.b), text ? std::string_view(text) : std::string_view());
}
