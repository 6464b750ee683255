// The cells of a sheet as the user reads them: each setting's text as the
// sheet draws it, its marks, the row's label (the channel) and the column's
// title; for the commands that report cells by name (check, diff --fields).
#pragma once

#include <string>
#include <vector>

class cuiSheet;

namespace cli {

struct ShownCell {
    std::string channel; // the row's label
    std::string column;  // the column's title
    std::string text;    // without the sheet's alignment blanks
    int category = 0;    // the cell's category and index, as get takes them
    int index = 0;
    int row = 0; // the sheet's row
    bool warning = false;
    bool error = false;

    // The text with its mark, "[W]" or "[E]", after a blank.
    std::string Marked() const {
        const char* mark = error ? "[E]" : warning ? "[W]" : "";
        return text.empty() || !*mark ? text + mark : text + " " + mark;
    }
};

// The cells bound to a category right of the fixed columns and below the
// fixed rows, row by row, leaving out hidden columns.
std::vector<ShownCell> ShownCells(cuiSheet& sheet);

} // namespace cli
