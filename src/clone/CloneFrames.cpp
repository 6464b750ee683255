/*
 * Builds the frames the program sends to the radio and checks the frames the radio sends back.
 * Outgoing frames carry kRadio then kProgram after the 0xFE bytes, and received frames are
 * expected with kProgram then kRadio. Data travels as uppercase hexadecimal text:
 * AppendCloneDataFrame writes the address, count, data and CloneChecksum's byte as digit pairs,
 * and AcceptCloneDataBlock decodes them and requires the same byte sum of 0 modulo 256. During a
 * read, ExamineCloneDataFrame passes each frame to AcceptCloneDataBlock or, at the end, to
 * CheckCloneDataEnd and then CheckCloneCoverage.
 */
#include "clone/CloneFrames.h"

#include "text/HexText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Writes b as two characters, high nibble first: 0x3A becomes '3' then 'A'.
void AppendHexByte(cmcBuff& out, std::uint8_t b) {
    out.AppendByte(static_cast<std::uint8_t>(UpperHexDigit(b >> 4)));
    out.AppendByte(static_cast<std::uint8_t>(UpperHexDigit(b)));
}

// True when both nibbles are 0 to 9, so 0x42 passes and 0x4A fails.
bool IsPackedBcd(std::uint8_t b) {
    return (b >> 4) <= 9 && (b & 0x0F) <= 9;
}

} // namespace

std::vector<std::uint8_t> CloneRequestFrame(int preamble, std::uint8_t command, int a, int b) {
    char text[48];
    // a and b are cut to 16 bits so that %04X prints exactly four digits; a = 0x12345 prints 2345.
    std::snprintf(text, sizeof text, "FEFE EE EF %02X %04X %04X FD", command,
                  static_cast<unsigned>(a) & 0xFFFF, static_cast<unsigned>(b) & 0xFFFF);
    // A negative preamble adds no extra 0xFE bytes. The extra bytes go before the two that the
    // text already starts with.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(preamble, 0)),
                                    CloneFrame::kPreamble);
    const std::vector<std::uint8_t> frame = HexToBytes(text);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

std::vector<std::uint8_t> CloneEndFrame(bool countFrames, int frameCount) {
    std::vector<std::uint8_t> bytes = {CloneFrame::kPreamble, CloneFrame::kPreamble,
                                       CloneFrame::kRadio, CloneFrame::kProgram,
                                       CloneFrame::kDataEnd};
    bytes.insert(bytes.end(), CloneFrame::kMaker.begin(), CloneFrame::kMaker.end());
    if (countFrames) {
        // Only the low byte of the count is sent: 300 frames give 0x2C, which is sent as the
        // characters '2' and 'C'.
        const unsigned count = static_cast<unsigned>(frameCount) & 0xFF;
        bytes.push_back(static_cast<std::uint8_t>(UpperHexDigit(count >> 4)));
        bytes.push_back(static_cast<std::uint8_t>(UpperHexDigit(count)));
    }
    bytes.push_back(CloneFrame::kEnd);
    return bytes;
}

