// The line that follows the program's own message when a file could not be
// read or written: the path as given and, when there is one, the system's
// reason, so that a user or a script knows which file failed and why.
#pragma once

#include "files/FileFailure.h"

#include <string>

namespace cli {

// Writes "PATH: REASON" (or "PATH" alone when the contents were at fault)
// on standard error, the path's control characters written out.
void PrintFileErrorNote(const std::string& path, const FileFailure& failure);

} // namespace cli
