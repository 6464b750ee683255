/*
 * Writes a failed file's path to standard error, escaped, with ": REASON" appended only when the
 * failure carries a reason.
 */
#include "FileErrorNote.h"

#include "text/TerminalText.h"

#include <cstdio>

namespace cli {

void PrintFileErrorNote(const std::string& path, const FileFailure& failure) {
    const std::string shown = EscapeControlsInLine(path);
    if (failure.HasReason())
        std::fprintf(stderr, "%s: %s\n", shown.c_str(), failure.Reason().c_str());
    else
        std::fprintf(stderr, "%s\n", shown.c_str());
}

} // namespace cli
