// rw6810pn-cli export: the channels of a sheet as a comma-separated file.
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/CloneDocument.h"
#include "files/cmcLoadFile.h"

#include <QString>

namespace cli {

int RunExport(int argc, char** argv) {
    constexpr const char* kUsage =
        "export FILE.qcf --sheet N [--decimal C] [--separator C] -o OUT.csv";
    try {
        const FileCommandArgs args = ParseFileArgs(
            argc, argv, 2,
            {"--sheet", "--decimal", "--separator", "-o", "--destination", "--options"}, 1);
        const int sheet = SheetOption(args);
        const CsvSeparators separators = SeparatorOptions(args);
        if (!args.Has("-o"))
            throw UsageError{"-o OUT.csv is required"};
        CloneDocument document;
        if (OpenDocument(document, args.positional[0], args) != 0)
            return kExitDataError;
        cmcLoadFile file;
        AimLoadFile(file, document, sheet, separators);
        file.SetMessageTexts(&Texts());
        return file.ExportToFile(QString::fromLocal8Bit(args.Value("-o").c_str())) ? kExitDataError
                                                                                   : kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("export", error, kUsage);
    }
}

} // namespace cli
