// rw6810pn-cli info: model, map revision, destination and the number of
// warning and error marks of a clone file; with --json as one object.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "JsonOutput.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "radio/image/Destinations.h"
#include "text/cmcGTex.h"

#include <QJsonObject>

#include <cstdio>
#include <string>

namespace cli {

// Help is checked before parsing, so a help request succeeds even when the other arguments would
// be rejected; any UsageError thrown while parsing or running ends in ReportUsage with kUsage.
int RunInfo(int argc, char** argv) {
    constexpr const char* kUsage =
        "info FILE.qcf [--json] [--destination N]\n"
        "       [--options marine,narrow,expand,highpower]\n"
        "  --json prints {\"model\": \"TR-6810P-N\", \"modelId\": \"...\", \"mapRevision\": 1,\n"
        "  \"destination\": {\"number\": 0, \"name\": \"USA_A_0000\"}, \"warnings\": 0,\n"
        "  \"errors\": 0} (warnings and errors: the sheets so marked)";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage,
                                {R"(info mine.qcf)", R"(info mine.qcf --json | jq .errors)"});
    try {
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 2, {"--destination", "--options"}, 1, {"--json"});
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        const cmcEeprom& image = session.Host().CurrentImage();
        std::string modelId;
        // The model id is eight bytes from kModelIdAddress on, each byte appended as one character
        // with no terminator search.
        for (int i = 0; i < 8; ++i)
            modelId += static_cast<char>(image.GetByte(EepromMap::kModelIdAddress + i));
        int warnings = 0;
        int errors = 0;
        // Each mark counts exactly once, as an error if its error flag is set and as a warning
        // otherwise; three marks with one error give errors 1 and warnings 2.
        for (const SheetMark& mark : session.CheckMarks())
            ++(mark.error ? errors : warnings);
        const std::string model = Texts().GetText("GI_AppInd_Model");
        const int revision = image.GetByte(EepromMap::kMapRevisionAddress);
        // The destination comes from the environment settings, not from the image bytes, and its
        // name is looked up from that code.
        const int destination = Environ().DestinationCode();
        const std::string destinationName(Destinations::Name(destination));
        if (args.Has("--json")) {
            // The keys match the ones kUsage documents; every text value goes through JsonText,
            // while numbers go in as they are.
            PrintJson(QJsonObject{{"model", JsonText(model)},
                                  {"modelId", JsonText(modelId)},
                                  {"mapRevision", revision},
                                  {"destination", QJsonObject{{"number", destination},
                                                              {"name", JsonText(destinationName)}}},
                                  {"warnings", warnings},
                                  {"errors", errors}});
            return kExitOk;
        }
        std::printf("Model: %s (%s)\n", model.c_str(), modelId.c_str());
        std::printf("Map revision: %d\n", revision);
        std::printf("Destination: %d %s\n", destination, destinationName.c_str());
        std::printf("Warnings: %d\nErrors: %d\n", warnings, errors);
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("info", error, kUsage);
    }
}

} // namespace cli
