/*
 * Parses the sheet mark-up. A line is a '|'-separated list of cells, and each cell mixes "{...}"
 * attribute blocks with text. Parsing a cell resets it from its model, applies attribute letters
 * and parenthesised groups in order (models, colours, fonts, bindings, variable updates, flags),
 * then resolves the escapes and variable substitutions in its text. Model lines are read from the
 * store on first use and cached in modelLines_; colour, type and category names go to the names
 * object. Byte scans skip a lead byte together with its trail byte, so a trail byte is never taken
 * as a delimiter. Malformed variable references, unknown types or categories, and over-deep models
 * end through FatalError.
 */
#include "sheet/MarkupParser.h"

#include "base/FatalError.h"
#include "sheet/MarkupText.h"
#include "text/Cp932Bytes.h"
#include "text/cmcGTex.h"

#include <cstdint>
#include <cstdio>

namespace {

bool Lead(std::string_view text, std::size_t i) {
    // A lead byte counts only when a trail byte follows, so a lead byte at the end is handled as a
    // single byte.
    return IsLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ChNoError() {
    FatalError("Ch No. Error");
}

// Reads a variable reference "@chN" (exactly one digit) at pos and moves pos
// past it; fatal when malformed or when there are no variables.
int& Variable(std::string_view text, std::size_t& pos, CellVariables* vars) {
    const std::string_view rest = text.substr(pos);
    // Only @ch0 to @ch9 are accepted: "@ch12" is rejected by the second-digit check, and any
    // reference is fatal when vars is null.
    if (!vars || !rest.starts_with("@ch") || rest.size() < 4 || !IsDigit(rest[3]) ||
        (rest.size() > 4 && IsDigit(rest[4])))
        ChNoError();
    pos += 4;
    return (*vars)[static_cast<std::size_t>(rest[3] - '0')];
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos;
}

// Position of the first unescaped close at or after from, or npos.
std::size_t FindUnescaped(std::string_view text, std::size_t from, char close) {
    for (std::size_t i = from; i < text.size(); ++i) {
        // A backslash skips the next byte, so "\)" never closes.
        if (Lead(text, i) || text[i] == '\\')
            ++i;
        else if (text[i] == close)
            return i;
    }
    return std::string_view::npos;
}

// Position of the first byte of set at or after from (double-byte aware), or
// npos.
std::size_t FindAny(std::string_view text, std::size_t from, std::string_view set) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (Lead(text, i))
            ++i;
        else if (set.find(text[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

// Every backslash removed, the byte after it kept.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lead(text, i)) {
            out += text[i];
            out += text[++i];
        } else if (text[i] == '\\') {
            // A trailing lone backslash is dropped. "a\:b" becomes "a:b".
            if (i + 1 < text.size())
                out += text[++i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits a cell into its attribute part (the bytes inside "{...}" blocks, in
// order) and its text part (everything else).
void SplitCell(std::string_view cell, std::string& attributes, std::string& text) {
    // Blocks do not nest: the first '}' closes the block. A '{' inside a block and a '}' outside
    // one are kept as ordinary bytes. Backslashes are not special here, so "\{" still opens a
    // block and leaves the backslash in the text.
    bool inside = false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        std::string& to = inside ? attributes : text;
        if (Lead(cell, i)) {
            to += cell[i];
            to += cell[++i];
        } else if (!inside && cell[i] == '{') {
            inside = true;
        } else if (inside && cell[i] == '}') {
            inside = false;
        } else {
            to += cell[i];
        }
    }
}

} // namespace

MarkupParser::MarkupParser(cmcGTex& store, MarkupNames& names, std::string defaultFace)
    : store_(store), names_(names), defaultFace_(std::move(defaultFace)) {}

std::string_view MarkupParser::CutCell(std::string_view line, std::string_view& cellText) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Only an unescaped single-byte '|' cuts. Escapes stay in the cell text for the later
        // passes.
        if (Lead(line, i) || line[i] == '\\') {
            ++i;
        } else if (line[i] == '|') {
            cellText = line.substr(0, i);
            return line.substr(i + 1);
        }
    }
    // With no '|', the whole line is the cell and the rest is empty. A trailing "|" therefore adds
    // no empty cell: "a|" is one cell.
    cellText = line;
    return {};
}

int MarkupParser::CountCells(std::string_view line) {
    int count = 0;
    std::string_view cell;
    // An empty line counts 0, "a|b" counts 2 and "a||b" counts 3.
    while (!line.empty()) {
        line = CutCell(line, cell);
        ++count;
    }
    return count;
}

std::string_view MarkupParser::ParseCell(cmcCellObj& cell, std::string_view line,
                                         CellVariables* vars, const cmcCellObj* model) {
    std::string_view cellText;
    const std::string_view rest = CutCell(line, cellText);
    ParseCellText(cell, cellText, vars, model);
    return rest;
}

void MarkupParser::ParseCellText(cmcCellObj& cell, std::string_view text, CellVariables* vars,
                                 const cmcCellObj* model) {
    std::string attributes;
    std::string textPart;
    SplitCell(text, attributes, textPart);
    // The model is set and the cell reset before any attributes are applied, so the cell's own
    // attributes take precedence over what the reset restores.
    cell.model = model;
    cell.ResetFromModel();
    // The guard clears cell.vars on every exit from this function, so the cell does not keep the
    // caller's variable pointer after parsing.
    struct VarsScope {
        cmcCellObj& cell;
        ~VarsScope() { cell.vars = nullptr; }
    } scope{cell};
    cell.vars = vars;
    ApplyAttributes(cell, attributes, 0);
    std::optional<std::string> resolved = ResolveText(TrimBlanks(textPart), vars);
    // ResolveText returns nothing only for empty input, so text that is empty after TrimBlanks
    // leaves the cell with no text rather than an empty string.
    if (resolved)
        cell.text = std::move(resolved);
    else
        cell.text.reset();
}

void MarkupParser::ApplyAttributes(cmcCellObj& cell, std::string_view attributes) {
    ApplyAttributes(cell, attributes, 0);
}

void MarkupParser::ApplyAttributes(cmcCellObj& cell, std::string_view text, int depth) {
    bool negate = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A negation covers only the very next byte: each pass takes it and clears it. So "!W"
        // clears autoWidth, while "! W" sets it because the blank uses up the '!'. Alignment
        // letters ignore negation.
        const bool negated = negate;
        negate = false;
        const char c = text[i];
        // Escaped bytes and double-byte pairs are skipped and have no effect, apart from
        // cancelling a pending '!'.
        if (Lead(text, i) || c == '\\') {
            ++i;
            continue;
        }
        if (c == '(') {
            const std::size_t close = FindUnescaped(text, i + 1, ')');
            // An unclosed '(' ends attribute processing, so any letters after it are ignored.
            if (close == std::string_view::npos)
                return;
            ApplyGroup(cell, text.substr(i + 1, close - i - 1), depth);
            i = close;
            continue;
        }
        switch (c) {
        case '!':
            negate = true;
            break;
        case '<':
            cell.hAlign = kAlignLeft;
            break;
        case '^':
            cell.hAlign = kAlignCentre;
            break;
        case '>':
            cell.hAlign = kAlignRight;
            break;
        case '~':
            cell.vAlign = kAlignTop;
            break;
        case '-':
            cell.vAlign = kAlignMiddle;
            break;
        case '_':
            cell.vAlign = kAlignBottom;
            break;
        case 'W':
            cell.autoWidth = !negated;
            break;
        case 'H':
            cell.autoHeight = !negated;
            break;
        case '=':
            cell.wrap = !negated;
            break;
        case '+':
            cell.joinLeft = !negated;
            break;
        case 'B':
            cell.bottomLine = !negated;
            break;
        case 'X':
            cell.rightLine = negated ? kRightLineNone : kRightLineFull;
            break;
        case 'Q':
            cell.rightLine = negated ? kRightLineNone : kRightLineLower;
            break;
        case 'S':
            cell.selectable = !negated;
            break;
        case 'T':
            cell.followRow = !negated;
            break;
        default:
            break;
        }
    }
}

void MarkupParser::ApplyGroup(cmcCellObj& cell, std::string_view group, int depth) {
    // Prefixes are tested in this order, and a group matching none of them is ignored.
    if (group.starts_with('$')) {
        ApplyModel(cell, group.substr(1), depth + 1);
    } else if (group.starts_with("Color=")) {
        // An unknown or empty colour name leaves the colour unchanged.
        LookUpColour(group.substr(6), cell.color);
    } else if (group.starts_with("Font=")) {
        // The first Font= group copies the model's effective font, or else the default font, so a
        // spec changes only what it names. Later Font= groups edit the same copy.
        if (!cell.font) {
            const CellFont* inherited = cell.model ? cell.model->EffectiveFont() : nullptr;
            cell.font = std::make_unique<CellFont>(inherited ? *inherited : NewFont());
        }
        ApplyFontSpec(*cell.font, group.substr(5));
    } else if (group.starts_with('%')) {
        ApplyBinding(cell, group.substr(1));
    } else if (group.starts_with("@ch")) {
        ApplyVariableGroup(cell, group);
    } else if (group.starts_with("ImageIndex=")) {
        cell.imageIndex = ParseDecimal(group.substr(11));
    } else if (group.starts_with("PopupMenu=") || group.starts_with("ColCut_PopupMenu=")) {
        std::optional<std::string>& name =
            group.starts_with('P') ? cell.popupMenu : cell.colCutPopupMenu;
        const std::string_view value = group.substr(group.find('=') + 1);
        if (value.empty())
            name.reset();
        else
            name = std::string(value);
    } else if (group.size() >= 7 && group.starts_with("Flag") && group[4] >= '0' &&
               group[4] <= '7' && group[5] == '=' && (group[6] == '0' || group[6] == '1')) {
        const auto bit = static_cast<std::uint8_t>(1u << (group[4] - '0'));
        cell.userFlags = static_cast<std::uint8_t>(group[6] == '1' ? (cell.userFlags | bit)
                                                                   : (cell.userFlags & ~bit));
    }
}

void MarkupParser::ApplyModel(cmcCellObj& cell, std::string_view name, int depth) {
    // depth counts nested "$" groups. ApplyGroup passes depth+1, and ApplyAttributes hands it back
    // here, so a model naming itself is fatal once it passes kMaxModelDepth.
    if (depth > kMaxModelDepth)
        FatalError("Illegal cell model nesting.\n'" + std::string(name) + "'");
    auto found = modelLines_.find(name);
    // Each model's line is fetched once per parser under "CellModel_" + name. Later store changes
    // are not seen by this parser.
    if (found == modelLines_.end()) {
        const std::string key = "CellModel_" + std::string(name);
        found = modelLines_.emplace(std::string(name), store_.GetText(key)).first;
    }
    ApplyAttributes(cell, found->second, depth);
}

// The form is [type.]category[[index]][:param]. For example, "T.C[@ch2]:x\:y" gives type T,
// category C, an index from variable 2 and the param "x:y".
void MarkupParser::ApplyBinding(cmcCellObj& cell, std::string_view binding) {
    // A cell-type name ends at the first unescaped "." before the category.
    std::size_t pos = 0;
    const std::size_t nameEnd = FindAny(binding, 0, "[:");
    const std::string_view head = binding.substr(0, nameEnd);
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (Lead(head, i)) {
            ++i;
        } else if (head[i] == '.') {
            // A '.' after a single-byte backslash is escaped. No type is taken then, and the whole
            // head up to '[' or ':', backslash included, becomes the category.
            if (i > 0 && head[i - 1] == '\\' && ByteKind(head, i - 1) == kSingleByte)
                break;
            const std::string_view typeName = head.substr(0, i);
            // An empty type, as in ".C", clears the type. An unknown type name is fatal.
            if (typeName.empty()) {
                cell.cellType = kNoCellType;
            } else if (const auto type = names_.CellType(typeName)) {
                cell.cellType = *type;
            } else {
                FatalError("Cannot use the specified category.\n'" + std::string(typeName) + "'");
            }
            pos = i + 1;
            break;
        }
    }

    const std::size_t categoryEnd = FindAny(binding, pos, "[:");
    const std::string_view categoryName = binding.substr(pos, categoryEnd - pos);
    // An empty category, as in "T." alone, sets kNoCategory. An unknown category is fatal.
    if (categoryName.empty()) {
        cell.category = kNoCategory;
    } else if (const auto category = names_.Category(categoryName)) {
        cell.category = *category;
    } else {
        FatalError("Cannot use the specified cell.\n'" + std::string(categoryName) + "'");
    }
    pos = categoryEnd;
    if (pos == std::string_view::npos)
        return;

    if (binding[pos] == '[') {
        const std::size_t close = FindAny(binding, pos + 1, "]");
        // An unclosed '[' takes the rest of the binding as the index, and nothing more is read.
        const std::string_view inside = TrimBlanks(binding.substr(
            pos + 1, close == std::string_view::npos ? std::string_view::npos : close - pos - 1));
        if (inside.starts_with('@')) {
            std::size_t at = 0;
            const int value = Variable(inside, at, cell.vars);
            // The index must be exactly one variable reference; anything after it is fatal.
            if (at != inside.size())
                ChNoError();
            cell.index = value;
        } else {
            cell.index = ParseDecimal(inside);
        }
        if (close == std::string_view::npos)
            return;
        pos = close + 1;
    }
    // Anything other than ':' after the category or index is ignored.
    if (pos < binding.size() && binding[pos] == ':')
        cell.param = Unescape(binding.substr(pos + 1));
}

void MarkupParser::ApplyVariableGroup(cmcCellObj& cell, std::string_view group) {
    std::size_t pos = 0;
    // Accepts "@chN++" and "@chN = value". Anything else after the reference leaves the variable
    // as it is.
    int& variable = Variable(group, pos, cell.vars);
    pos = SkipBlanks(group, pos);
    const std::string_view rest = group.substr(pos);
    if (rest.starts_with("++"))
        variable = static_cast<int>(static_cast<unsigned>(variable) + 1u);
    else if (rest.starts_with('='))
        variable = ParseDecimal(group.substr(SkipBlanks(group, pos + 1)));
}

std::optional<std::string> MarkupParser::ResolveText(std::string_view text, CellVariables* vars) {
    // The escapes are \n or \N for a newline, \_ for a blank and \(@chN+k) for a variable's value.
    // Any other escaped byte or double-byte pair is kept literally, and a trailing backslash
    // stays.
    if (text.empty())
        return std::nullopt;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lead(text, i)) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'n' || next == 'N') {
            out += '\n';
        } else if (next == '_') {
            out += ' ';
        } else if (next == '(') {
            const std::size_t close = text.find(')', i + 1);
            if (close == std::string_view::npos)
                FatalError("Illegal Ch No.");
            std::string expr;
            // Blanks inside the parentheses are dropped first, so "\( @ch1 + 2 )" equals
            // "\(@ch1+2)".
            for (std::size_t k = i + 1; k < close; ++k) {
                if (text[k] != ' ' && text[k] != '\t')
                    expr += text[k];
            }
            std::size_t at = 0;
            // The sum is taken in 64 bits: variable 1 holding 5 with "+2" gives "7".
            std::int64_t value = Variable(expr, at, vars);
            if (at < expr.size()) {
                if (expr[at] != '+')
                    ChNoError();
                value += ParseDecimal(std::string_view(expr).substr(at + 1));
            }
            char digits[24];
            std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
            // Only the first six characters are kept, so 1234567 prints as "123456", and a minus
            // sign counts as one of the six.
            out += std::string_view(digits).substr(0, 6);
            i = close;
        } else if (Lead(text, i)) {
            out += next;
            out += text[++i];
        } else {
            out += next;
        }
    }
    return out;
}

