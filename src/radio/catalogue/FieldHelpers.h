// The editing patterns that category actions share: choice fields bound to a
// selection list, number entry, decimal entry, text entry, and the text
// colours for dimmed and read-only values. Each pattern answers drawing,
// keys, editor commits and list choices for one value; the action decides
// where the value is stored.
#pragma once

#include "radio/catalogue/CatalogueColours.h"
#include "radio/catalogue/CatalogueContext.h"
#include "sheet/MarkupNames.h"
#include "sheet/NameTables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DecimalEntry;
class NumberEntry;
struct cmcListTable;

namespace FieldHelpers {

// Command codes of the keys the patterns know.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPoint = 46;

// A typed character: a command from 1 to 127 other than Backspace, Enter and
// space.
bool IsTypedCharacter(int command);
bool IsDigitKey(int command);

// Asks the sheet for its in-place editor with this text, the caret (or a
// selection) and the length limit; returns kDispatchOpenEditor.
int OpenEditor(CatalogueContext& context, std::string text, int selStart, int selLength = 0,
               int maxLength = 1024);

// The text colour on the request's canvas, when the request draws on one.
void SetTextColour(CatalogueContext& context, CellColor colour);
inline void Dim(CatalogueContext& context) {
    SetTextColour(context, kDimmedTextColour);
}
inline void ReadOnly(CatalogueContext& context) {
    SetTextColour(context, kReadOnlyTextColour);
}

// Choice field on the selection list listKey, whose items are cells of
// itemCategory (Flex0 or FlexMarking_Mode) with the stored values as
// indexes. value is the stored value, in and out:
// - the result text is the list's text of the (new) value;
// - space and backspace step to the next or previous item in reading order,
//   wrapping;
// - activation opens the list as a pop-up (answer 1);
// - a choice in the list stores the chosen item's index.
// Returns the dispatcher's answer.
int ChoiceField(CatalogueContext& context, std::string_view listKey, int& value,
                int itemCategory = Flex0);

// The choice field that also takes a typed number (tone and DTCS cells): a
// digit key opens the editor with the digit; a committed text chooses the
// item whose text, read as a number, is nearest; on equal distance the item
// that comes first in the list's text.
int NumberedChoiceField(CatalogueContext& context, std::string_view listKey, int& value,
                        int itemCategory = Flex0);

// The value of the item of the list nearest to the number in typed; nothing
// when typed holds no number or the list no numbered item.
std::optional<int> NearestItem(const cmcListTable& table, std::string_view typed);

// Number entry: "%d" of value plus the entry's display offset; space and
// backspace step with wrap-around; a digit (or "-" when the range allows
// negatives) opens the editor with it typed; Enter and F2 open the editor
// with the text; a committed text with digits is parsed, rounded to the step
// and clamped.
int NumberField(CatalogueContext& context, const NumberEntry& entry, int& value);

// Decimal entry: the entry's format of the value, empty when the value is
// nothing. Enter, F2 and space open the editor with the shown text; "."
// opens it with the caret after the point ("0.000000" for nothing); a digit
// opens it with the digit typed. A committed text with digits sets value
// (parsed, rounded and clamped); the caller snaps and stores it.
int DecimalField(CatalogueContext& context, const DecimalEntry& entry,
                 std::optional<std::int64_t>& value);

// Text entry of at most width characters: the result text is shown. Enter
// and F2 open the editor with the shown text, a typed character opens it
// with that character, backspace opens it empty. A committed text is
// returned in entered as typed; the caller applies its character rule,
// stores it and sets the result text.
int TextField(CatalogueContext& context, std::string_view shown, int width,
              std::optional<std::string>& entered);

} // namespace FieldHelpers
