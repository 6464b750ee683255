/*
 * Turns a failure into words, with the system's error number taking precedence over a refusal;
 * with the 16 MiB limit, the size refusal reads "larger than 16 MiB".
 */
#include "files/FileFailure.h"

#include "files/InputFileRead.h"

#include <cstring>

std::string FileFailure::Reason() const {
    if (systemError != 0)
        return std::strerror(systemError);
    switch (refusal) {
    case Refusal::kNone:
        break;
    case Refusal::kNotRegular:
        return "not a regular file";
    case Refusal::kTooLarge:
        return "larger than " + std::to_string(kMaxInputFileBytes / (1024 * 1024)) + " MiB";
    }
    return {};
}
