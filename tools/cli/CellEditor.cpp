/*
 * Splits text into characters by the code page 932 lead byte, then edits a vector of those
 * characters. This way the caret, the selection and the length limit all count characters rather
 * than bytes.
 */
#include "CellEditor.h"

#include "text/Cp932Bytes.h"

#include <algorithm>

namespace {

// A lead byte at the very end has no trail byte and stays a one-byte character; e.g. the bytes
// lead, trail and 'A' give two characters.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length =
            IsLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

} // namespace

CellEditor::CellEditor(std::string_view text, int selStart, int selLength, int maxLength)
    : characters_(Characters(text)), maxLength_(maxLength) {
    const int count = static_cast<int>(characters_.size());
    caret_ = std::clamp(selStart, 0, count);
    // The selection is clipped to the characters after the caret; e.g. 3 characters with start 5
    // and length 2 give caret 3 and no selection.
    selection_ = std::clamp(selLength, 0, count - caret_);
}

void CellEditor::Type(std::string_view text) {
    for (const std::string& character : Characters(text)) {
        // Only the first character replaces the selection; after that the selection is empty and
        // the deletion does nothing.
        DeleteSelection();
        // At the limit the rest of the text is dropped, though a selection has already been
        // deleted.
        if (static_cast<int>(characters_.size()) >= maxLength_)
            return;
        characters_.insert(characters_.begin() + caret_, character);
        ++caret_;
    }
}

void CellEditor::Backspace() {
    if (selection_ > 0) {
        DeleteSelection();
    } else if (caret_ > 0) {
        --caret_;
        characters_.erase(characters_.begin() + caret_);
    }
}

void CellEditor::SelectAll() {
    caret_ = 0;
    selection_ = static_cast<int>(characters_.size());
}

std::string CellEditor::Text() const {
    std::string text;
    for (const std::string& character : characters_)
        text += character;
    return text;
}

void CellEditor::DeleteSelection() {
    // An empty selection erases nothing.
    characters_.erase(characters_.begin() + caret_, characters_.begin() + caret_ + selection_);
    selection_ = 0;
}
