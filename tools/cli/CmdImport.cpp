// rw6810pn-cli import: reads a comma-separated file into a sheet of a clone
// file, prints the report the window would show and writes the clone file.
// The window's question before the sheet's channels are replaced is put on a
// terminal, or answered by --yes; refused, nothing is written (status 1).
// After the report, each field not taken as the file gives it and each line
// that names no channel of the sheet is named on standard error; with
// --strict any of them means nothing is written. A file that gives no
// channel at all writes nothing either.
#include "ChannelLists.h"
#include "CliUsage.h"
#include "ConfirmationAnswers.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "FileErrorNote.h"

#include "files/CsvColumns.h"
#include "files/cmcLoadFile.h"
#include "text/TerminalText.h"
#include "text/cmcGTex.h"

#include <cstdio>

namespace cli {

int RunImport(int argc, char** argv) {
    constexpr const char* kUsage = "import FILE.qcf IN.csv --sheet N [--decimal C] [--separator C] "
                                   "[-o OUT.qcf] [--yes] [--strict] "
                                   "[--destination N] [--options marine,narrow,expand,highpower]";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(import mine.qcf channels.csv --sheet 0 --yes)"});
    try {
        const FileCommandArgs args = ParseFileArgs(
            argc, argv, 2,
            {"--sheet", "--decimal", "--separator", "-o", "--destination", "--options"}, 2,
            {"--yes", "--strict"});
        const int sheet = SheetOption(args);
        const CsvSeparators separators = SeparatorOptions(args);
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        cmcLoadFile file;
        session.AimLoadFile(file, sheet, separators);
        // The sheet's channels are replaced: the window's question first.
        const ConfirmationAnswers answers(args.Has("--yes"), true);
        if (!file.ConfirmImport()) {
            answers.ReportRefused();
            return kExitDataError;
        }
        file.SetMessageTexts(nullptr);
        const ImportReport report = file.ImportFromFile(PathArgument(args.positional[1]));
        const bool failed = report.status != ImportReport::Status::kDone;
        // The report is a message, like the notes after it: the result is the
        // clone file, and standard output carries only results.
        for (const std::string& key : report.MessageKeys())
            std::fprintf(stderr, "%s\n", Texts().GetEntry(key).c_str());
        if (failed) {
            PrintFileErrorNote(args.positional[1], report.failure);
            return kExitDataError;
        }
        for (const ImportNote& note : report.notes) {
            const std::string channel = ChannelLabel(note.index);
            const std::string column(CsvColumns::Title(note.column));
            if (note.discarded)
                std::fprintf(stderr, "rw6810pn-cli import: channel %s read as blank (%s)\n",
                             channel.c_str(), column.c_str());
            else
                std::fprintf(stderr,
                             "rw6810pn-cli import: channel %s, %s: changed to a valid value\n",
                             channel.c_str(), column.c_str());
        }
        for (const SkippedLine& line : report.skipped)
            std::fprintf(stderr,
                         "rw6810pn-cli import: line %d skipped: CH No '%s' is no position of the "
                         "sheet (0 to %d)\n",
                         line.number, EscapeControls(line.channel).c_str(),
                         file.ChannelCount() - 1);
        // A file that gave no usable channel would leave the sheet empty:
        // the window shows that and lets the user decide whether to save;
        // here nothing is saved.
        if (report.placed == 0 || report.placed == report.discarded) {
            std::fprintf(stderr, "rw6810pn-cli import: nothing saved (no line gave a %schannel)\n",
                         report.placed == 0 ? "" : "usable ");
            return kExitDataError;
        }
        if (args.Has("--strict") && (!report.notes.empty() || !report.skipped.empty())) {
            std::fprintf(stderr, "rw6810pn-cli import: nothing saved (--strict)\n");
            return kExitDataError;
        }
        const std::string output = args.Has("-o") ? args.Value("-o") : args.positional[0];
        return session.SaveAs(output) ? kExitOk : kExitDataError;
    } catch (const UsageError& error) {
        return ReportUsage("import", error, kUsage);
    }
}

} // namespace cli
