// Sheet references as the tree and the warning checks give them,
// "[Handler]SheetKey,arg,...": their parts, and the sheet object each one is
// shown with.
#pragma once

#include "app/SheetHandlerServices.h"
#include "sheet/cuiSheet.h"

#include <memory>
#include <string>
#include <string_view>

// "[St_ColCut]GI_Sheet_MemoryCH,1,100" gives the kind "St_ColCut", the key
// "GI_Sheet_MemoryCH" and the rest "1,100"; the kind and the rest may be
// missing (empty). A "[" without "]" is taken as part of the key.
struct SheetReference {
    std::string kind;
    std::string key;
    std::string rest;
    // The first comma-separated number of the rest, -1 when there is none.
    int SheetNumber() const;
};
SheetReference ParseSheetReference(std::string_view text);

inline constexpr std::string_view kCommonHandlerKind = "St_Common";
inline constexpr std::string_view kColCutHandlerKind = "St_ColCut";

// Makes the sheet for the reference: the common-settings handler for
// "St_Common", the channel-sheet handler for "St_ColCut", a plain sheet for
// any other kind or none. Its call text is the whole reference and its
// arguments the rest; the caller sets it up further and shows it.
std::unique_ptr<cuiSheet> CreateSheet(std::string_view reference, SheetServices services,
                                      SheetHandlerServices handler, cmcGTex& textStore,
                                      void* owner);