void MarkupParser::ApplyFontSpec(CellFont& font, std::string_view spec) {
    ::ApplyFontSpec(font, spec, defaultFace_, names_);
}

bool MarkupParser::LookUpColour(std::string_view name, CellColor& colour) {
    if (name.empty())
        return false;
    const auto found = names_.Colour(name);
    // The colour is written only for a known name, and the return value says whether that
    // happened.
    if (found)
        colour = *found;
    return found.has_value();
}

std::optional<int> MarkupParser::ParseBodyLine(cmcCellObj& cell, std::string_view line,
                                               const cmcCellObj& base, bool itemAfterPlus) {
    std::size_t start = 0;
    // The cell starts after the first single-byte '+', and the return value is that '+''s offset.
    // A line without '+' returns nothing and leaves the cell untouched.
    if (itemAfterPlus) {
        start = std::string_view::npos;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (Lead(line, i)) {
                ++i;
            } else if (line[i] == '+') {
                start = i;
                break;
            }
        }
        if (start == std::string_view::npos)
            return std::nullopt;
        ParseCell(cell, line.substr(start + 1), nullptr, &base);
        return static_cast<int>(start);
    }
    // Only the first cell of the line is parsed, with base as the model and no variables, so any
    // "@ch" reference in it is fatal.
    ParseCell(cell, line, nullptr, &base);
    return 0;
}
