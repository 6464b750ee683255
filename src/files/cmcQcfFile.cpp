/*
 * Writes an image's address ranges as a clone text file and reads such a file back into the image.
 * Write builds the model line, the keyword lines, one hexadecimal line per run of bytes (address,
 * count, data) and an optional MD5 digest line, then passes the text to the atomic writer. Reading
 * goes from Read or ReadContents to ReadDevice, which backs up the image, runs ReadLines (model
 * check, keyword values, header check at the first data line, StoreDataLine per data line),
 * optionally runs CheckCoverage, and restores the backup on any failure. loadedMap_ keeps one bit
 * per address for the bytes the data lines set, so SetImage must come first to size it.
 */
#include "files/cmcQcfFile.h"

#include "base/FatalError.h"
#include "files/AtomicFileWrite.h"
#include "files/InputFileRead.h"
#include "files/QcfMessages.h"
#include "radio/image/cmcEeprom.h"
#include "text/HexText.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace {

// Longest line kept in full; the rest of a longer line is skipped.
constexpr std::size_t kMaxLineChars = 767;
// The model line: two four-digit words, as Write formats modelWord_ and extraWord_.
constexpr std::size_t kModelLineChars = 8;
constexpr std::size_t kDataHeadChars = 10;
// A data line holds at least one byte (10 + 2 digits) and at most 255, the most the count field
// can say: 10 + 2 × 255 = 520 characters.
constexpr std::size_t kMinDataChars = 12;
constexpr std::size_t kMaxDataChars = 520;
// The seed in hexadecimal, six bytes once decoded.
constexpr std::size_t kSeedDigits = 12;
constexpr std::int32_t kMaxBytesPerLine = 255;
constexpr const char* kLineBreak = "\r\n";

// Reads a device line by line the way a text-mode stream does: CR LF becomes
// LF, and a line keeps its line break when it has one.
class TextLineReader {
public:
    enum class Status { kLine, kEnd, kError };

    explicit TextLineReader(QIODevice& device) : device_(device) {}

    // The next line; longer lines keep their first kMaxLineChars characters
    // (plus the line break) and report overlong.
    Status Next(std::string& line, bool& overlong) {
        line.clear();
        overlong = false;
        bool any = false;
        char previous = '\0';
        while (true) {
            if (position_ == length_) {
                const Status filled = Fill();
                if (filled == Status::kError)
                    return filled;
                // A last line without a line break is returned before the end is reported; kEnd
                // comes only when no character was read.
                if (filled == Status::kEnd)
                    return any ? Status::kLine : Status::kEnd;
            }
            const char c = buffer_[position_++];
            any = true;
            if (c == '\n') {
                // The CR was appended only while the line was not yet overlong, so it is removed
                // only then; a CR not followed by LF stays in the line.
                if (previous == '\r' && !overlong)
                    line.pop_back();
                line += '\n';
                return Status::kLine;
            }
            // Characters past the limit are still consumed and dropped, so the next call starts at
            // the following line.
            if (line.size() < kMaxLineChars)
                line += c;
            else
                overlong = true;
            previous = c;
        }
    }

private:
    Status Fill() {
        // A negative count from the device is a read error, and zero is the end of the data.
        const qint64 got = device_.read(buffer_.data(), static_cast<qint64>(buffer_.size()));
        if (got < 0)
            return Status::kError;
        position_ = 0;
        length_ = static_cast<std::size_t>(got);
        return got == 0 ? Status::kEnd : Status::kLine;
    }

    QIODevice& device_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t position_ = 0;
    std::size_t length_ = 0;
};

// Value of the hexadecimal digits text[first, first + count) (at most 8),
// which the caller has checked.
std::uint32_t HexField(const std::string& text, std::size_t first, std::size_t count) {
    // An unreadable field gives 0 instead of failing.
    return HexValue(std::string_view(text).substr(first, count)).value_or(0);
}

