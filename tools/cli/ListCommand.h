// rw6810pn-cli list: the names the other commands take; takes the whole
// command line and returns the exit status.
#pragma once

namespace cli {

int RunList(int argc, char** argv);

} // namespace cli
