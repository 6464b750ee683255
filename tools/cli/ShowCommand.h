// rw6810pn-cli show: prints a sheet of a document as a text table.
#pragma once

#include <string_view>

namespace cli {

// Whether the overlay defines the three entries of a sheet with this key; a
// reference to anything else is a usage error rather than a fault of the
// program's texts.
bool SheetDefined(std::string_view key);

// argv[1] is "show"; returns the exit status.
int RunShow(int argc, char** argv);

} // namespace cli
