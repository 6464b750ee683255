// The common-settings sheet handler: the sheet of the main settings copy
// (variant 7) or of a display preset's copy (9: F-1, 11: F-2). Puts the
// preset's name in front of the title and leaves out the rows that the radio's
// variant or the copy does not have ("Only_USA", "Only_Current",
// "Only_Marine" directives).
#pragma once

#include "app/SheetHandlerServices.h"
#include "sheet/cuiSheet.h"

#include <string>
#include <string_view>

struct cmcEvent;

class iuiSh_Common : public cuiSheet {
public:
    iuiSh_Common(SheetServices services, SheetHandlerServices handler, cmcGTex& textStore,
                 std::string key, void* owner);
    ~iuiSh_Common() override;

    // The plain handling, then the trimmed text as a decimal number: the variant.
    void SetArgs(std::string_view text) override;
    // After the plain handling, a "TitleString" option of the variants 9 and
    // 11 gets the variant's line of "GI_AppInd_CommonTitle" as title prefix.
    void StyleOption(std::string_view text) override;
    // "Only_USA N", "Only_Current N" and "Only_Marine N" skip the next N
    // lines when the destination is not a USA one, the copy is not the main
    // one, or the marine feature is not available; otherwise, and for every
    // other group, the plain handling.
    void Directive(RowPassState& state, std::string_view text) override;
    std::string GetTitle() const override;

    int Variant() const { return variant_; }

private:
    void OnEvent(const cmcEvent& ev);

    SheetHandlerServices handler_;
    int variant_ = 0;
    std::string titlePrefix_;
};
