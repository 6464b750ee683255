// Sheet references as the command-line tool takes them: whether a key names
// a sheet of the program's overlay, the tree's captions and sheet numbers
// that stand for references, and the column titles a sheet shows.
#pragma once

#include <string>
#include <string_view>

class cuiSheet;
class iuiTree;

namespace cli {

// Whether the overlay defines the three entries of a sheet; a reference to
// anything else is a usage error rather than a fault of the program's texts.
bool SheetDefined(std::string_view key);

// The sheet reference an argument names: a caption of the tree ("0 - 99"),
// the number of a channel sheet as export and import take it (0 to 3), or
// else the argument itself.
std::string TreeSheetReference(const iuiTree& tree, std::string_view argument);

// The reference an argument names, as TreeSheetReference finds it, checked:
// a sheet the tree offers must be named with one of the tree's own
// references for it, since other rows or arguments lie outside the sheet
// (channels past 199, a function memory that does not exist); a sheet the
// tree does not offer (the clone information, a selection list) takes no
// arguments. Anything else is a usage error (UsageError).
std::string CheckedSheetReference(const iuiTree& tree, std::string_view argument);

// A column's title: the texts of the sheet's fixed rows in that column, as
// drawn, joined by blanks.
std::string ColumnTitle(cuiSheet& sheet, int col);

// The text with line breaks as blanks and without blanks at either end.
std::string Trimmed(std::string text);

} // namespace cli
