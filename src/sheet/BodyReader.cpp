/*
 * Builds a menu, tool-bar or tree definition from the text store. The base cell is parsed first
 * and is the model every body line is parsed against. Each line that parses becomes a flat item
 * with a level, and ReadLevel then folds that flat list into nested children by comparing levels.
 */
#include "sheet/BodyReader.h"

#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"
#include "text/cmcGTex.h"

#include <cstddef>

namespace {

// Reads items of the same level from lines[pos] on; deeper lines nest under
// the item made last, a shallower line ends the list.
void ReadLevel(const std::vector<BodyItem>& parsed, std::size_t& pos, std::vector<BodyItem>& out) {
    // The first line's level fixes this list's level. For example, levels 0, 1, 1, 0 give two top
    // items, and the first holds two children.
    const int level = parsed[pos].level;
    while (pos < parsed.size()) {
        const int next = parsed[pos].level;
        if (next < level)
            return;
        if (next > level && !out.empty()) {
            ReadLevel(parsed, pos, out.back().children);
            continue;
        }
        out.push_back(parsed[pos]);
        ++pos;
    }
}

} // namespace

BodyDefinition ReadBody(cmcGTex& store, MarkupParser& parser, std::string_view key, BodyKind kind) {
    const std::string name(key);
    BodyDefinition definition;
    definition.base = std::make_unique<cmcCellObj>();
    parser.ParseCellText(*definition.base, store.GetText(name + "_BasicCell"), nullptr, nullptr);

    const std::vector<std::string> lines = ReadEntryLines(store, name + "_Body");
    std::vector<BodyItem> parsed;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        BodyItem item;
        const std::optional<int> level =
            parser.ParseBodyLine(item.cell, lines[n], *definition.base, kind != BodyKind::ToolBar);
        // A rejected line makes no item, but n still counts it, so line keeps the item's true
        // position in the body.
        if (!level)
            continue;
        item.level = *level;
        item.line = static_cast<int>(n);
        item.caption = item.cell.text.value_or(std::string());
        // On a tool bar the markers are matched against the whole trimmed line; menus and trees
        // test only the parsed caption.
        if (kind == BodyKind::ToolBar) {
            const std::string_view whole = TrimBlanks(lines[n]);
            if (whole == "-")
                item.kind = BodyItemKind::Separator;
            else if (whole == "/")
                item.kind = BodyItemKind::RowBreak;
        } else if (item.caption == "-") {
            item.kind = BodyItemKind::Separator;
        }
        parsed.push_back(std::move(item));
    }
    std::size_t pos = 0;
    // ReadLevel returns at a line shallower than its first line's level, and this loop restarts
    // there. So levels 2, 0 give two top-level items.
    while (pos < parsed.size())
        ReadLevel(parsed, pos, definition.items);
    return definition;
}
