// rw6810pn-cli info: model, map revision, destination and the number of
// warning and error marks of a clone file.
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/CloneDocument.h"
#include "radio/image/Destinations.h"
#include "text/cmcGTex.h"

#include <cstdio>
#include <string>

namespace cli {

int RunInfo(int argc, char** argv) {
    constexpr const char* kUsage =
        "info FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]";
    try {
        CloneDocument document;
        if (!OpenFileArgument(argc, argv, document))
            return kExitDataError;
        const cmcEeprom& image = document.Image();
        std::string modelId;
        for (int i = 0; i < 8; ++i)
            modelId += static_cast<char>(image.GetByte(EepromMap::kModelIdAddress + i));
        int warnings = 0;
        int errors = 0;
        for (const DocumentChecks::Mark& mark : CheckMarks(document))
            ++(mark.error ? errors : warnings);
        std::printf("Model: %s (%s)\n", Texts().GetText("GI_AppInd_Model").c_str(),
                    modelId.c_str());
        std::printf("Map revision: %d\n", image.GetByte(EepromMap::kMapRevisionAddress));
        std::printf("Destination: %d %s\n", document.Destination(),
                    std::string(Destinations::Name(document.Destination())).c_str());
        std::printf("Warnings: %d\nErrors: %d\n", warnings, errors);
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("info", error, kUsage);
    }
}

} // namespace cli
