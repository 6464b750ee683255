/*
 * Builds a throwaway parser over the store, with fresh program names and the given default face,
 * to turn a stored entry into a font. No parser or cell state is kept between calls.
 */
#include "sheet/FormFonts.h"

#include "sheet/MarkupParser.h"
#include "sheet/ProgramNames.h"
#include "sheet/cmcCellObj.h"
#include "text/cmcGTex.h"

#include <string>

CellFont CellDescriptionFont(cmcGTex& store, std::string_view key, std::string_view defaultFace) {
    ProgramNames names;
    MarkupParser parser(store, names, std::string(defaultFace));
    cmcCellObj cell;
    // The cell is parsed with no variables and no model, so any "@ch" reference in it is fatal.
    parser.ParseCellText(cell, store.GetText(key), nullptr, nullptr);
    const CellFont* font = cell.EffectiveFont();
    return font ? *font : parser.NewFont();
}

CellFont FontSpecificationFont(cmcGTex& store, std::string_view key, std::string_view defaultFace) {
    ProgramNames names;
    MarkupParser parser(store, names, std::string(defaultFace));
    CellFont font = parser.NewFont();
    parser.ApplyFontSpec(font, store.GetText(key));
    return font;
}
