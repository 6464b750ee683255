// A cell's text without the blanks the sheet adds to line its columns up, for
// the commands that hand cell texts to scripts (get, set, press, check, diff).
#pragma once

#include <string>

namespace cli {

// The drawn text of a cell of the category with line breaks as blanks and
// without its alignment blanks. Trailing blanks go everywhere: on a typed
// name they are the fixed-width field's fill, stored the same whether typed
// or not. Leading blanks go on values (numbers, list items), where they only
// right-align the text, and stay on typed names (channel and bank names,
// DTMF codes, the clone comment), where the radio stores and shows them.
std::string CellValueText(int category, std::string drawn);

} // namespace cli
