// Why a file could not be read or written, beyond the program's own message:
// the system's error number of the call that failed, or the program's own
// refusal of a file it does not read or replace. Carried up with the result
// of a file operation so that a caller can name the reason.
#pragma once

#include <string>

struct FileFailure {
    enum class Refusal {
        kNone,
        kNotRegular, // a FIFO, a device or a folder where a file was meant
        kTooLarge,   // larger than any file the program reads
    };

    int systemError = 0; // errno of the call that failed; 0 for none
    Refusal refusal = Refusal::kNone;

    static FileFailure System(int error) { return FileFailure{error, Refusal::kNone}; }
    static FileFailure Refused(Refusal refusal) { return FileFailure{0, refusal}; }

    // Whether there is a reason to give.
    bool HasReason() const { return systemError != 0 || refusal != Refusal::kNone; }
    // The reason in plain words: the system's text of the error number
    // ("No such file or directory") or the refusal's ("not a regular file");
    // empty without one.
    std::string Reason() const;
};
