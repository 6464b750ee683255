// rw6810pn-cli print: the same pages as the window's Print and Print All, laid
// out at 600 dots per inch on A4 (Letter where the locale measures in inches,
// or the paper of "--paper") and written as a PDF file. Drawing needs Qt's
// GUI module: the command runs it on the offscreen platform, so no display is
// needed. A build without the window library keeps the command only to say
// that it is missing.
#include "PrintCommand.h"
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "SheetNames.h"

#include "app/indMain.h"
#include "sheet/NameTables.h"
#include "sheet/cmcCellCapsule.h"

#ifdef RW_CLI_PRINT
#include "base/ProcessObjects.h"
#include "base/indEnviron.h"
#include "text/TerminalText.h"
#include "ui/QtTextMetrics.h"
#include "ui/print/PdfOutput.h"
#include "ui/print/SheetPaginator.h"

#include <QGuiApplication>
#include <QPrinter>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

constexpr const char* kUsage =
    "print [--file FILE.qcf] (SHEETREF | --all) [--font-size 8..12] [--paper a4|letter]\n"
    "      -o OUT.pdf [--destination N] [--options marine,narrow,expand,highpower]\n"
    "  SHEETREF is a sheet reference as the tree gives it, for example\n"
    "  \"[St_ColCut]GI_Sheet_MemoryCH,0,0\"; --all prints every sheet of the tree.";

#ifdef RW_CLI_PRINT

// The offscreen platform unless the caller chose one: nothing is shown.
std::unique_ptr<QGuiApplication> DrawingApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rw6810pn-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

QPageSize::PageSizeId PaperOption(const FileCommandArgs& args) {
    if (!args.Has("--paper"))
        return LocalePaper();
    const std::string paper = args.Value("--paper");
    if (paper == "a4" || paper == "A4")
        return QPageSize::A4;
    if (paper == "letter" || paper == "Letter")
        return QPageSize::Letter;
    throw UsageError{"--paper takes a4 or letter, not '" + paper + "'"};
}

int FontSizeOption(const FileCommandArgs& args, int fallback) {
    if (!args.Has("--font-size"))
        return fallback;
    const std::string text = args.Value("--font-size");
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < kMinPrinterFontSize || value > kMaxPrinterFontSize)
        throw UsageError{"--font-size takes a number from 8 to 12, not '" + text + "'"};
    return static_cast<int>(value);
}

#endif

} // namespace

int RunPrint(int argc, char** argv) {
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage,
                                {R"(print --file mine.qcf "0 - 99" -o channels.pdf)",
                                 R"(print --file mine.qcf --all --paper letter -o all.pdf)"});
    try {
        // "--all" is a switch; the parser knows only options with values.
        std::vector<char*> rest;
        bool all = false;
        for (int i = 0; i < argc; ++i) {
            if (i >= 2 && std::string(argv[i]) == "--all")
                all = true;
            else
                rest.push_back(argv[i]);
        }
        const FileCommandArgs args = ParseFileArgs(
            static_cast<int>(rest.size()), rest.data(), 2,
            {"--file", "--destination", "--options", "--font-size", "--paper", "-o"}, all ? 0 : 1);
        if (!args.Has("-o"))
            throw UsageError{"-o OUT.pdf is missing"};
#ifdef RW_CLI_PRINT
        const QPageSize::PageSizeId paper = PaperOption(args);
        const std::unique_ptr<QGuiApplication> application = DrawingApplication();
        DocumentSession session;
        if (!session.Open(args))
            return kExitDataError;
        indMain& host = session.Host();
        const int fontSize = FontSizeOption(args, Environ().FontSizePrinter());
        std::vector<std::string> references;
        if (all) {
            cmcCellCapsule request;
            host.RunCommand(CL_Menu_File_Print_All, request);
            references = session.View().printed;
        } else {
            references.push_back(CheckedSheetReference(*host.Tree(), args.positional[0]));
        }

        QtTextMetrics metrics;
        const std::unique_ptr<QPrinter> printer =
            MakePdfPrinter(PathArgument(args.Value("-o")), paper);
        SheetPaginator paginator(DocumentSheetFactory(host, metrics), Texts(), *printer);
        paginator.SetFontSize(fontSize);
        const int pages = PrintSheets(paginator, references, all);
        if (pages < 0) {
            std::fprintf(stderr, "rw6810pn-cli: cannot write '%s'\n",
                         TerminalText(args.Value("-o")).c_str());
            return kExitDataError;
        }
        if (pages == 0) {
            std::fprintf(stderr, "rw6810pn-cli: nothing to print\n");
            return kExitDataError;
        }
        // A note on what was written; the pages themselves are the result.
        std::fprintf(stderr, "%d page%s\n", pages, pages == 1 ? "" : "s");
        return kExitOk;
#else
        std::fprintf(stderr, "rw6810pn-cli: print needs the window library, which this build "
                             "left out\n");
        return kExitDataError;
#endif
    } catch (const UsageError& error) {
        return ReportUsage("print", error, kUsage);
    }
}

} // namespace cli
