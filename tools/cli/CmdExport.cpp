// rw6810pn-cli export: the channels of a sheet as a comma-separated file, or
// on standard output with "-o -".
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "FileErrorNote.h"

#include "files/cmcLoadFile.h"

#include <cstdio>
#include <string>

namespace cli {

int RunExport(int argc, char** argv) {
    constexpr const char* kUsage =
        "export FILE.qcf --sheet N [--decimal C] [--separator C] -o OUT.csv|-";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(export mine.qcf --sheet 0 -o channels.csv)"});
    try {
        const FileCommandArgs args = ParseFileArgs(
            argc, argv, 2,
            {"--sheet", "--decimal", "--separator", "-o", "--destination", "--options"}, 1);
        const int sheet = SheetOption(args);
        const CsvSeparators separators = SeparatorOptions(args);
        // Checked after the sheet and separator options but before the clone file is opened, so
        // any bad option is reported as a usage error with nothing read.
        if (!args.Has("-o"))
            throw UsageError{"-o OUT.csv is required"};
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        cmcLoadFile file;
        // The load file takes its sheet and separators from the session here, so this must come
        // before either export below.
        session.AimLoadFile(file, sheet, separators);
        // "-" sends the text to standard output instead of a file; a short write, for example to a
        // closed pipe, gives status 1.
        if (args.Value("-o") == "-") {
            const std::string text = file.ExportText();
            return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? kExitOk
                                                                                   : kExitDataError;
        }
        FileFailure failure;
        if (file.ExportToFile(PathArgument(args.Value("-o")), failure)) {
            PrintFileErrorNote(args.Value("-o"), failure);
            return kExitDataError;
        }
        return kExitOk;
    } catch (const UsageError& error) {
        // Usage errors from any option check above end here, with the export's usage text.
        return ReportUsage("export", error, kUsage);
    }
}

} // namespace cli
