#include "CliApplication.h"

namespace cli {

std::unique_ptr<QCoreApplication> ApplicationIfNone() {
    if (QCoreApplication::instance())
        return nullptr;
    // Qt keeps references to the arguments for the application's life.
    static int argc = 1;
    static char name[] = "rw6810pn-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace cli
