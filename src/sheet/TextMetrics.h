// Measuring texts in a font record: the window layer measures with the
// platform's font metrics; FixedTextMetrics is a deterministic fixed-width
// measure for tests and the command-line tool.
#pragma once

#include "sheet/CellFont.h"

#include <string_view>

struct TextExtent {
    int width = 0;
    int height = 0;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width and height of one line of text (no line feeds) in the font.
    virtual TextExtent LineExtent(const CellFont& font, std::string_view line) = 0;
};

// A text of several lines (separated by line feeds): the widest line's width
// and the sum of the line heights; an empty text is one empty line.
TextExtent MeasureText(TextMetrics& metrics, const CellFont& font, std::string_view text);

// Every byte is half the font's pixel height wide (at least 1); a line is the
// font's pixel height high (at least 1).
class FixedTextMetrics final : public TextMetrics {
public:
    TextExtent LineExtent(const CellFont& font, std::string_view line) override;
};
