// rw6810pn-cli show: prints a sheet of a document as a text table.
#pragma once

namespace cli {

// argv[1] is "show"; returns the exit status.
int RunShow(int argc, char** argv);

} // namespace cli
