// What the cell commands print as their result: the cell's text as get,
// set and press give it to scripts.
#pragma once

namespace cli {

class CellSession;

// How the cell's text is printed.
enum class CellTextForm {
    kValue, // without the sheet's alignment blanks
    kRaw,   // exactly as the sheet draws it
};

// Prints the cell's text in the form on standard output with " [W]" or
// " [E]" for its mark; with json the object {"category", "index", "text",
// "mark"} instead (mark "W", "E" or "").
void PrintCellResult(CellSession& session, CellTextForm form, bool json);

} // namespace cli
