// The in-place editor as the command-line tool keeps it between keys: the
// text the catalogue opened it with, the caret and selection it asked for and
// the length limit. A typed character replaces the selection or goes in at
// the caret, backspace deletes the selection or the character before the
// caret, and the text is what a commit sends. Texts are code page 932 bytes;
// positions count characters, a double-byte character as one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CellEditor {
public:
    CellEditor(std::string_view text, int selStart, int selLength, int maxLength);

    // Types every character of the text in turn.
    void Type(std::string_view text);
    void Backspace();
    void SelectAll();

    std::string Text() const;

private:
    void DeleteSelection();

    std::vector<std::string> characters_;
    int caret_ = 0;
    int selection_ = 0; // characters selected from the caret on
    int maxLength_ = 0;
};
