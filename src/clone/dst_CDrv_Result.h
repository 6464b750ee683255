// The outcome of one exchange with the radio, handed to the clone driver's
// callback: the result code, the model answer of a query, and the image of a
// read (or the copy of the image a write sent).
#pragma once

#include "clone/cmcBuff.h"
#include "radio/image/cmcEeprom.h"

// Every clone result code: the driver's, the checks' and those only the
// message table knows. Each indexes the headline of the clone error message;
// codes outside 0 to kLast read as kCannotClone.
namespace CloneCode {
inline constexpr int kOk = 0;
inline constexpr int kCannotClone = 1;
inline constexpr int kCannotOpen = 2; // also the code of every new record
inline constexpr int kBufferOverflow = 3;
inline constexpr int kEchoError = 4;
inline constexpr int kNoAnswer = 5;
inline constexpr int kIllegalData = 6;
inline constexpr int kCounterError = 7;
inline constexpr int kNotEnoughData = 8;
inline constexpr int kOverflow = 9;
inline constexpr int kWriteRefused = 10;
inline constexpr int kIllegalInformation = 11; // the answer's information block
// Same headline and hints as kIllegalInformation; nothing here sets it.
inline constexpr int kIllegalInformationSpare = 12;
inline constexpr int kVersionMismatch = 13;    // the radio has another destination
inline constexpr int kNotCompatible = 14;      // another model variant or block format
inline constexpr int kIllegalImage = 15;       // a read image that fails the image check
inline constexpr int kNewerVersionNeeded = 16; // shown without hints
inline constexpr int kShortWrite = 17;
inline constexpr int kLast = 17;
} // namespace CloneCode

// The three exchanges.
namespace CloneOperation {
inline constexpr int kQuery = 1;
inline constexpr int kRead = 2;
inline constexpr int kWrite = 3;
} // namespace CloneOperation

struct dst_CDrv_Result {
    int operation = 0;
    int code = CloneCode::kCannotOpen;
    // The request's parameters; after a valid information answer, the
    // radio's model word and its extra (variant) word.
    int modelWord = 0;
    int extraWord = 0;
    // The information block of the radio's answer to a query.
    cmcBuff info;
    // Read: the received memory, zero where nothing arrived. Write: the
    // private copy of the image that was sent.
    cmcEeprom image;
    // One bit per address a read received: bit (k & 7) of byte (k >> 3).
    cmcBuff receivedMap;
};
