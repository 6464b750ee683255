/*
 * Draws one cell in stages. It first moves a joined cell back to its group's first cell. It then
 * fills the background by mode (printing, unselected, focused highlight or inactive tint) and
 * draws the bottom and right lines, then the text lines, then any warning or error mark. A cell
 * without a category shows its own text; otherwise DrawRequest supplies the text and may set a
 * text colour on the canvas. The two tints are cached and recomputed only when the window or
 * window-text colour changes. The character helpers count a lead byte and its trail as one
 * character, so prefixes never split a pair.
 */
#include "sheet/SheetCellPainter.h"

#include "sheet/cuiSheet.h"
#include "text/Cp932Bytes.h"

#include <algorithm>
#include <vector>

namespace {

constexpr CellColor kWhite = 0xFFFFFF;
constexpr CellColor kBlack = 0x000000;
constexpr CellColor kLineGrey = 0x808080;
constexpr CellColor kPrintInverted = 0x606060;
constexpr CellColor kSilver = ColourConstant("clSilver");
constexpr CellColor kClHighlight = ColourConstant("clHighlight");
constexpr CellColor kClHighlightText = ColourConstant("clHightlightText");
constexpr CellColor kClBtnFace = ColourConstant("clBtnFace");
constexpr CellColor kClGrayText = ColourConstant("clGrayText");

// The byte length of a character starting at i (a lead byte takes its trail).
std::size_t CharLength(std::string_view text, std::size_t i) {
    // A lead byte in the last position counts as one byte, so a cut-off pair never reads past the
    // end.
    return IsLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The bytes of the first n characters.
std::size_t PrefixBytes(std::string_view text, int n) {
    // Stops at the end of the text, so asking for more characters than exist gives the full byte
    // length.
    std::size_t i = 0;
    for (int c = 0; c < n && i < text.size(); ++c)
        i += CharLength(text, i);
    return i;
}

int CharCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i))
        ++count;
    return count;
}

// Text with no line feed gives one line, and a trailing feed gives a last empty line: "a\n" splits
// into "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t feed = text.find('\n');
        lines.push_back(text.substr(0, feed));
        if (feed == std::string_view::npos)
            return lines;
        text.remove_prefix(feed + 1);
    }
}

} // namespace

// Wrapping is measured by the metrics of the canvas the cell is drawn on, so the screen and the
// printer wrap at their own widths.
std::string WrapCellText(TextMetrics& metrics, const CellFont& font, std::string_view text,
                         int limit) {
    std::string wrapped;
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            wrapped += line;
            wrapped += '\n';
            line.clear();
            ++i;
            continue;
        }
        const std::size_t length = CharLength(text, i);
        const std::string_view ch = text.substr(i, length);
        // A character only moves to a fresh line when the current line is non-empty. A single
        // character wider than limit therefore still stands on a line of its own instead of making
        // empty lines.
        if (!line.empty() && metrics.LineExtent(font, line + std::string(ch)).width > limit) {
            wrapped += line;
            wrapped += '\n';
            line.clear();
        }
        line += ch;
        i += length;
    }
    return wrapped + line;
}

void SheetCellPainter::UpdateTints() {
    // Both tints depend only on these two resolved colours, so a palette set through
    // SetSystemColours is picked up at the next DrawCell.
    const CellColor window = colours_.Resolve(kClWindow);
    const CellColor text = colours_.Resolve(kClWindowText);
    if (window == lastWindow_ && text == lastText_)
        return;
    lastWindow_ = window;
    lastText_ = text;
    lineTint_ = ::SelectedLineTint(window, text);
    inactiveTint_ = ::InactiveSelectionTint(window, text);
}

