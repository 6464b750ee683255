// The main tree without its window: the nodes read from a tree definition
// (caption, image, selected image, the node's cell with its sheet reference)
// and what the program does to them: find a node by its reference, remove
// the nodes of a user flag (the marine node without the marine feature), and
// event 47, which renames the nodes of special sheet kinds.
#pragma once

#include "sheet/BodyReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class cmcEvMan;
class cmcGTex;
class MarkupParser;
struct cmcEvent;

// The warning mark a node shows (the tree's overlay images).
enum class TreeMark { kNone, kWarning, kError };

struct iuiTreeNode {
    std::string caption;
    int image = -1;
    int selectedImage = -1;
    TreeMark mark = TreeMark::kNone;
    const cmcCellObj* cell = nullptr; // the body item's cell, owned by the tree
    std::vector<iuiTreeNode> children;

    // The node's sheet reference (its cell's parameter), empty without one.
    std::string_view Reference() const;
};

class iuiTree {
public:
    // Reads the definition (key + "_BasicCell", key + "_Body"); listens to
    // the event manager when one is given.
    iuiTree(cmcGTex& store, MarkupParser& parser, std::string_view key, cmcEvMan* evMan);
    ~iuiTree();
    iuiTree(const iuiTree&) = delete;
    iuiTree& operator=(const iuiTree&) = delete;

    const std::vector<iuiTreeNode>& Nodes() const { return nodes_; }
    const cmcCellObj& BaseCell() const { return *definition_.base; }

    // The first node, depth first, whose reference is exactly the text.
    const iuiTreeNode* FindByParam(std::string_view reference) const;
    // Removes, at any depth, every node whose cell has any of the user flag
    // bits of the mask, with its children; returns how many were removed.
    int RemoveNodesWithFlags(std::uint8_t mask);
    // Calls each(node, depth) for every node, depth first.
    void ForEachNode(const std::function<void(const iuiTreeNode&, int depth)>& each) const;

    // Marks, in each subtree of the top-level nodes walked from the last to
    // the first, the nodes whose reference is in the warning list, then those
    // in the error list; every other node loses its mark.
    void MarkNodes(const std::vector<std::string>& warnings,
                   const std::vector<std::string>& errors);
    // The first node's caption and images (the model node).
    void SetFirstNode(std::string caption, int image);

    // Event 47: every node whose reference has the kind "St_CCBank",
    // "St_ChGps", "St_PLink" or "St_RptList" and whose sheet number is b
    // takes the event's text as caption and its image as selected image.
    void RenameSpecialNodes(int sheetNumber, std::string_view caption);

private:
    void OnEvent(const cmcEvent& ev);

    BodyDefinition definition_;
    std::vector<iuiTreeNode> nodes_;
    cmcEvMan* evMan_ = nullptr;
};
