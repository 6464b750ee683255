/*
 * Resolves help topics by scanning two overlay entries whose lines are tab-separated pairs. The
 * topic entry maps a category name to a topic name, and the context entry maps a topic name to a
 * decimal context number. A category takes two passes: first to its topic, then to that topic's
 * number. HelpTopicOfContext reads the context entry in the other direction. Each scan stops at
 * the first matching line, so later duplicates are ignored.
 */
#include "app/HelpTopics.h"

#include "sheet/NameTables.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kTopicEntry = "GI_AppItem_Topic_ID";
constexpr std::string_view kContextEntry = "GI_AppItem_Context_ID";

// The two tab-separated fields of an overlay line; nothing without a tab.
std::optional<std::pair<std::string_view, std::string_view>> Fields(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return std::nullopt;
    return std::pair{line.substr(0, tab), line.substr(tab + 1)};
}

// Calls visit(first, second) for each line of the entry until it answers true.
template <typename Visit> void ForEachPair(std::string_view key, Visit visit) {
    // The entry is kept in this local string, and rest and line are views into it, so they stay
    // valid through the loop.
    const std::string entry = HelpGTex().GetEntry(key);
    std::string_view rest = entry;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line needs no trailing newline. Lines without a tab are skipped, not treated as
        // an end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (const auto fields = Fields(line); fields && visit(fields->first, fields->second))
            return;
    }
}

int DecimalNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A field that is not wholly a decimal int, such as "12a", " 3" or an empty one, gives 0, the
    // same as having no number.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

int HelpContextOfCategory(std::string_view categoryName) {
    if (categoryName.empty())
        return 0;
    std::string topic;
    ForEachPair(kTopicEntry, [&](std::string_view category, std::string_view name) {
        if (category != categoryName)
            return false;
        topic = name;
        return true;
    });
    // A category found with an empty topic name is treated like a category with no topic at all.
    if (topic.empty())
        return 0;
    int context = 0;
    ForEachPair(kContextEntry, [&](std::string_view name, std::string_view number) {
        if (name != topic)
            return false;
        context = DecimalNumber(number);
        return true;
    });
    return context;
}

int HelpContext(const cmcCellCapsule& request) {
    if (!request.cell)
        return 0;
    return HelpContextOfCategory(CategoryName(request.cell->category));
}

std::string HelpTopicOfContext(int context) {
    std::string topic;
    // Context 0 and below are never looked up. Without this check, 0 would match any malformed
    // number, since DecimalNumber also reads those as 0.
    if (context <= 0)
        return topic;
    ForEachPair(kContextEntry, [&](std::string_view name, std::string_view number) {
        if (DecimalNumber(number) != context)
            return false;
        topic = name;
        return true;
    });
    return topic;
}
