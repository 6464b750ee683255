// The channel-sheet handler (memory channels, scan edges, call channel,
// marine channels, display presets): keeps the second number of its sheet
// reference (the first channel of a memory page, the preset's index) as the
// cells' index offset, takes its title from "GI_AppInd_MchFuncTitle", hides
// the frequency reference columns always and the marine column without the
// marine feature, and prints only when its channel group passes the check.
#pragma once

#include "app/iuiSh_ColCut_A.h"

#include <string>
#include <string_view>

struct cmcEvent;

class iuiSh_ColCut : public iuiSh_ColCut_A {
public:
    iuiSh_ColCut(SheetServices services, SheetHandlerServices handler, cmcGTex& textStore,
                 std::string key, void* owner);
    ~iuiSh_ColCut() override;

    // The plain handling, then the second comma-separated number of the
    // trimmed text (0 when missing), which becomes the index offset.
    void SetArgs(std::string_view text) override;
    // After the plain handling: a non-empty line of "GI_AppInd_MchFuncTitle"
    // numbered by the sheet number replaces the title.
    void StyleOption(std::string_view text) override;
    std::string GetTitle() const override;
    // The plain answer and the channel group check of the sheet number.
    bool IsPrintable() const override;
    // CL_Mch_Freq_DbgRef and CL_Mch_Offset_Freq_DbgRef always, CL_Mch_Marine
    // without the marine feature.
    bool CutsColumn(const cmcCellObj& cell) const override;

    int SecondNumber() const { return second_; }

private:
    void OnEvent(const cmcEvent& ev);

    int second_ = 0;
    std::string title_;
};
