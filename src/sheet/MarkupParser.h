// The cell parser of the sheet mark-up: cuts row lines into cells and turns a
// cell's attribute blocks and text into a cmcCellObj (flags, groups, cell
// models, bindings, cell variables, fonts, text escapes). Also reads the items
// of menu, tool-bar and tree bodies.
#pragma once

#include "sheet/CellFont.h"
#include "sheet/MarkupNames.h"
#include "sheet/cmcCellObj.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

class cmcGTex;

// Models may refer to further models down to this depth; deeper nesting (a
// model that refers to itself) is a fatal definition error.
inline constexpr int kMaxModelDepth = 16;

class MarkupParser {
public:
    // Cell models come from the store ("CellModel_" + name, line 0); names
    // resolves colours, cell types and categories; defaultFace is the face a
    // font specification resets to. The parser caches model lines, so it must
    // not outlive the store's current overlay.
    MarkupParser(cmcGTex& store, MarkupNames& names, std::string defaultFace);
    MarkupParser(const MarkupParser&) = delete;
    MarkupParser& operator=(const MarkupParser&) = delete;

    // Cuts the first cell off a row line: an unescaped "|" ends it. Returns the
    // rest of the line after the "|" (empty when nothing remains); the cell's
    // text goes to cellText.
    static std::string_view CutCell(std::string_view line, std::string_view& cellText);
    // The number of cells a row line holds (cut until nothing remains).
    static int CountCells(std::string_view line);

    // Cuts the first cell off the line, resets the cell from the model and
    // parses the cell's attribute blocks and text into it; returns the rest.
    // vars are the sheet's cell variables (nullptr outside sheets).
    std::string_view ParseCell(cmcCellObj& cell, std::string_view line, CellVariables* vars,
                               const cmcCellObj* model);
    // The same for a text taken whole as one cell ("|" does not cut it).
    void ParseCellText(cmcCellObj& cell, std::string_view text, CellVariables* vars,
                       const cmcCellObj* model);

    // Applies the flags and groups of one attribute text (the inside of the
    // blocks, or a model's line) to the cell, using cell.vars.
    void ApplyAttributes(cmcCellObj& cell, std::string_view attributes);

    // Applies a seven-field font specification with this parser's names and
    // default face.
    void ApplyFontSpec(CellFont& font, std::string_view spec);
    // Sets colour when the name is known; otherwise leaves it and says false.
    bool LookUpColour(std::string_view name, CellColor& colour);
    // The platform's default font with this parser's default face.
    CellFont NewFont() const { return CellFont::PlatformDefault(defaultFace_); }

    // One line of a menu, pop-up menu or tree body (itemAfterPlus) or of a
    // tool-bar body: the part after the first "+" (or the whole line) is cut as
    // one cell with base as model and no variables. Returns the item's level
    // (bytes before the "+", 0 for a tool bar); nothing, and the cell left
    // alone, when a menu or tree line has no "+".
    std::optional<int> ParseBodyLine(cmcCellObj& cell, std::string_view line,
                                     const cmcCellObj& base, bool itemAfterPlus);

    const std::string& DefaultFace() const { return defaultFace_; }
    MarkupNames& Names() { return names_; }

private:
    void ApplyAttributes(cmcCellObj& cell, std::string_view attributes, int depth);
    void ApplyGroup(cmcCellObj& cell, std::string_view group, int depth);
    void ApplyModel(cmcCellObj& cell, std::string_view name, int depth);
    void ApplyBinding(cmcCellObj& cell, std::string_view binding);
    void ApplyVariableGroup(cmcCellObj& cell, std::string_view group);
    std::optional<std::string> ResolveText(std::string_view text, CellVariables* vars);

    cmcGTex& store_;
    MarkupNames& names_;
    std::string defaultFace_;
    std::map<std::string, std::string, std::less<>> modelLines_;
};
