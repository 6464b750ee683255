// The file commands of rw6810pn-cli; each takes the whole command line
// (argv[1] is the command's name) and returns the exit status.
#pragma once

namespace cli {

int RunNew(int argc, char** argv);
int RunInfo(int argc, char** argv);
int RunExport(int argc, char** argv);
int RunImport(int argc, char** argv);
int RunDiff(int argc, char** argv);
int RunCheck(int argc, char** argv);

} // namespace cli
