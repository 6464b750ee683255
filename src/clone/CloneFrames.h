// The clone protocol's wire format: the program's request, data and end
// frames, and the checks of what the radio sends back (information answer,
// data blocks, end of data, write result) and of what a read covered.
// Frames as received start with one 0xFE and end before the 0xFD.
#pragma once

#include "clone/cmcBuff.h"
#include "clone/dst_CDrv_Result.h"
#include "radio/image/AddressRange.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace CloneFrame {
inline constexpr std::uint8_t kPreamble = 0xFE;
inline constexpr std::uint8_t kEnd = 0xFD;
inline constexpr std::uint8_t kRadio = 0xEE;
inline constexpr std::uint8_t kProgram = 0xEF;

inline constexpr std::uint8_t kInfoRequest = 0xE0;
inline constexpr std::uint8_t kInfoAnswer = 0xE1;
inline constexpr std::uint8_t kReadRequest = 0xE2;
inline constexpr std::uint8_t kWriteRequest = 0xE3;
inline constexpr std::uint8_t kData = 0xE4;
inline constexpr std::uint8_t kDataEnd = 0xE5;
inline constexpr std::uint8_t kWriteResult = 0xE6;

// The maker's name that every end-of-data frame carries.
inline constexpr std::string_view kMaker = "Orvo Inc.";
// Longest frame accepted from the radio, preamble byte included: a data
// block of 255 bytes.
inline constexpr int kMaxFrame = 522;
// Largest data block of one frame (its count is one byte).
inline constexpr int kMaxBlock = 255;
} // namespace CloneFrame

// An E0, E2 or E3 request for the parameters a and b, after `preamble`
// extra 0xFE bytes.
std::vector<std::uint8_t> CloneRequestFrame(int preamble, std::uint8_t command, int a, int b);

// The program's end of data; with frame counting, the number of data
// frames sent modulo 256 as two uppercase hexadecimal digits.
std::vector<std::uint8_t> CloneEndFrame(bool countFrames, int frameCount);

// Appends one E4 frame for the n (0 to 255) data bytes at `address`, after
// `preamble` extra 0xFE bytes: address, count, data and checksum as
// uppercase hexadecimal text.
void AppendCloneDataFrame(cmcBuff& out, int preamble, int address, const std::uint8_t* data, int n);

// The checksum that makes the byte sum of address, count, data and checksum
// 0 modulo 256.
std::uint8_t CloneChecksum(int address, const std::uint8_t* data, int n);

// Checks the answer to an information request. On success (code 0) stores
// the model code and variant in a and b and the information block in info.
// Codes: 5 for the program's own request coming back on a line that should
// not echo, 6 for anything malformed.
int CheckCloneInfoAnswer(const cmcBuff& frame, bool echo, dst_CDrv_Result& result);

// Decodes the text of an E4 block (the frame after its command byte) and
// stores its data into the result's image and received map; dataCount
// grows by the block's size. Codes: 0 accepted, 6 malformed (not uppercase
// hexadecimal pairs, wrong count or checksum), 9 outside the image.
int AcceptCloneDataBlock(const std::uint8_t* text, int length, int imageSize,
                         dst_CDrv_Result& result, int& dataCount);

// Checks the radio's end of data: 0 when it is well formed and its frame
// count (when counted) matches, 7 for another count, 6 otherwise.
int CheckCloneDataEnd(const cmcBuff& frame, bool countFrames, int frameCount);

// 0 when the radio took the write (its answer is exactly E6 00), else 10.
int CheckCloneWriteResult(const cmcBuff& frame);

// What a frame received during a read means: nothing (a data block was
// accepted, go on) or the code the read ends with.
std::optional<int> ExamineCloneDataFrame(const cmcBuff& frame, bool countFrames, int frameCount,
                                         int imageSize, const AddressRangeList& ranges,
                                         dst_CDrv_Result& result, int& dataCount);

// Compares the received map with the addresses of the ranges (one bit per
// image address): 0 when equal, 9 when anything arrived outside them, 8
// when only addresses are missing. Extends the map to the image's length.
int CheckCloneCoverage(const AddressRangeList& ranges, int imageSize, cmcBuff& receivedMap);

// The number of pairs of the list in use: up to the first whose end lies
// below its start or outside an image of imageSize bytes.
int UsableRangeCount(const AddressRangeList& ranges, int imageSize);