bool IsSpace(char c) {
    // The blanks isspace accepts in the C locale: space, tab, LF, VT, FF and CR.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number that starts at the position, read like strtol (base 10) or
// strtoul (base 16) with 32-bit results: leading blanks and a sign allowed,
// out-of-range values saturated, 0 when no digit follows.
std::int32_t NumberAt(const std::string& text, std::size_t position, int base) {
    std::size_t i = position;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The 0x prefix is skipped only when a hex digit follows, so "0x" alone reads as the single
    // digit 0, as strtoul does.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && IsHexDigit(text[i + 2]))
        i += 2;
    // Decimal saturates at 0x7FFFFFFF, or at 2^31 for a negative number so that -2147483648 still
    // fits; hexadecimal saturates at 0xFFFFFFFF.
    const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint32_t>::max()
                                           : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = base == 16 ? IsHexDigit(c) : (c >= '0' && c <= '9');
        if (!digit)
            break;
        value =
            value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(HexDigitValue(c));
        // Clamping at each step keeps value small enough that the next multiplication cannot
        // overflow 64 bits.
        if (value > limit) {
            value = limit;
            saturated = true;
        }
    }
    if (base == 16) {
        std::uint32_t result = static_cast<std::uint32_t>(value);
        // As with strtoul, a negative hex number is the unsigned negation ("-1" gives 0xFFFFFFFF,
        // read back as -1), while a saturated one stays at 0xFFFFFFFF.
        if (negative && !saturated)
            result = 0u - result;
        return static_cast<std::int32_t>(result);
    }
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(signedValue);
}

// Calls visit(first, last) for each range of the list up to its end mark.
template <typename Visit>
void ForEachRange(const cmcEeprom& image, const AddressRangeList& ranges, Visit visit) {
    // A reversed range or one outside the image ends the list, so no later range is visited.
    for (const AddressRange& range : ranges) {
        if (range.last < range.first || !image.IsValidAddress(range.first) ||
            !image.IsValidAddress(range.last))
            return;
        visit(range.first, range.last);
    }
}

void SetBit(std::vector<std::uint8_t>& map, std::int32_t address) {
    // Address 19 sets bit 3 of byte 2.
    map[static_cast<std::size_t>(address) / 8] |=
        static_cast<std::uint8_t>(1u << (static_cast<unsigned>(address) % 8));
}

