// Clone files: writes a filed range of an EEPROM image as a line-oriented text
// file (model line, keyword lines, hexadecimal data lines, digest line) and
// reads one back into the image. One object serves one operation.
#pragma once

#include "files/FileFailure.h"
#include "radio/image/AddressRange.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;
class cmcEeprom;
class cmcGTex;

// Result codes of reading and writing; each but kOk has a message.
namespace QcfResult {
inline constexpr int kOk = 0;
inline constexpr int kFileOpen = 1;
inline constexpr int kFileAccess = 2;
inline constexpr int kModel = 3;
inline constexpr int kExtra = 4;
inline constexpr int kMapRev = 5;
inline constexpr int kFormat = 6;
inline constexpr int kCoverage = 7;
inline constexpr int kData = 8;
inline constexpr int kNewer = 9;
inline constexpr int kEtcData = 10;
// A file larger than any clone file, refused before it is read.
inline constexpr int kTooLarge = 11;
} // namespace QcfResult

class cmcQcfFile {
public:
    // Replaces the built-in model comparison: sets the result code and
    // answers whether the file is acceptable (a refusal with code 0 is 3).
    using ModelCheckHandler =
        std::function<bool(std::uint32_t modelWord, std::uint32_t extraWord, int& code)>;
    using MapRevisionHandler = std::function<bool(std::int32_t mapRevision)>;
    // Accepts or refuses the extra data and gives the destination it encodes.
    using ExtraDataHandler = std::function<bool(std::int32_t extraData, std::int32_t reserved,
                                                std::int32_t& destination)>;

    // The only form written or read is version 1, the keyword form.
    void SetFormatVersion(std::int32_t version) { formatVersion_ = version; }

    // The image written out or read into (not owned); sizes the loaded map.
    void SetImage(cmcEeprom* image);

    // Written in the model line; on reading, the expected values.
    void SetModel(std::uint32_t modelWord, std::uint32_t extraWord);
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    // Most data bytes per line and the alignment of line breaks; clamped to
    // 1 to 255, the most a line's count can say.
    void SetBytesPerLine(std::int32_t bytesPerLine);
    // Whether the writer appends the digest line, and the digest's secret
    // prefix (12 hexadecimal digits).
    void SetDigest(bool on, std::string seed);

    // Written in the map revision line; after reading, the value found in
    // the file (-1 when there is none).
    void SetMapRevision(std::int32_t mapRevision) { mapRevision_ = mapRevision; }
    std::int32_t MapRevision() const { return mapRevision_; }
    // Written in the extra-data line; after reading, the value found (0 when
    // there is none).
    void SetExtraData(std::int32_t extraData) { extraData_ = extraData; }
    std::int32_t ExtraData() const { return extraData_; }

    void SetModelCheckHandler(ModelCheckHandler handler) { modelCheck_ = std::move(handler); }
    void SetMapRevisionHandler(MapRevisionHandler handler) {
        mapRevisionCheck_ = std::move(handler);
    }
    void SetExtraDataHandler(ExtraDataHandler handler) { extraDataCheck_ = std::move(handler); }

    // The destination the extra data handler gave; 0 after a refusal.
    std::int32_t DestinationFound() const { return destinationFound_; }

    // Whether the file's data lines set the byte at the address.
    bool IsLoaded(std::int32_t address) const;

    // With a text store set, reading and writing show their failures in a
    // message box; without one (the default) the caller reports the code.
    void SetMessageTexts(cmcGTex* texts) { messageTexts_ = texts; }

    // Writes the ranges of the image to the file, replacing an existing file
    // only once the new one is complete; an existing target that is not a
    // regular file is refused with code 2.
    int Write(const QString& path, const AddressRangeList& ranges);

    // Reads the file (a path in the form of NativePath) into the image; with
    // ranges, the coverage check runs at the end. On failure the image is
    // left exactly as it was. Only a regular file is read, and only up to a
    // size no clone file reaches.
    int Read(const QString& path, const AddressRangeList* ranges = nullptr);
    // The same, from a file's contents held in memory.
    int ReadContents(const QByteArray& contents, const AddressRangeList* ranges = nullptr);

    // After a read: 0 when the file set exactly the bytes of the ranges, 8
    // when it set any byte outside them, else 7.
    int CheckCoverage(const AddressRangeList& ranges) const;

    // Shows the code's message box when a text store is set.
    void ShowError(int code) const;

    // After a Read or Write that the system or the file's kind stopped, why;
    // without a reason when it succeeded or the contents were at fault.
    const FileFailure& Failure() const { return failure_; }

private:
    int ReadDevice(QIODevice& device, const AddressRangeList* ranges);
    // Ends a read that never started, as a failed read ends.
    int Refuse(int code);
    void ClearFindings();
    int ReadLines(QIODevice& device);
    int AcceptHeader();
    int StoreDataLine(const std::string& line);
    std::vector<std::uint8_t> RequiredMap(const AddressRangeList& ranges) const;
    cmcEeprom& Image() const;

    std::int32_t formatVersion_ = 1;
    cmcEeprom* image_ = nullptr;
    std::uint32_t modelWord_ = 0;
    std::uint32_t extraWord_ = 0;
    std::string comment_;
    std::int32_t bytesPerLine_ = 16;
    bool digestOn_ = false;
    std::string digestSeed_;
    std::int32_t mapRevision_ = -1;
    std::int32_t extraData_ = 0;
    ModelCheckHandler modelCheck_;
    MapRevisionHandler mapRevisionCheck_;
    ExtraDataHandler extraDataCheck_;
    std::int32_t destinationFound_ = 0;
    std::vector<std::uint8_t> loadedMap_;
    cmcGTex* messageTexts_ = nullptr;
    FileFailure failure_;
};
