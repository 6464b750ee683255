/*
 * Stands in for the window by recording each request in public fields for the caller to read. The
 * file dialogs take prepared answers from the front of their queues in order, and both dialog
 * kinds log their request first.
 */
#include "app/HeadlessMainView.h"

namespace {

// An empty queue gives nullopt, the same as a cancelled dialog; an entry may itself be nullopt.
std::optional<std::string> Next(std::deque<std::optional<std::string>>& paths) {
    if (paths.empty())
        return std::nullopt;
    std::optional<std::string> path = std::move(paths.front());
    paths.pop_front();
    return path;
}

} // namespace

void HeadlessMainView::ShowAndActivate() {
    shown = true;
    active = true;
    enabled = true;
}

void HeadlessMainView::SelectTreeNode(std::string_view reference) {
    selectedNode = std::string(reference);
}

std::optional<std::string> HeadlessMainView::AskOpenPath(const FileDialogRequest& request) {
    // The request is logged even when no path is left to answer it.
    dialogs.push_back(request);
    return Next(openPaths);
}

std::optional<std::string> HeadlessMainView::AskSavePath(const FileDialogRequest& request) {
    dialogs.push_back(request);
    return Next(savePaths);
}

void HeadlessMainView::Print(const std::vector<std::string>& references) {
    printed = references;
    opened.push_back("print");
}

void HeadlessMainView::OpenDiagnosticWindow(int event) {
    opened.push_back("diagnostic " + std::to_string(event));
}

void HeadlessMainView::OpenSelectionList(const cmcCellCapsule&, std::string_view listKey,
                                         int itemCategory, int value) {
    // Only the most recent list is kept, and the request capsule is not stored.
    openedList = OpenedList{std::string(listKey), itemCategory, value};
}

void HeadlessMainView::OpenFlagBitsDialog(const cmcCellCapsule&, const FlagBitsRequest& bits) {
    // Only the number of bits is recorded.
    openedFlagBits = bits.BitCount();
}