std::string Format(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void cmcQcfFile::SetImage(cmcEeprom* image) {
    image_ = image;
    // One bit per image byte, rounded up: 8001 bytes need 1001 map bytes. Without an image the map
    // is empty and IsLoaded is false for every address.
    loadedMap_.assign(image ? (static_cast<std::size_t>(image->Size()) + 7) / 8 : 0, 0);
}

void cmcQcfFile::SetModel(std::uint32_t modelWord, std::uint32_t extraWord) {
    // Only the low 16 bits are kept, so each word fills exactly four digits of the model line.
    modelWord_ = modelWord & 0xFFFF;
    extraWord_ = extraWord & 0xFFFF;
}

void cmcQcfFile::SetBytesPerLine(std::int32_t bytesPerLine) {
    // 0 becomes 1 and 300 becomes 255.
    bytesPerLine_ = std::clamp(bytesPerLine, 1, kMaxBytesPerLine);
}

void cmcQcfFile::SetDigest(bool on, std::string seed) {
    // The seed is checked even when the digest is off, and a bad seed ends the program.
    if (seed.size() != kSeedDigits || !std::all_of(seed.begin(), seed.end(), IsHexDigit))
        FatalError("The clone file's digest seed is not " + std::to_string(kSeedDigits) +
                   " hexadecimal digits.");
    digestOn_ = on;
    digestSeed_ = std::move(seed);
}

bool cmcQcfFile::IsLoaded(std::int32_t address) const {
    if (address < 0 || static_cast<std::size_t>(address) / 8 >= loadedMap_.size())
        return false;
    return (loadedMap_[static_cast<std::size_t>(address) / 8] >>
            (static_cast<unsigned>(address) % 8)) &
           1u;
}

cmcEeprom& cmcQcfFile::Image() const {
    if (!image_)
        FatalError("The clone file has no image.");
    return *image_;
}

int cmcQcfFile::Write(const QString& path, const AddressRangeList& ranges) {
    const cmcEeprom& image = Image();
    // Keyword lines come before the data, so a reader has MapRev and EtcData when it checks them
    // at the first data line.
    std::string text = Format("%04X", modelWord_) + Format("%04X", extraWord_) + kLineBreak;
    text += "#Comment=" + comment_ + kLineBreak;
    text += "#MapRev=" + std::to_string(mapRevision_) + kLineBreak;
    text += "#EtcData=" + Format("%06X", static_cast<unsigned>(extraData_)) + kLineBreak;

    QCryptographicHash digest(QCryptographicHash::Md5);
    if (digestOn_)
        digest.addData(QByteArray::fromHex(QByteArray::fromStdString(digestSeed_)));
    std::vector<std::uint8_t> lineBytes;
    ForEachRange(image, ranges, [&](std::int32_t first, std::int32_t last) {
        for (std::int32_t address = first; address <= last;) {
            // Lines break at multiples of bytesPerLine_: with 16, the range 0x1003..0x1025 gives
            // lines of 13 bytes at 0x1003, 16 at 0x1010 and 6 at 0x1020.
            const std::int32_t count =
                std::min(bytesPerLine_ - address % bytesPerLine_, last - address + 1);
            lineBytes.clear();
            // Four address bytes, most significant first, then the count and the data, which gives
            // the 8 + 2 + 2 × count digits StoreDataLine expects.
            for (int shift = 24; shift >= 0; shift -= 8)
                lineBytes.push_back(static_cast<std::uint8_t>(address >> shift));
            lineBytes.push_back(static_cast<std::uint8_t>(count));
            for (std::int32_t i = 0; i < count; ++i)
                lineBytes.push_back(image.GetByte(address + i));
            AppendUpperHex(text, lineBytes);
            text += kLineBreak;
            digest.addData(
                QByteArrayView(lineBytes.data(), static_cast<qsizetype>(lineBytes.size())));
            address += count;
        }
    });
    if (digestOn_)
        text += "#CD=" + digest.result().toHex().toUpper().toStdString() + kLineBreak;

    int code = QcfResult::kOk;
    // A target that is not a regular file and a failed write both give kFileAccess; the reason is
    // kept in failure_.
    switch (WriteFileAtomically(path, QByteArrayView(text.data(), std::ssize(text)), failure_)) {
    case AtomicWriteResult::kOk:
        break;
    case AtomicWriteResult::kOpenFailed:
        code = QcfResult::kFileOpen;
        break;
    case AtomicWriteResult::kNotRegular:
    case AtomicWriteResult::kWriteFailed:
        code = QcfResult::kFileAccess;
        break;
    }
    ShowError(code);
    return code;
}

int cmcQcfFile::Read(const QString& path, const AddressRangeList* ranges) {
    QByteArray contents;
    // A file that cannot be read never reaches ReadDevice, so the image is untouched and only the
    // findings are cleared.
    switch (ReadInputFile(path, contents, failure_)) {
    case InputReadResult::kOk:
        return ReadContents(contents, ranges);
    case InputReadResult::kOpenFailed:
        return Refuse(QcfResult::kFileOpen);
    case InputReadResult::kTooLarge:
        return Refuse(QcfResult::kTooLarge);
    case InputReadResult::kReadFailed:
        break;
    }
    return Refuse(QcfResult::kFileAccess);
}

int cmcQcfFile::Refuse(int code) {
    ClearFindings();
    ShowError(code);
    return code;
}

void cmcQcfFile::ClearFindings() {
    // Forgets the last read's findings so that MapRevision, ExtraData, DestinationFound and
    // IsLoaded describe only the current file.
    std::fill(loadedMap_.begin(), loadedMap_.end(), 0);
    mapRevision_ = -1;
    extraData_ = 0;
    destinationFound_ = 0;
}

int cmcQcfFile::ReadContents(const QByteArray& contents, const AddressRangeList* ranges) {
    QBuffer buffer;
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    return ReadDevice(buffer, ranges);
}

int cmcQcfFile::ReadDevice(QIODevice& device, const AddressRangeList* ranges) {
    cmcEeprom& image = Image();
    // The image is copied first so that any failure, including one the coverage check finds after
    // every line was stored, puts every byte back.
    const cmcEeprom backup(image);
    ClearFindings();

    int code = ReadLines(device);
    if (code == QcfResult::kOk && ranges)
        code = CheckCoverage(*ranges);
    if (code != QcfResult::kOk)
        image.Assign(backup);
    ShowError(code);
    return code;
}

int cmcQcfFile::ReadLines(QIODevice& device) {
    using Status = TextLineReader::Status;
    TextLineReader reader(device);
    std::string line;
    bool overlong = false;

    Status status = reader.Next(line, overlong);
    if (status == Status::kError)
        return QcfResult::kFileAccess;
    // The model line must be exactly eight characters '0' to '9' followed by a line break, so a
    // file that is only a model line without a break is kFormat.
    if (status == Status::kEnd || overlong || line.size() != kModelLineChars + 1 ||
        line.back() != '\n' ||
        !std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= '0' && c <= '9'; }))
        return QcfResult::kFormat;
    const std::uint32_t modelWord = HexField(line, 0, 4);
    const std::uint32_t extraWord = HexField(line, 4, 4);
    if (modelCheck_) {
        int code = QcfResult::kOk;
        // A handler that refuses without setting a code gives kModel.
        if (!modelCheck_(modelWord, extraWord, code))
            return code != QcfResult::kOk ? code : QcfResult::kModel;
    } else if (modelWord != modelWord_) {
        return QcfResult::kModel;
    } else if (extraWord != extraWord_) {
        return QcfResult::kExtra;
    }

    bool headerAccepted = false;
    while ((status = reader.Next(line, overlong)) == Status::kLine) {
        // Lines starting with '#' may come anywhere; only MapRev and EtcData change anything, and
        // the #Comment and #CD lines are passed over.
        if (line[0] == '#') {
            if (line.find("MapRev=", 1) != std::string::npos)
                mapRevision_ = NumberAt(line, 8, 10);
            else if (line.find("EtcData=", 1) != std::string::npos)
                extraData_ = NumberAt(line, 9, 16);
            continue;
        }
        // The header values are judged once, at the first data line. Keyword lines after it change
        // the reported values without a new check, and a file with no data lines is never checked.
        if (!headerAccepted) {
            if (const int code = AcceptHeader(); code != QcfResult::kOk)
                return code;
            headerAccepted = true;
        }
        // An overlong keyword line only loses its tail, but an overlong data line is a format
        // error.
        if (overlong)
            return QcfResult::kFormat;
        if (const int code = StoreDataLine(line); code != QcfResult::kOk)
            return code;
    }
    return status == Status::kError ? QcfResult::kFileAccess : QcfResult::kOk;
}