SheetCellPainter::Result SheetCellPainter::DrawCell(CellCanvas& canvas, int col, int row,
                                                    CellRect rect, bool gridFocused) {
    Result result;
    const int cols = sheet_.ColCount();
    // An empty sheet, a slot out of range or a rectangle under one pixel returns drawn false
    // without touching the canvas.
    if (cols == 0 || sheet_.RowCount() == 0 || col < 0 || col >= cols || row < 0 ||
        row >= sheet_.RowCount() || rect.Width() < 1 || rect.Height() < 1)
        return result;
    UpdateTints();
    const bool printing = sheet_.Printing();
    const int scale = sheet_.Scale();

    // A right line needs a visible column after this one that does not join
    // this cell.
    bool rightLineAllowed = false;
    // The last column never gets a right line, because there is nothing to scan. Zero-width
    // columns after this one are passed over in the search for a visible one.
    if (col + 1 >= cols || !sheet_.CellAt(col + 1, row).cell->joinLeft) {
        for (int c = col + 1; c < cols && !rightLineAllowed; ++c)
            rightLineAllowed = sheet_.ColumnWidth(c) > 0;
    }

    // A joined cell is drawn by the first cell of its group over all of it.
    int first = col;
    // Widens rect leftwards by each column passed. For example, with column 3 joined to 2 and 2
    // joined to 1, rect.left moves back by the widths of columns 2 and 1, and cell 1 is drawn.
    while (first > 0 && sheet_.CellAt(first, row).cell->joinLeft) {
        --first;
        rect.left -= sheet_.ColumnWidth(first);
    }
    const cmcCellObj& cell = *sheet_.CellAt(first, row).cell;
    const bool selected = sheet_.IsDrawnSelected(col, row);
    const bool editorOpen = sheet_.Editor().has_value();
    const CellColor window = colours_.Resolve(kClWindow);

    // Background.
    bool inverted = false;
    bool onHighlight = false;
    bool onInactiveTint = false;
    const CellColor own = colours_.Resolve(cell.color);
    // On paper a plain cell keeps the page white and gets black lines. Any other colour prints as
    // the dark fill, with white lines and white text.
    const bool plainWhite = cell.color == kClWindow || own == kWhite;
    if (printing) {
        if (!plainWhite) {
            inverted = true;
            canvas.FillRect(rect, kPrintInverted);
        }
    } else if (!selected || editorOpen) {
        // The current-row tint covers only columns past the fixed ones and never applies in list
        // mode. While the editor is open, selected cells are filled like unselected ones.
        const bool lineTint = sheet_.Style().colorSelectLine && row == sheet_.Current().row &&
                              first >= sheet_.FixedCols() && !sheet_.ListMode();
        canvas.FillRect(rect, lineTint ? lineTint_ : own);
    } else if (gridFocused || sheet_.ListMode()) {
        onHighlight = true;
        canvas.FillRect(rect, colours_.Resolve(kClHighlight));
    } else {
        onInactiveTint = true;
        canvas.FillRect(rect, inactiveTint_);
    }

    // Lines.
    const CellColor lineColour = plainWhite ? (printing ? kBlack : kLineGrey) : kWhite;
    if (cell.bottomLine)
        canvas.DrawLine(rect.left, rect.bottom, rect.right, rect.bottom, lineColour);
    if (rightLineAllowed && cell.rightLine != kRightLineNone) {
        const int top =
            cell.rightLine == kRightLineLower ? rect.top + rect.Height() * 7 / 10 : rect.top;
        canvas.DrawLine(rect.right, top, rect.right, rect.bottom, lineColour);
    }

    // Font and text.
    const CellFont* font = cell.EffectiveFont();
    // Falls back to the base cell's font and then to a default font, so textFont always refers to
    // a live font.
    if (!font)
        font = sheet_.BaseCell().EffectiveFont();
    const CellFont fallback;
    const CellFont& textFont = font ? *font : fallback;
    CellColor colour =
        onHighlight ? colours_.Resolve(kClHighlightText) : colours_.Resolve(textFont.color);

    // The colour is cleared before DrawRequest so that only a colour set by this request counts.
    // It is cleared again afterwards so the colour does not carry into the next cell.
    canvas.ClearTextColour();
    CellDrawing drawing;
    if (cell.category == kNoCategory)
        drawing.text = cell.text.value_or(std::string());
    else
        drawing = sheet_.DrawRequest(first, row, &canvas, rect);
    if (canvas.HasTextColour())
        colour = colours_.Resolve(canvas.TextColour());
    canvas.ClearTextColour();

    if (printing) {
        colour = inverted ? kWhite : kBlack;
    } else if (onInactiveTint) {
        if (colour == colours_.Resolve(kClBtnFace) || colour == kSilver ||
            colour == colours_.Resolve(kClGrayText) || colour == inactiveTint_)
            colour = window;
    }

    std::string text = std::move(drawing.text);
    if (cell.wrap)
        text = WrapCellText(canvas, textFont, text, rect.Width() - rect.Width() / 10);
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<TextExtent> extents;
    int blockHeight = 0;
    for (std::string_view line : lines) {
        extents.push_back(canvas.LineExtent(textFont, line));
        blockHeight += extents.back().height;
    }
    // Top alignment leaves one scale unit of padding; middle alignment centres the block within
    // the inclusive height.
    int y = rect.top + scale;
    if (cell.vAlign == kAlignMiddle)
        y = rect.top + (rect.bottom + 1 - rect.top - blockHeight) / 2;
    else if (cell.vAlign == kAlignBottom)
        y = rect.bottom - blockHeight - scale;

    // normal counts the characters still to be drawn in the full colour, carried from line to
    // line. For example, with normal 3, the line "abcde" is drawn in silver and then "abc" is
    // drawn over it in colour. normal then drops to 0, so later lines are drawn entirely in
    // silver. The split is skipped when printing or when the colour equals the window colour.
    int normal = drawing.normalLength;
    int textRight = rect.left;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int w = extents[i].width;
        int x = rect.left + 4 * scale;
        if (cell.hAlign == kAlignCentre)
            x = rect.left + (rect.right + 1 - rect.left - w) / 2;
        else if (cell.hAlign == kAlignRight)
            x = rect.right + 1 - w - 4 * scale;
        // Text wider than the cell starts at its left edge instead of spilling out to the left.
        x = std::max(x, rect.left);
        // A clip is only passed when the text nearly fills or overflows the cell; narrower text is
        // drawn without a clip.
        const CellRect* clip = rect.left + w + 1 < rect.right ? nullptr : &rect;
        const int length = CharCount(line);
        if (!line.empty()) {
            if (!printing && colour != window && length - 1 >= normal) {
                canvas.DrawText(x, y, textFont, kSilver, line, clip);
                if (normal > 0)
                    canvas.DrawText(x, y, textFont, colour,
                                    line.substr(0, PrefixBytes(line, normal)), clip);
            } else {
                canvas.DrawText(x, y, textFont, colour, line, clip);
            }
        }
        normal = std::max(0, normal - length);
        textRight = std::max(textRight, x + w);
        y += extents[i].height;
    }

    // Warning and error marks.
    if (cell.category != kNoCategory && (drawing.error || drawing.warning)) {
        // The mark size f is half the cell height on paper and the mark image's width on screen.
        const int f = printing ? rect.Height() / 2 : canvas.MarkImageWidth();
        int position = drawing.markPosition;
        if (position == kMarkAuto)
            position = cell.hAlign == kAlignRight ? kMarkLeft : kMarkAfterText;
        const int atRight = rect.right - f - 1;
        int x = atRight;
        if (position == kMarkLeft)
            x = rect.left + f / 8;
        else if (position == kMarkAfterText && textRight < atRight)
            x = textRight;
        x = std::max(x, rect.left);
        // The mark is a square of side f whose bottom edge is one pixel above the cell's bottom
        // edge.
        const CellRect box{x, rect.bottom - f, x + f - 1, rect.bottom - 1};
        canvas.DrawMark(drawing.error ? CellMark::Error : CellMark::Warning, box, printing, colour);
    }

    result.drawn = true;
    // Tells the caller to redraw the next slot when that slot follows this row's highlight.
    result.invalidateNext = col + 1 < cols && sheet_.CellAt(col + 1, row).cell->followRow;
    return result;
}
