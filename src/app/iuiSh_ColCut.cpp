/*
 * The channel-sheet handler built on the column-cut sheet. SetArgs keeps the second comma field of
 * the sheet arguments as the cells' index offset, and StyleOption may replace the title with a
 * per-sheet line from the text store. The cut test hides the reference-frequency columns, and
 * hides the marine column when the marine feature is unavailable. The handler subscribes to the
 * event manager for its lifetime and answers reference queries with its title and handler-number
 * queries with its sheet number.
 */
#include "app/iuiSh_ColCut.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "sheet/MarkupText.h"
#include "sheet/NameTables.h"
#include "text/cmcGTex.h"

namespace {

constexpr char kTitleKey[] = "GI_AppInd_MchFuncTitle";

// The second comma-separated field of the text as a decimal number; 0 when
// there is none.
int SecondField(std::string_view text) {
    // Trimming first keeps surrounding blanks out of the search; for "a,100,5" the comma is at 1,
    // the field "100,5" is cut to "100" and the result is 100.
    text = TrimBlanks(text);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return 0;
    std::string_view field = text.substr(comma + 1);
    // With no further comma, find gives npos and substr keeps the whole remainder.
    field = field.substr(0, field.find(','));
    return ParseDecimal(field);
}

} // namespace

iuiSh_ColCut::iuiSh_ColCut(SheetServices services, SheetHandlerServices handler, cmcGTex& textStore,
                           std::string key, void* owner)
    : iuiSh_ColCut_A(std::move(services), std::move(handler), textStore, std::move(key), owner) {
    // The destructor checks the same member, so every subscription is matched by an
    // unsubscription.
    if (Handler().evMan)
        Handler().evMan->Subscribe<&iuiSh_ColCut::OnEvent>(this);
}

iuiSh_ColCut::~iuiSh_ColCut() {
    if (Handler().evMan)
        Handler().evMan->Unsubscribe<&iuiSh_ColCut::OnEvent>(this);
}

void iuiSh_ColCut::SetArgs(std::string_view text) {
    iuiSh_ColCut_A::SetArgs(text);
    second_ = SecondField(text);
    // The base handling runs first, and the offset is then set from the freshly parsed number.
    SetIndexOffset(second_);
}

void iuiSh_ColCut::StyleOption(std::string_view text) {
    iuiSh_ColCut_A::StyleOption(text);
    // A negative sheet number means no title line is looked up, and the earlier title stays.
    if (SheetNumber() < 0)
        return;
    const std::string line = TextStore().GetLine(kTitleKey, SheetNumber());
    // An empty line or a line starting with '#' leaves the base title in use.
    if (!line.empty() && !line.starts_with('#'))
        title_ = line;
}

std::string iuiSh_ColCut::GetTitle() const {
    return title_.empty() ? iuiSh_ColCut_A::GetTitle() : title_;
}

bool iuiSh_ColCut::IsPrintable() const {
    if (!iuiSh_ColCut_A::IsPrintable())
        return false;
    const SheetHandlerServices& handler = Handler();
    // With no channel-group check set, the sheet is printable whenever the base allows it.
    return !handler.channelGroupPrintable || handler.channelGroupPrintable(SheetNumber());
}

bool iuiSh_ColCut::CutsColumn(const cmcCellObj& cell) const {
    switch (cell.category) {
    case CL_Mch_Freq_DbgRef:
    case CL_Mch_Offset_Freq_DbgRef:
        return true;
    case CL_Mch_Marine:
        return !Handler().MarineFeatureAvailable();
    default:
        return false;
    }
}

void iuiSh_ColCut::OnEvent(const cmcEvent& ev) {
    cmcEvMan* evMan = Handler().evMan;
    // Only query events are answered, and only when an event manager exists.
    if (ev.mode != cmcEvMode::Query || !evMan)
        return;
    if (ev.id == EventId::kQuerySheetReference) {
        const std::string title = GetTitle();
        evMan->AnswerValue(title.c_str(), static_cast<std::intptr_t>(title.size()));
    } else if (ev.id == EventId::kQueryHandlerNumber || ev.id == EventId::kQueryHandlerNumber2) {
        // Both handler-number queries get the sheet number as the value, with no text.
        evMan->AnswerValue(nullptr, SheetNumber());
    }
}
