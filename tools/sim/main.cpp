// tr6810-sim: a simulated transceiver on a pseudo-terminal, for tests and for
// trying the program without a radio.
#include "base/FatalErrorTraps.h"
#include "files/QcfDocumentFile.h"
#include "sim/SimCommandLine.h"
#include "sim/SimImage.h"
#include "sim/SimPtyHost.h"
#include "sim/SimRadio.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Invalid arguments return 2, failures while loading, opening or running return 1, and success
// returns 0.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// SIGINT and SIGTERM arrive as a readable descriptor that ends the poll loop.
int StopSignalDescriptor() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals must be blocked first, so that their default action does not end the process.
    // Only while blocked do they arrive as readable data on the signalfd.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

} // namespace

int main(int argc, char** argv) {
    InstallFatalErrorTraps();
    // Skips argv[0], the program name.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<SimCommandLine> line = ParseSimCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "tr6810-sim: %s\n%s", error.c_str(), SimUsage().c_str());
        return kExitUsage;
    }
    if (line->help) {
        std::fputs(SimUsage().c_str(), stdout);
        return kExitOk;
    }

    cmcEeprom image;
    int destination = 0;
    // Passes -1 when the command line names no destination. The destination actually used comes
    // back through the out parameter and is what gets reported and saved.
    if (!LoadSimImage(line->file, line->destination.value_or(-1), image, destination, error)) {
        std::fprintf(stderr, "tr6810-sim: %s\n", error.c_str());
        return kExitFailure;
    }

    SimRadioConfig config;
    config.destination = destination;
    config.options = line->options;
    config.echo = line->echo;
    config.faults = line->faults;
    SimRadio radio(image, config);
    SimPtyHost host(radio);
    if (line->verbose) {
        // Each log line is prefixed with the host's current line speed, which can change after a
        // speed selection.
        radio.SetLog([&host](const std::string& text) {
            std::fprintf(stderr, "tr6810-sim: [%u baud] %s\n", host.LineBaud(), text.c_str());
        });
    }
    host.SetPace(line->pace, line->baud);
    host.SetStopAfterTransfer(line->once);
    if (!line->save.empty()) {
        // Captures line, radio and destination by reference. All three live until main returns,
        // which is after Run ends.
        host.SetAfterWrite([&] {
            const int code = SaveCloneFile(QString::fromStdString(line->save), radio.Image(),
                                           RadioIdentity{}, destination, nullptr);
            if (code != 0)
                std::fprintf(stderr, "tr6810-sim: cannot save %s (clone file code %d)\n",
                             line->save.c_str(), code);
        });
    }

    // Created before the pseudo-terminal opens, so a stop signal in any later step reaches the
    // poll loop instead of killing the process.
    const int stopFd = StopSignalDescriptor();
    if (stopFd < 0) {
        std::perror("tr6810-sim: signalfd");
        return kExitFailure;
    }
    if (!host.Open(error)) {
        std::fprintf(stderr, "tr6810-sim: %s\n", error.c_str());
        return kExitFailure;
    }
    // The slave path is flushed at once so that a caller waiting on stdout can connect to it.
    std::printf("%s\n", host.SlavePath().c_str());
    std::fflush(stdout);
    const bool ok = host.Run(stopFd);
    close(stopFd);
    return ok ? kExitOk : kExitFailure;
}
