/*
 * The common-settings sheet handler. SetArgs reads the variant number, which then drives three
 * things: the title prefix that StyleOption takes for variants 9 and 11, the "Only_Current"
 * directive, and the handler-number answer. Directive drops rows by destination, variant or marine
 * feature before deferring to the base. The handler subscribes to the event manager for its
 * lifetime and answers reference queries with the prefixed title.
 */
#include "app/iuiSh_Common.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/image/Destinations.h"
#include "sheet/MarkupText.h"
#include "text/cmcGTex.h"

namespace {

// The only variant whose rows "Only_Current" keeps.
constexpr int kMainVariant = 7;
constexpr char kCommonTitleKey[] = "GI_AppInd_CommonTitle";

// The number after the first blank of a directive; nothing when there is no
// blank.
std::optional<int> DirectiveCount(std::string_view text) {
    // For "Only_USA 3" the blank is at 8 and the text "3" gives 3.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    return ParseDecimal(text.substr(blank + 1));
}

} // namespace

iuiSh_Common::iuiSh_Common(SheetServices services, SheetHandlerServices handler, cmcGTex& textStore,
                           std::string key, void* owner)
    : cuiSheet(std::move(services), nullptr, kNoCategory, 0, textStore, std::move(key), owner),
      handler_(std::move(handler)) {
    if (handler_.evMan)
        handler_.evMan->Subscribe<&iuiSh_Common::OnEvent>(this);
}

iuiSh_Common::~iuiSh_Common() {
    if (handler_.evMan)
        handler_.evMan->Unsubscribe<&iuiSh_Common::OnEvent>(this);
}

void iuiSh_Common::SetArgs(std::string_view text) {
    cuiSheet::SetArgs(text);
    // For " 9 " the trimmed text "9" makes the variant 9.
    variant_ = ParseDecimal(TrimBlanks(text));
}

void iuiSh_Common::StyleOption(std::string_view text) {
    cuiSheet::StyleOption(text);
    // Only "TitleString" options change the prefix, and only for variants 9 and 11.
    if (!text.starts_with("TitleString") || (variant_ != 9 && variant_ != 11))
        return;
    const std::string line = TextStore().GetLine(kCommonTitleKey, variant_);
    // An empty line or a line starting with '#' keeps the previous prefix, which starts out empty.
    if (!line.empty() && !line.starts_with('#'))
        titlePrefix_ = line;
}

void iuiSh_Common::Directive(RowPassState& state, std::string_view text) {
    bool skip = false;
    if (text.starts_with("Only_USA"))
        skip = !Destinations::IsUsa(handler_.Destination());
    else if (text.starts_with("Only_Current"))
        skip = variant_ != kMainVariant;
    else if (text.starts_with("Only_Marine"))
        skip = !handler_.MarineFeatureAvailable();
    // The count is read only when skipping. A skipping directive with no blank falls through to
    // the base handling instead of skipping.
    const std::optional<int> count = skip ? DirectiveCount(text) : std::nullopt;
    if (count) {
        // For example, "Only_Marine 2" without the marine feature sets the skip count to 2 and
        // bypasses the base handling.
        state.skipCount = *count;
        return;
    }
    cuiSheet::Directive(state, text);
}

std::string iuiSh_Common::GetTitle() const {
    // The prefix is joined directly, with no separator added.
    return titlePrefix_ + cuiSheet::GetTitle();
}

void iuiSh_Common::OnEvent(const cmcEvent& ev) {
    if (ev.mode != cmcEvMode::Query || !handler_.evMan)
        return;
    if (ev.id == EventId::kQuerySheetReference) {
        const std::string title = GetTitle();
        handler_.evMan->AnswerValue(title.c_str(), static_cast<std::intptr_t>(title.size()));
    } else if (ev.id == EventId::kQueryHandlerNumber) {
        handler_.evMan->AnswerValue(nullptr, variant_);
    }
}
