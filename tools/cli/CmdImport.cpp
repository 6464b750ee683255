// rw6810pn-cli import: reads a comma-separated file into a sheet of a clone
// file, prints the report the window would show and writes the clone file.
// The window's question before the sheet's channels are replaced is put on a
// terminal, or answered by --yes; refused, nothing is written (status 1).
#include "CliUsage.h"
#include "ConfirmationAnswers.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/cmcLoadFile.h"
#include "text/cmcGTex.h"

#include <cstdio>

namespace cli {

int RunImport(int argc, char** argv) {
    constexpr const char* kUsage =
        "import FILE.qcf IN.csv --sheet N [--decimal C] [--separator C] [-o OUT.qcf] [--yes] "
        "[--destination N] [--options marine,narrow,expand,highpower]";
    try {
        const FileCommandArgs args = ParseFileArgs(
            argc, argv, 2,
            {"--sheet", "--decimal", "--separator", "-o", "--destination", "--options"}, 2,
            {"--yes"});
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
        for (const std::string& key : report.MessageKeys())
            std::fprintf(failed ? stderr : stdout, "%s\n", Texts().GetEntry(key).c_str());
        if (failed)
            return kExitDataError;
        const std::string output = args.Has("-o") ? args.Value("-o") : args.positional[0];
        return session.SaveAs(output) ? kExitOk : kExitDataError;
    } catch (const UsageError& error) {
        return ReportUsage("import", error, kUsage);
    }
}

} // namespace cli