int cmcQcfFile::AcceptHeader() {
    // For version 1 a missing handler counts as a refusal; mapRevision_ is -1 when the file had no
    // MapRev line.
    if (formatVersion_ == 1 && !(mapRevisionCheck_ && mapRevisionCheck_(mapRevision_)))
        return QcfResult::kMapRev;
    std::int32_t destination = 0;
    // The extra data handler is needed in every version, and its destination is kept only when it
    // accepts.
    if (!(extraDataCheck_ && extraDataCheck_(extraData_, 0, destination))) {
        destinationFound_ = 0;
        return QcfResult::kEtcData;
    }
    destinationFound_ = destination;
    return QcfResult::kOk;
}

int cmcQcfFile::StoreDataLine(const std::string& line) {
    // The last character is the line break, or the last digit of a file
    // that ends without one.
    const std::size_t length = line.size() - 1;
    // A blank line (just a break) has length 0 and fails here.
    if (length < kMinDataChars || length > kMaxDataChars ||
        !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(length), IsHexDigit))
        return QcfResult::kFormat;
    const std::uint32_t count = HexField(line, 8, 2);
    // "0000100002ABCD" has length 14 = 10 + 2 × 2 and stores 0xAB at 0x1000 and 0xCD at 0x1001.
    if (length != kDataHeadChars + 2 * count)
        return QcfResult::kFormat;
    cmcEeprom& image = Image();
    // The start is read as unsigned 32-bit and widened, so last cannot overflow even for
    // 0xFFFFFFFF.
    const std::int64_t first = HexField(line, 0, 8);
    const std::int64_t last = first + count - 1;
    if (last >= image.Size())
        return QcfResult::kData;
    // Bytes of earlier lines are already in the image when a later line fails; ReadDevice's backup
    // undoes them.
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto address = static_cast<std::int32_t>(first + i);
        image.SetByte(address,
                      static_cast<std::uint8_t>(HexField(line, kDataHeadChars + 2 * i, 2)));
        SetBit(loadedMap_, address);
    }
    return QcfResult::kOk;
}

std::vector<std::uint8_t> cmcQcfFile::RequiredMap(const AddressRangeList& ranges) const {
    // Same size as loadedMap_, so the two compare byte for byte.
    std::vector<std::uint8_t> map(loadedMap_.size(), 0);
    ForEachRange(Image(), ranges, [&](std::int32_t first, std::int32_t last) {
        for (std::int32_t address = first; address <= last; ++address)
            SetBit(map, address);
    });
    return map;
}

int cmcQcfFile::CheckCoverage(const AddressRangeList& ranges) const {
    const std::vector<std::uint8_t> required = RequiredMap(ranges);
    // With ranges 0x00..0x0F, data covering only 0x00..0x07 gives kCoverage, while any byte set at
    // 0x20 gives kData even if bytes are also missing.
    if (required == loadedMap_)
        return QcfResult::kOk;
    for (std::size_t i = 0; i < required.size(); ++i) {
        if ((loadedMap_[i] & ~required[i]) != 0)
            return QcfResult::kData;
    }
    return QcfResult::kCoverage;
}

void cmcQcfFile::ShowError(int code) const {
    if (messageTexts_)
        ShowQcfError(*messageTexts_, code);
}
