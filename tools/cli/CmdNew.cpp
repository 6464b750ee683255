// rw6810pn-cli new: writes the default image of a destination as a clone file.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

namespace cli {

// An empty path opens no file, and the session's image is then written out by SaveAs; a failure to
// open or to save gives kExitDataError.
int RunNew(int argc, char** argv) {
    constexpr const char* kUsage = "new [--destination N] -o FILE.qcf";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(new --destination 5 -o mine.qcf)"});
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {"--destination", "-o"}, 0);
        // The parser only knows that -o takes a value, so whether -o was given has to be checked
        // here.
        if (!args.Has("-o"))
            throw UsageError{"-o FILE.qcf is required"};
        DocumentSession session;
        if (!session.Open(std::string(), args))
            return kExitDataError;
        return session.SaveAs(args.Value("-o")) ? kExitOk : kExitDataError;
    } catch (const UsageError& error) {
        return ReportUsage("new", error, kUsage);
    }
}

} // namespace cli
