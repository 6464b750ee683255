// What the window program answers on its command line before it opens a
// window: --help and --version, and a clear word when there is no display to
// open one on.
#pragma once

#include <cstdio>
#include <optional>

// The exit status when the program is to end here (the text has been
// written), or nothing when it goes on to its window.
std::optional<int> AnswerCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);
