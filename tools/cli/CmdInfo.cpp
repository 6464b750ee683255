// rw6810pn-cli info: model, map revision, destination and the number of
// warning and error marks of a clone file.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "radio/image/Destinations.h"
#include "text/cmcGTex.h"

#include <cstdio>
#include <string>

namespace cli {

int RunInfo(int argc, char** argv) {
    constexpr const char* kUsage =
        "info FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(info mine.qcf)"});
    try {
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 2, {"--destination", "--options"}, 1);
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        const cmcEeprom& image = session.Host().CurrentImage();
        std::string modelId;
        for (int i = 0; i < 8; ++i)
            modelId += static_cast<char>(image.GetByte(EepromMap::kModelIdAddress + i));
        int warnings = 0;
        int errors = 0;
        for (const SheetMark& mark : session.CheckMarks())
            ++(mark.error ? errors : warnings);
        std::printf("Model: %s (%s)\n", Texts().GetText("GI_AppInd_Model").c_str(),
                    modelId.c_str());
        std::printf("Map revision: %d\n", image.GetByte(EepromMap::kMapRevisionAddress));
        const int destination = Environ().DestinationCode();
        std::printf("Destination: %d %s\n", destination,
                    std::string(Destinations::Name(destination)).c_str());
        std::printf("Warnings: %d\nErrors: %d\n", warnings, errors);
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("info", error, kUsage);
    }
}

} // namespace cli
