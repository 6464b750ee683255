// rw6810pn-cli channels: the channel editing of the channel sheets' pop-up
// menus (copy and paste, carry up and down, clear, delete, insert) on the
// memory channels, the program scan edges and the call channel. Each runs as
// the window runs it: the list's sheet is shown, the rows are selected and
// the menu entry is chosen, if the menu offers it there. The questions the
// sheets ask are answered OK by --yes; without it the command stops at the
// first question with status 1, printing it, and changes nothing. A clone
// file given with --file is written back when its image changed.
#include "ChannelSheet.h"
#include "ChannelsCommand.h"
#include "CliUsage.h"
#include "ConfirmationAnswers.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"

#include "sheet/NameTables.h"
#include "text/TerminalText.h"
#include "text/cmcGTex.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace cli {

namespace {

constexpr const char* kUsage =
    "channels copy RANGE --to N | clear RANGE | delete RANGE | insert N [--count K]\n"
    "       | carry up|down RANGE  [--yes] [--file FILE.qcf] [--destination N]\n"
    "       [--options marine,narrow,expand,highpower]\n"
    "  RANGE is a channel number as the sheets show it (0 to 199, 1A to 3B, C) or\n"
    "  two of one list joined by '-', for example 10-12";

// One pop-up menu entry as the command runs it: the rows it acts on and the
// row the cursor is on, the status text the program shows after it (none
// after a carry), and whether the rows it changed are selected afterwards.
struct MenuStep {
    int entry = 0;
    const char* name = ""; // in messages
    ChannelRange rows;
    int cursor = 0;
    const char* statusKey = nullptr;
    bool selectsResult = true;
};

struct ChannelArgs {
    std::vector<MenuStep> steps;
    bool yes = false;
    FileCommandArgs document; // --file, --destination, --options
};

int CountOption(const FileCommandArgs& options) {
    if (!options.Has("--count"))
        return 1;
    const std::string text = options.Value("--count");
    char* end = nullptr;
    const long count = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || count < 1 || count > 100)
        throw UsageError{"--count takes a number from 1 to 100, not '" + text + "'"};
    return static_cast<int>(count);
}

std::vector<MenuStep> Steps(const std::vector<std::string>& words, const FileCommandArgs& options) {
    const std::string action = words.empty() ? std::string() : words[0];
    const auto expect = [&](std::size_t count) {
        if (words.size() != count)
            throw UsageError{"wrong number of arguments for '" + action + "'"};
    };
    const auto only = [&](const char* option, bool allowed) {
        if (options.Has(option) && !allowed)
            throw UsageError{std::string(option) + " does not go with '" + action + "'"};
    };
    only("--to", action == "copy");
    only("--count", action == "insert");
    if (action == "copy") {
        expect(2);
        if (!options.Has("--to"))
            throw UsageError{"copy needs --to N, the first channel to paste at"};
        const ChannelRange from = ParseChannelRange("RANGE", words[1]);
        const ChannelRange to = ParseChannelRange("--to", options.Value("--to"));
        if (to.first != to.last)
            throw UsageError{"--to takes one channel, not '" + options.Value("--to") + "'"};
        return {{CL_PMenu_Copy, "copy", from, from.first, "GI_AppMess_S_Copy"},
                {CL_PMenu_Paste, "paste", to, to.first, "GI_AppMess_S_Paste"}};
    }
    if (action == "clear" || action == "delete") {
        expect(2);
        const ChannelRange rows = ParseChannelRange("RANGE", words[1]);
        if (action == "clear")
            return {{CL_PMenu_Clear, "clear", rows, rows.first, "GI_AppMess_S_Clear", false}};
        return {{CL_PMenu_Delete, "delete", rows, rows.first, "GI_AppMess_S_Delete", false}};
    }
    if (action == "insert") {
        expect(2);
        ChannelRange rows = ParseChannelRange("N", words[1]);
        if (rows.first != rows.last)
            throw UsageError{"insert takes one channel N and --count K, not '" + words[1] + "'"};
        rows.last = rows.first + CountOption(options) - 1;
        if (rows.last > ChannelListRows(rows.sheetNumber).last)
            throw UsageError{"insert --count reaches past the end of the list of " +
                             ChannelLabel(rows.first)};
        return {{CL_PMenu_Insert, "insert", rows, rows.first, "GI_AppMess_S_Insert"}};
    }
    if (action == "carry") {
        expect(3);
        const ChannelRange rows = ParseChannelRange("RANGE", words[2]);
        // The cursor on the block's end in the direction of the move, where
        // the sheet leaves it after a carry.
        if (words[1] == "up")
            return {{CL_PMenu_CarryUp, "carry up", rows, rows.first}};
        if (words[1] == "down")
            return {{CL_PMenu_CarryDown, "carry down", rows, rows.last}};
        throw UsageError{"carry takes up or down, not '" + words[1] + "'"};
    }
    throw UsageError{action.empty() ? "a subcommand is needed"
                                    : "unknown subcommand '" + action + "'"};
}

ChannelArgs ParseChannelArgs(int argc, char** argv) {
    FileCommandArgs options = ParseWordsAndOptions(
        argc, argv, 2, {"--to", "--count", "--file", "--destination", "--options"}, {"--yes"});
    ChannelArgs args;
    args.steps = Steps(options.positional, options);
    args.yes = options.Has("--yes");
    // Checked here so that a bad value is a usage error before any file is read.
    DestinationOption(options);
    OptionFlags(options);
    args.document = std::move(options);
    return args;
}

std::string StatusText(const char* key) {
    std::string text = Texts().GetText(key);
    text.erase(0, text.find_first_not_of(' '));
    return TerminalText(text);
}

} // namespace

int RunChannels(int argc, char** argv) {
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(channels copy 10-12 --to 20 --file mine.qcf)",
                                         R"(channels delete 5 --yes --file mine.qcf)"});
    try {
        const ChannelArgs args = ParseChannelArgs(argc, argv);
        DocumentSession session;
        if (!session.Open(args.document))
            return kExitDataError;
        ConfirmationAnswers answers(args.yes, false);
        std::vector<std::string> report;
        for (const MenuStep& step : args.steps) {
            ChannelSheet sheet(session.Host(), step.rows.sheetNumber);
            const int anchor = step.cursor == step.rows.first ? step.rows.last : step.rows.first;
            sheet.Select(anchor, step.cursor);
            if (!sheet.Offers(step.entry)) {
                std::fprintf(stderr, "rw6810pn-cli channels: %s is not available at %s\n",
                             step.name, ChannelLabel(step.rows.first, step.rows.last).c_str());
                return kExitDataError;
            }
            sheet.Choose(step.entry);
            if (answers.Refused()) {
                answers.ReportRefused();
                return kExitDataError;
            }
            const ChannelRange after = step.selectsResult ? sheet.SelectedRows() : step.rows;
            const std::string rows = ChannelLabel(after.first, after.last);
            if (step.statusKey)
                report.push_back(StatusText(step.statusKey) + " " + rows);
            else
                report.push_back(std::string(step.name) + " " +
                                 ChannelLabel(step.rows.first, step.rows.last) + " -> " + rows);
        }
        if (!session.SaveChanges())
            return kExitDataError;
        for (const std::string& line : report)
            std::printf("%s\n", line.c_str());
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("channels", error, kUsage);
    }
}

} // namespace cli
