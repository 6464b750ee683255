// The cell commands of rw6810pn-cli: get, set and press drive one cell of
// the field catalogue as the sheets would. Each takes the whole command line
// (argv[1] is the command's name) and returns the exit status.
#pragma once

namespace cli {

int RunGet(int argc, char** argv);
int RunSet(int argc, char** argv);
int RunPress(int argc, char** argv);

} // namespace cli
