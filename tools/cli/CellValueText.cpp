/*
 * Strips a drawn cell text of line breaks and alignment blanks, keeping leading blanks on typed
 * names.
 */
#include "CellValueText.h"

#include "sheet/NameTables.h"

#include <algorithm>

namespace cli {

namespace {

bool IsTypedName(int category) {
    return category == CL_Mch_Name || category == CL_Bank_Name || category == CL_DTMF_Memory_Code ||
           category == CL_Common_CloneComment;
}

} // namespace

std::string CellValueText(int category, std::string drawn) {
    std::replace(drawn.begin(), drawn.end(), '\n', ' ');
    // On an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    drawn.erase(drawn.find_last_not_of(' ') + 1);
    if (!IsTypedName(category))
        drawn.erase(0, drawn.find_first_not_of(' '));
    return drawn;
}

} // namespace cli
