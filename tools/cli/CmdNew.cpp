// rw6810pn-cli new: writes the default image of a destination as a clone file.
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/CloneDocument.h"

#include <QString>

namespace cli {

int RunNew(int argc, char** argv) {
    constexpr const char* kUsage = "new [--destination N] -o FILE.qcf";
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {"--destination", "-o"}, 0);
        if (!args.Has("-o"))
            throw UsageError{"-o FILE.qcf is required"};
        CloneDocument document;
        document.SetMessageTexts(&Texts());
        document.New(DestinationOption(args).value_or(0));
        const int code = document.Save(QString::fromLocal8Bit(args.Value("-o").c_str()));
        return code == 0 ? kExitOk : kExitDataError;
    } catch (const UsageError& error) {
        return ReportUsage("new", error, kUsage);
    }
}

} // namespace cli
