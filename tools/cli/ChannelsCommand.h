// rw6810pn-cli channels: the channel sheets' pop-up menu editing; takes the
// whole command line and returns the exit status.
#pragma once

namespace cli {

int RunChannels(int argc, char** argv);

} // namespace cli