std::uint8_t CloneChecksum(int address, const std::uint8_t* data, int n) {
    // Sums the address's high and low bytes, the count and every data byte, then takes the two's
    // complement. For address 0x0120 and data 10 20: 0x01 + 0x20 + 2 + 0x10 + 0x20 = 83, so the
    // checksum is 173 (0xAD), and 83 + 173 = 256.
    unsigned sum = (static_cast<unsigned>(address) & 0xFF) +
                   ((static_cast<unsigned>(address) >> 8) & 0xFF) + static_cast<unsigned>(n);
    for (int i = 0; i < n; ++i)
        sum += data[i];
    // The outer % 256 turns a sum that is already a multiple of 256 into 0 rather than 256.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

void AppendCloneDataFrame(cmcBuff& out, int preamble, int address, const std::uint8_t* data,
                          int n) {
    // Writes the two 0xFE bytes every frame starts with, plus the extra ones.
    out.AppendFill(CloneFrame::kPreamble, preamble + 2);
    out.AppendByte(CloneFrame::kRadio);
    out.AppendByte(CloneFrame::kProgram);
    out.AppendByte(CloneFrame::kData);
    // The address is sent big-endian. Only its low 16 bits, and only the low 8 bits of the count,
    // reach the frame.
    AppendHexByte(out, static_cast<std::uint8_t>(address >> 8));
    AppendHexByte(out, static_cast<std::uint8_t>(address));
    AppendHexByte(out, static_cast<std::uint8_t>(n));
    for (int i = 0; i < n; ++i)
        AppendHexByte(out, data[i]);
    AppendHexByte(out, CloneChecksum(address, data, n));
    out.AppendByte(CloneFrame::kEnd);
}

int CheckCloneInfoAnswer(const cmcBuff& frame, bool echo, dst_CDrv_Result& result) {
    const std::uint8_t* d = frame.Data();
    const int length = frame.Length();
    // The four header bytes and the four BCD bytes must be present; the information block may be
    // empty.
    if (length < 8 || d[0] != CloneFrame::kPreamble)
        return CloneCode::kIllegalData;
    // On a line without echo, the program's own E0 request coming back is reported as kNoAnswer
    // rather than as malformed.
    if (!echo && d[1] == CloneFrame::kRadio && d[2] == CloneFrame::kProgram &&
        d[3] == CloneFrame::kInfoRequest)
        return CloneCode::kNoAnswer;
    if (d[1] != CloneFrame::kProgram || d[2] != CloneFrame::kRadio ||
        d[3] != CloneFrame::kInfoAnswer)
        return CloneCode::kIllegalData;
    // Bytes 4 to 7 must be packed BCD, but they are stored as raw words: 12 34 gives 0x1234, not
    // decimal 1234.
    for (int i = 4; i < 8; ++i) {
        if (!IsPackedBcd(d[i]))
            return CloneCode::kIllegalData;
    }
    result.modelWord = d[4] * 256 + d[5];
    result.extraWord = d[6] * 256 + d[7];
    result.info.Assign(d + 8, length - 8);
    return CloneCode::kOk;
}

int AcceptCloneDataBlock(const std::uint8_t* text, int length, int imageSize,
                         dst_CDrv_Result& result, int& dataCount) {
    if (length % 2 != 0)
        return CloneCode::kIllegalData;
    // Decoded size: address (2 bytes), count (1), data, and checksum (1). A size of 4 is an empty
    // block and 259 a full one.
    const int count = length / 2;
    // Address, count and checksum around at most 255 data bytes.
    if (count < 4 || count > CloneFrame::kMaxBlock + 4)
        return CloneCode::kIllegalData;
    const std::optional<std::vector<std::uint8_t>> decoded =
        UpperHexPairs(std::span(text, static_cast<std::size_t>(length)));
    if (!decoded)
        return CloneCode::kIllegalData;
    const std::uint8_t* bytes = decoded->data();
    unsigned sum = 0;
    // The sum includes the checksum byte, so a correct block sums to 0 modulo 256, as
    // CloneChecksum arranges.
    for (const std::uint8_t byte : *decoded)
        sum += byte;
    const int n = bytes[2];
    // The count byte must match the decoded size; 20 hex characters give 10 bytes and need n = 6.
    if (count != n + 4 || sum % 256 != 0)
        return CloneCode::kIllegalData;
    const int address = bytes[0] * 256 + bytes[1];
    // Both the caller's size and the image buffer's own size bound the block. A block that ends
    // exactly at the size fits.
    if (n > 0 && (address + n > imageSize || address + n > result.image.Size()))
        return CloneCode::kOverflow;
    result.image.WriteBlock(address, bytes + 3, n);
    cmcBuff& map = result.receivedMap;
    // Uses one bit per address: bit k & 7 of byte k >> 3. The map grows with zero bytes to cover
    // the block; address 16 with n = 16 needs 4 bytes and sets bytes 2 and 3.
    const int mapLength = (address + n + 7) / 8;
    if (map.Length() < mapLength)
        map.AppendFill(0, mapLength - map.Length());
    for (int k = address; k < address + n; ++k)
        map.At(k >> 3) = static_cast<std::uint8_t>(map.At(k >> 3) | (1u << (k & 7)));
    // dataCount counts bytes, not frames.
    dataCount += n;
    return CloneCode::kOk;
}

int CheckCloneDataEnd(const cmcBuff& frame, bool countFrames, int frameCount) {
    const std::uint8_t* d = frame.Data();
    const int makerLength = static_cast<int>(CloneFrame::kMaker.size());
    // The received frame ends before 0xFD. It holds 0xFE, program, radio and E5 (4 bytes), then
    // the maker's name, then two count characters when counting.
    const int expected = 4 + makerLength + (countFrames ? 2 : 0);
    // Header bytes 1 to 3 are not checked here; ExamineCloneDataFrame checks them before calling.
    if (frame.Length() != expected ||
        std::memcmp(d + 4, CloneFrame::kMaker.data(), CloneFrame::kMaker.size()) != 0)
        return CloneCode::kIllegalData;
    if (countFrames) {
        // Uses the same low byte and digits as CloneEndFrame, so a count that wraps past 255 still
        // compares.
        const unsigned count = static_cast<unsigned>(frameCount) & 0xFF;
        if (d[4 + makerLength] != UpperHexDigit(count >> 4) ||
            d[5 + makerLength] != UpperHexDigit(count))
            return CloneCode::kCounterError;
    }
    return CloneCode::kOk;
}

int CheckCloneWriteResult(const cmcBuff& frame) {
    static constexpr std::uint8_t kTaken[] = {CloneFrame::kPreamble, CloneFrame::kProgram,
                                              CloneFrame::kRadio, CloneFrame::kWriteResult, 0x00};
    // The answer must be exactly these five bytes. A longer frame or any other status byte counts
    // as refused.
    const bool taken = frame.Length() == static_cast<int>(sizeof kTaken) &&
                       std::memcmp(frame.Data(), kTaken, sizeof kTaken) == 0;
    return taken ? CloneCode::kOk : CloneCode::kWriteRefused;
}

std::optional<int> ExamineCloneDataFrame(const cmcBuff& frame, bool countFrames, int frameCount,
                                         int imageSize, const AddressRangeList& ranges,
                                         dst_CDrv_Result& result, int& dataCount) {
    const std::uint8_t* d = frame.Data();
    const int length = frame.Length();
    // 12 bytes is an empty data block (4 header bytes plus 8 characters); 522 bytes is a block of
    // 255.
    if (length < 12 || length > CloneFrame::kMaxFrame || d[0] != CloneFrame::kPreamble ||
        d[1] != CloneFrame::kProgram || d[2] != CloneFrame::kRadio)
        return CloneCode::kIllegalData;
    if (d[3] == CloneFrame::kData) {
        const int code = AcceptCloneDataBlock(d + 4, length - 4, imageSize, result, dataCount);
        // An accepted block yields no code, so the read goes on; any error code ends the read.
        if (code == CloneCode::kOk)
            return std::nullopt;
        return code;
    }
    if (d[3] == CloneFrame::kDataEnd) {
        const int code = CheckCloneDataEnd(frame, countFrames, frameCount);
        if (code != CloneCode::kOk)
            return code;
        return CheckCloneCoverage(ranges, imageSize, result.receivedMap);
    }
    return CloneCode::kIllegalData;
}

int CheckCloneCoverage(const AddressRangeList& ranges, int imageSize, cmcBuff& receivedMap) {
    const int mapLength = (std::max(imageSize, 0) + 7) / 8;
    // A map longer than the image means data arrived past the image's end.
    if (receivedMap.Length() > mapLength)
        return CloneCode::kOverflow;
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(mapLength), 0);
    const int usable = UsableRangeCount(ranges, imageSize);
    for (int r = 0; r < usable; ++r) {
        for (int k = ranges[r].first; k <= ranges[r].last; ++k)
            expected[k >> 3] = static_cast<std::uint8_t>(expected[k >> 3] | (1u << (k & 7)));
    }
    // Pads a short map with zeros so both bitmaps have mapLength bytes. Addresses never received
    // then read as missing.
    receivedMap.AppendFill(0, mapLength - receivedMap.Length());
    bool missing = false;
    for (int i = 0; i < mapLength; ++i) {
        const std::uint8_t got = receivedMap.At(i);
        // Returns as soon as a bit falls outside the ranges, so overflow wins over addresses found
        // missing in earlier bytes.
        if (got & ~expected[i])
            return CloneCode::kOverflow;
        if (got != expected[i])
            missing = true;
    }
    return missing ? CloneCode::kNotEnoughData : CloneCode::kOk;
}

int UsableRangeCount(const AddressRangeList& ranges, int imageSize) {
    int count = 0;
    for (const AddressRange& range : ranges) {
        // Stops at the first bad pair and ignores every pair after it. With imageSize 0x18A0,
        // {0x0000, 0x189F} counts and the closing {1, 0} ends the loop.
        if (range.last < range.first || range.first < 0 || range.last >= imageSize)
            break;
        ++count;
    }
    return count;
}
