// rw6810pn-cli print: writes the printed pages of a sheet, or of every sheet
// that Print All prints, to a PDF file.
#pragma once

namespace cli {

// argv[1] is "print"; returns the exit status.
int RunPrint(int argc, char** argv);

} // namespace cli
