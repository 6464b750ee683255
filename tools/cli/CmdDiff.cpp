// rw6810pn-cli diff: every address of the filed range where two clone files
// differ, as "%04X : %02X -> %02X". As diff tools do, it exits 0 when the
// files are the same, 1 when they differ and 2 when one cannot be read.
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/QcfDocumentFile.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"

#include <QString>

#include <cstdio>

namespace cli {

namespace {

constexpr int kExitTrouble = 2;

bool ReadImage(const std::string& path, cmcEeprom& image) {
    image.Resize(EepromMap::kImageSize);
    return OpenCloneFile(PathArgument(path), image, RadioIdentity{}, &Texts()).code == 0;
}

} // namespace

int RunDiff(int argc, char** argv) {
    constexpr const char* kUsage = "diff A.qcf B.qcf";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(diff old.qcf new.qcf)"});
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {}, 2);
        cmcEeprom first;
        cmcEeprom second;
        if (!ReadImage(args.positional[0], first) || !ReadImage(args.positional[1], second))
            return kExitTrouble;
        bool differ = false;
        for (std::int32_t address = EepromMap::kClonedFirst; address <= EepromMap::kClonedLast;
             ++address) {
            const std::uint8_t a = first.GetByte(address);
            const std::uint8_t b = second.GetByte(address);
            if (a == b)
                continue;
            std::printf("%04X : %02X -> %02X\n", static_cast<unsigned>(address), a, b);
            differ = true;
        }
        return differ ? kExitDataError : kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("diff", error, kUsage);
    }
}

} // namespace cli
