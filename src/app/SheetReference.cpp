/*
 * Splits sheet references into kind, key and rest, reads the sheet number from the rest, and
 * builds the sheet object whose class follows the kind.
 */
#include "app/SheetReference.h"

#include "app/iuiSh_ColCut.h"
#include "app/iuiSh_Common.h"
#include "sheet/MarkupText.h"

int SheetReference::SheetNumber() const {
    // Only the text before the first comma of the rest counts, blanks trimmed: rest "1,100" gives
    // "1", an empty rest gives "".
    const std::string_view field = TrimBlanks(std::string_view(rest).substr(0, rest.find(',')));
    std::string_view digits = field;
    // The sign is skipped only to check that a digit follows; ParseDecimal still gets the field
    // with its sign, so "-3" and "x" differ: "x" gives -1.
    if (digits.starts_with('-') || digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return -1;
    return ParseDecimal(field);
}

SheetReference ParseSheetReference(std::string_view text) {
    SheetReference reference;
    // Only a bracket at the very start opens a kind; without a "]" the text stays whole, so the
    // "[" becomes part of the key.
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos) {
            reference.kind = std::string(text.substr(1, close - 1));
            text.remove_prefix(close + 1);
        }
    }
    const std::size_t comma = text.find(',');
    // Without a comma, substr with npos takes everything as the key and the rest stays empty:
    // "[St_Common]GI_X" gives kind "St_Common" and key "GI_X".
    reference.key = std::string(text.substr(0, comma));
    if (comma != std::string_view::npos)
        reference.rest = std::string(text.substr(comma + 1));
    return reference;
}

std::unique_ptr<cuiSheet> CreateSheet(std::string_view reference, SheetServices services,
                                      SheetHandlerServices handler, cmcGTex& textStore,
                                      void* owner) {
    const SheetReference parts = ParseSheetReference(reference);
    std::unique_ptr<cuiSheet> sheet;
    // Kinds are compared exactly, so case and blanks matter.
    if (parts.kind == kCommonHandlerKind)
        sheet = std::make_unique<iuiSh_Common>(std::move(services), std::move(handler), textStore,
                                               parts.key, owner);
    else if (parts.kind == kColCutHandlerKind)
        sheet = std::make_unique<iuiSh_ColCut>(std::move(services), std::move(handler), textStore,
                                               parts.key, owner);
    else
        sheet = std::make_unique<cuiSheet>(std::move(services), nullptr, kNoCategory, 0, textStore,
                                           parts.key, owner);
    // The call text keeps the kind and arguments, not just the key.
    sheet->SetCallText(std::string(reference));
    sheet->SetArgs(parts.rest);
    return sheet;
}
