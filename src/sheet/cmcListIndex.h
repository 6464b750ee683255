// The selection-list index: turns a field's stored value into the text its
// selection list shows, and steps a value through the list in reading order.
// Each list's items are read once from the list's "_Cells" entry and kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cmcGTex;
class cmcHash2;

// One item of a selection list: where its cell stands in the definition, the
// value it stands for (the cell's index) and its text (the cell's parameter
// when it has one, even an empty one, else the cell's text).
struct cmcListItem {
    int line = 0;
    int column = 0;
    int value = 0;
    std::string text;
};

// The items of one list for one category, registered as "<list key>#<category>".
struct cmcListTable {
    std::string name;
    int lineCount = 0; // lines of the "_Cells" entry
    int maxCells = 0;  // the most cells found in one line
    // Ascending by value; equal values keep the definition's order.
    std::vector<cmcListItem> byValue;
    // Down each column, then the next column (the reading order of a
    // multi-column list); equal positions keep the definition's order.
    std::vector<cmcListItem> displayOrder;

    int ItemCount() const { return static_cast<int>(byValue.size()); }
    // The item of the value (the first one when several have it), or nullptr.
    const cmcListItem* FindValue(int value) const;
    // The value's position in display order (first match), or -1.
    int DisplayPosition(int value) const;
};

class cmcListIndex {
public:
    // Text of a value that its list does not hold.
    static constexpr std::string_view kErrorText = "error";

    // Lists are read from whichever store the function gives at the time a
    // list is first needed; the tables keep copies of the texts.
    explicit cmcListIndex(std::function<cmcGTex&()> store);
    explicit cmcListIndex(cmcGTex& store);
    ~cmcListIndex();
    cmcListIndex(const cmcListIndex&) = delete;
    cmcListIndex& operator=(const cmcListIndex&) = delete;

    // The display text of the value in the list, building the list's table on
    // first use; "error" when the list holds no item of that value.
    std::string TextOf(std::string_view listKey, int category, int value);

    // The value delta places further in display order. Past the last item
    // gives the first, before the first gives the last; a value that the list
    // does not hold gives the first item whichever the direction. False, and
    // newValue left alone, when the list has no item of the category.
    bool Step(std::string_view listKey, int category, int value, int delta, int& newValue);

    // The list's table, read from "<list key>_Cells" (up to the "#" line) on
    // first use: every cell of the category becomes an item.
    const cmcListTable& Build(std::string_view listKey, int category);

    // The table when it has been built, else nullptr.
    const cmcListTable* Find(std::string_view listKey, int category) const;

    // Drops every table, so that lists are read again from the store (after
    // the overlay has changed, e.g. on a change of language).
    void Clear();

    static std::string TableName(std::string_view listKey, int category);

private:
    std::function<cmcGTex&()> store_;
    std::unique_ptr<cmcHash2> names_;
    std::vector<std::unique_ptr<cmcListTable>> tables_;
};

// The program's one selection-list index; it reads the main text overlay.
cmcListIndex& ListIndex();
