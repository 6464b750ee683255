/*
 * Implements the editing patterns that category actions share for one value each. Each field
 * function checks the request in a fixed order (text commit or list choice first, then command
 * keys) and updates the caller's value in place. When it does not ask for the sheet's editor
 * through OpenEditor, it sets request.outputText to the value's text. NumberedChoiceField puts
 * typed numbers on top of ChoiceField through NearestItem, which reads each list item's text with
 * FirstNumber. Selection lists come from the shared ListIndex, and the caller stores the value
 * afterwards.
 */
#include "radio/catalogue/FieldHelpers.h"

#include "radio/encodings/DecimalEntry.h"
#include "radio/encodings/NumberEntry.h"
#include "sheet/cmcListIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace FieldHelpers {

namespace {

// Space steps forward and backspace steps back, but only for command requests.
bool IsStepKey(const CatalogueContext& context) {
    return context.Mode() == kModeCommand &&
           (context.Command() == kKeySpace || context.Command() == kKeyBackspace);
}

// The first number in a text (digits with an optional "-" before them and a
// fraction after a point), or nothing.
std::optional<double> FirstNumber(std::string_view text) {
    // Example: "67.0 Hz" finds '6', and strtod reads 67.0, ignoring the trailing text. The
    // substring is copied into a std::string because strtod needs a terminated string.
    const std::size_t digit = text.find_first_of("0123456789");
    if (digit == std::string_view::npos)
        return std::nullopt;
    std::size_t start = digit;
    // The point is checked before the minus, so "-.5" gives -0.5. In ".-5" the digit is preceded
    // by '-', so the result is -5.
    if (start > 0 && text[start - 1] == '.')
        --start;
    if (start > 0 && text[start - 1] == '-')
        --start;
    const std::string number(text.substr(start));
    return std::strtod(number.c_str(), nullptr);
}

} // namespace

// Backspace and space are excluded because the patterns treat them as step or clear keys rather
// than text.
bool IsTypedCharacter(int command) {
    return command >= 1 && command < 128 && command != kKeyBackspace && command != kCmdEnter &&
           command != kKeySpace;
}

bool IsDigitKey(int command) {
    return command >= '0' && command <= '9';
}

// Sets the editor's initial text, selection and length limit on the request. The returned code
// tells the sheet to open its in-place editor.
int OpenEditor(CatalogueContext& context, std::string text, int selStart, int selLength,
               int maxLength) {
    context.request.outputText = std::move(text);
    context.request.selStart = selStart;
    context.request.selLength = selLength;
    context.request.maxLength = maxLength;
    return kDispatchOpenEditor;
}

// Requests without a canvas, which do not draw, leave the colour unset.
void SetTextColour(CatalogueContext& context, CellColor colour) {
    if (context.request.canvas)
        context.request.canvas->SetTextColour(colour);
}

int ChoiceField(CatalogueContext& context, std::string_view listKey, int& value, int itemCategory) {
    cmcListIndex& lists = ListIndex();
    int answer = kDispatchNothing;
    // A negative chosen value keeps the stored value, so closing a list without a choice changes
    // nothing.
    if (context.IsListChoice()) {
        if (context.ChosenValue() >= 0)
            value = context.ChosenValue();
    } else if (IsStepKey(context)) {
        lists.Step(listKey, itemCategory, value, context.Command() == kKeySpace ? 1 : -1, value);
    } else if (context.IsActivation()) {
        context.host.OpenSelectionList(context.request, listKey, itemCategory, value);
        // After opening the pop-up, the sheet is told to clear its selection. The value itself
        // changes later, when the list choice arrives.
        answer = kDispatchClearSelection;
    }
    // Runs on every path, so the text always matches the value after stepping or choosing.
    context.request.outputText = lists.TextOf(listKey, itemCategory, value);
    return answer;
}

std::optional<int> NearestItem(const cmcListTable& table, std::string_view typed) {
    const std::optional<double> wanted = FirstNumber(typed);
    if (!wanted)
        return std::nullopt;
    // The list's text order: line by line, left to right.
    std::vector<const cmcListItem*> items;
    for (const cmcListItem& item : table.byValue)
        items.push_back(&item);
    // stable_sort orders the items by line, then column. Equal positions keep their byValue order.
    std::stable_sort(items.begin(), items.end(), [](const cmcListItem* a, const cmcListItem* b) {
        return a->line != b->line ? a->line < b->line : a->column < b->column;
    });
    std::optional<int> best;
    double bestDistance = 0;
    for (const cmcListItem* item : items) {
        const std::optional<double> number = FirstNumber(item->text);
        if (!number)
            continue;
        const double distance = std::fabs(*number - *wanted);
        // The strict comparison keeps the earlier item on ties. For example, typed "100" with
        // items "99" and "101" picks whichever comes first in the text order. Items whose text has
        // no digits are skipped.
        if (!best || distance < bestDistance) {
            best = item->value;
            bestDistance = distance;
        }
    }
    return best;
}

