#include "CliUsage.h"

namespace cli {

void PrintUsage(std::FILE* out) {
    std::fputs("Usage: rw6810pn-cli COMMAND [ARGUMENTS]\n"
               "\n"
               "Works on TR-6810P-N clone data from the command line.\n"
               "\n"
               "Options:\n"
               "  --help     show this text\n"
               "  --version  show the program's version\n"
               "\n"
               "Exit status: 0 success, 1 data or radio error, 2 usage error,\n"
               "3 internal fault.\n",
               out);
}

void PrintVersion(std::FILE* out) {
    std::fputs("rw6810pn-cli " RW_VERSION "\n", out);
}

} // namespace cli
