// Export and import of the channels of a sheet as a comma-separated file:
// one title line naming the columns, then one line per channel. Import finds
// the columns by their titles, fills missing or unusable settings with the
// defaults of a new channel and reports how much it had to change.
#pragma once

#include "base/EtcData.h"
#include "files/CsvEncoding.h"
#include "files/CsvSeparators.h"
#include "files/FileFailure.h"
#include "radio/image/cmcEeprom.h"
#include "radio/image/datCh.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cmcGTex;

// What an import did; the messages it gives are those of MessageKeys.
// One field of an imported line that was not taken as the file gives it: a
// channel read as blank for its unusable frequency, or a value changed to a
// valid one (snapped, cut, replaced characters, an unknown text or code).
struct ImportNote {
    int index = 0;  // the channel's memory-kind index
    int column = 0; // CsvColumns::Column
    bool discarded = false;
};

// A line of the file that named no channel of the sheet and was skipped.
struct SkippedLine {
    int number = 0;      // 1 is the title line
    std::string channel; // the "CH No" field as the file gives it (UTF-8)
};

struct ImportReport {
    enum class Status { kDone, kOpenError, kTooLarge, kTitleError };
    Status status = Status::kDone;
    int placed = 0;                   // lines that stored a channel (blank ones too)
    std::vector<SkippedLine> skipped; // the window passes over these without a word
    int discarded = 0;                // channels read as blank because of an unusable frequency
    int corrections = 0;              // lines whose settings had to be changed
    std::vector<ImportNote> notes;    // field by field: line by line, in column order
    FileFailure failure;              // why the file could not be read, when it could not

    // The overlay keys of the messages to show, in order.
    std::vector<std::string> MessageKeys() const;
};

class cmcLoadFile {
public:
    // The sheets whose channels take part: 0 and 1 the memory channels (the
    // page start picks the block of 100), 2 the program scan edges, 3 the call
    // channel, 4 the marine channels. Import and export are offered for 0-3.
    static bool CanImport(int sheetId);
    static bool CanExport(int sheetId);

    // The image read and written (not owned).
    void SetImage(cmcEeprom* image) { image_ = image; }
    // The radio's destination and options: new channels start from the VFO
    // record of the destination's default image, the call channel's default
    // is taken from there, and the output power follows the power variant.
    void SetRadio(int destination, const DestinationFlags& flags);
    // The sheet shown and the first channel of the page shown.
    void SetSheet(int sheetId, int pageStart = 0);
    void SetSeparators(const CsvSeparators& separators) { separators_ = separators; }
    // The encoding (an iconv name) of imported files that are not UTF-8;
    // without one, that of SystemEightBitEncoding.
    void SetEightBitEncoding(std::string encoding) { eightBitEncoding_ = std::move(encoding); }
    // With a text store set, the file commands show their messages.
    void SetMessageTexts(cmcGTex* texts) { texts_ = texts; }

    // The file an export writes: UTF-8 with a byte-order mark, the title
    // line and one line per channel, each ended by CR LF.
    std::string ExportText() const;
    // Writes the export so that an old file is replaced only by a complete
    // new one, and only a regular file or a new path is written; shows a
    // message on failure and keeps why in failure. Returns whether it failed.
    bool ExportToFile(const QString& path, FileFailure& failure) const;

    // Reads a file's contents into the sheet, in the encoding they are in.
    // An unusable title line (no "CH No" or no "Frequency" column) leaves
    // the image as it was. Characters the program's code page has no form
    // for are replaced and count as corrections.
    ImportReport ImportContents(std::string_view contents);
    // The same from a file (a path in the form of NativePath); a file that
    // cannot be read, is not a regular file or is larger than any channel
    // file leaves the image as it was.
    ImportReport ImportFromFile(const QString& path);
    // The question before an import replaces the sheet's channels; true on
    // OK, and without a text store, where nothing is asked.
    bool ConfirmImport() const;
    // The menu command: asks for confirmation, imports and shows the report.
    // Returns whether it failed (cancelled, or the file was not usable).
    bool ImportChannels(const QString& path);
    // Shows each message of the report in a warning box.
    void ShowReport(const ImportReport& report) const;
    // The sheet's channel positions: a line's "CH No" counts from 0 below
    // this.
    int ChannelCount() const;

private:
    int FirstChannel() const;
    bool IsCallSheet() const;
    std::string ChannelLine(int position) const;
    void EmptySheet();
    datCh NewChannel(int index) const;
    datCh DefaultCallChannel() const;
    void StoreBlank(int index);
    // A line's fields by column, as the program's bytes; empty for a column
    // the file lacks or the line is too short for.
    using ColumnFields = std::array<std::string, 18>;
    bool FindColumns(std::string_view titleLine);
    // A set of columns, bit n for column n.
    using ColumnMask = std::uint32_t;
    // Answers the columns whose fields had characters replaced.
    ColumnMask ReadColumnFields(std::string_view line, CsvImportText& text,
                                ColumnFields& fields) const;
    // False when the line names no channel of the sheet and is skipped.
    bool ImportLine(const ColumnFields& fields, ColumnMask replaced, ImportReport& report);
    // Answers the columns whose values had to be changed.
    ColumnMask ReadSettings(const ColumnFields& fields, datCh& channel) const;
    cmcEeprom& Image() const;

    cmcEeprom* image_ = nullptr;
    cmcEeprom defaultImage_;
    int destination_ = 0;
    DestinationFlags flags_;
    int sheetId_ = -1;
    int pageStart_ = 0;
    CsvSeparators separators_;
    std::string eightBitEncoding_;
    cmcGTex* texts_ = nullptr;
    std::array<int, 18> columns_{}; // file column of each title, -1 when absent
};