int NumberedChoiceField(CatalogueContext& context, std::string_view listKey, int& value,
                        int itemCategory) {
    // A digit opens the editor holding that digit, with the caret after it, so the user types a
    // number rather than stepping.
    if (context.Mode() == kModeCommand && IsDigitKey(context.Command())) {
        context.request.outputText = ListIndex().TextOf(listKey, itemCategory, value);
        return OpenEditor(context, std::string(1, static_cast<char>(context.Command())), 1);
    }
    if (context.IsTextEntry()) {
        const cmcListTable& table = ListIndex().Build(listKey, itemCategory);
        // A commit with no number, or a list with no numbered item, keeps the value.
        if (const std::optional<int> nearest = NearestItem(table, context.request.inputText))
            value = *nearest;
        context.request.outputText = ListIndex().TextOf(listKey, itemCategory, value);
        return kDispatchNothing;
    }
    return ChoiceField(context, listKey, value, itemCategory);
}

// Commits that fail to parse keep the value. Among command keys, stepping comes first, then
// StartsEntry, then activation.
int NumberField(CatalogueContext& context, const NumberEntry& entry, int& value) {
    const int command = context.Command();
    if (context.IsTextEntry()) {
        if (const std::optional<int> typed = entry.Parse(context.request.inputText))
            value = *typed;
    } else if (context.Mode() == kModeCommand) {
        if (command == kKeySpace) {
            value = entry.Next(value);
        } else if (command == kKeyBackspace) {
            value = entry.Previous(value);
        } else if (command > 0 && command < 128 && entry.StartsEntry(static_cast<char>(command))) {
            return OpenEditor(context, std::string(1, static_cast<char>(command)), 1);
        } else if (context.IsActivation()) {
            const std::string text = entry.Text(value);
            return OpenEditor(context, text, static_cast<int>(text.size()));
        }
    }
    context.request.outputText = entry.Text(value);
    return kDispatchNothing;
}

int DecimalField(CatalogueContext& context, const DecimalEntry& entry,
                 std::optional<std::int64_t>& value) {
    const int command = context.Command();
    if (context.IsTextEntry()) {
        if (const std::optional<std::int64_t> typed = entry.Parse(context.request.inputText))
            value = *typed;
    } else if (context.Mode() == kModeCommand) {
        // Unlike NumberField, space opens the editor with the shown text rather than stepping.
        if (context.IsActivation() || command == kKeySpace) {
            const DecimalEntry::EditorStart start = entry.StartEditing(value);
            return OpenEditor(context, start.text, start.caret);
        }
        if (command == kKeyPoint) {
            const DecimalEntry::EditorStart start = entry.StartAtPoint(value);
            return OpenEditor(context, start.text, start.caret);
        }
        if (IsDigitKey(command))
            return OpenEditor(context, std::string(1, static_cast<char>(command)), 1);
    }
    // A value of nothing shows as empty text.
    context.request.outputText = value ? entry.Format(*value) : std::string();
    return kDispatchNothing;
}

int TextField(CatalogueContext& context, std::string_view shown, int width,
              std::optional<std::string>& entered) {
    const int command = context.Command();
    if (context.IsTextEntry()) {
        // The raw text is handed back without setting outputText; the caller validates it and sets
        // the shown text.
        entered = context.request.inputText;
        return kDispatchNothing;
    }
    if (context.Mode() == kModeCommand) {
        if (context.IsActivation())
            return OpenEditor(context, std::string(shown), static_cast<int>(shown.size()), 0,
                              width);
        if (command == kKeyBackspace)
            return OpenEditor(context, std::string(), 0, 0, width);
        // The bound includes space, so space opens the editor with a single space, within the
        // width limit.
        if (command >= kKeySpace && command < 128)
            return OpenEditor(context, std::string(1, static_cast<char>(command)), 1, 0, width);
    }
    context.request.outputText = std::string(shown);
    return kDispatchNothing;
}

} // namespace FieldHelpers
