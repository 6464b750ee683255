/*
 * Looks at the raw arguments for help and version requests before any toolkit object exists. At
 * the first match it writes to the given stream and returns 0. On Linux it then returns 1 with a
 * message when no display variable is set. Otherwise it returns nothing, and the caller goes on to
 * open its window.
 */
#include "ui/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr char kUsage[] =
    "Usage: rw6810pn [/setup] [FILE.qcf]\n"
    "The cloning program of the TR-6810P-N VHF FM transceiver: read the radio's\n"
    "memory over the cloning cable, edit it in sheets, keep it in clone files and\n"
    "write it back.\n"
    "  /setup      start with the Initial Setup dialog (the cable's COM port)\n"
    "  FILE.qcf    open this clone file\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n"
    "Settings are kept in ~/.config/Orvo/RW-6810P-N.conf. For scripts and for\n"
    "use without a display there is rw6810pn-cli (rw6810pn-cli --help).\n";

#if defined(__linux__)
// A variable counts as unset when it is missing or set to the empty string.
bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}
#endif

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // The first matching argument wins, so "--version --help" prints only the version. Matching is
    // exact, so "-H" or "/help" fall through to the window.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, out);
            return 0;
        }
        if (argument == "--version") {
            std::fputs("rw6810pn " RW_VERSION "\n", out);
            return 0;
        }
    }
#if defined(__linux__)
    // Without a display the window toolkit would abort; say what is wrong.
    if (Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        // Any non-empty QT_QPA_PLATFORM skips this check and leaves the choice of platform to Qt.
        std::fputs("rw6810pn: there is no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set).\nStart it from a desktop session, or use "
                   "rw6810pn-cli.\n",
                   err);
        return 1;
    }
#else
    (void)err;
#endif
    return std::nullopt;
}
