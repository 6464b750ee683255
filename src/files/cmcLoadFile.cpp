/*
 * Exports one sheet of memory channels to a separated text file and imports such a file back into
 * the image. SetRadio builds the default image from which new channels and the call sheet's
 * default are taken. SetSheet picks the sheet and page that FirstChannel and ChannelCount
 * describe. Export writes a byte order mark, the title line and one line per channel, each ended
 * with CR LF. Import finds the columns by title, empties the sheet, then decodes each data line
 * into a channel and reports placed, discarded and corrected lines.
 */
#include "files/cmcLoadFile.h"

#include "base/FatalError.h"
#include "files/AtomicFileWrite.h"
#include "files/CsvColumns.h"
#include "files/CsvText.h"
#include "files/InputFileRead.h"
#include "radio/catalogue/ChannelChoices.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/encodings/OutputPower.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"
#include "text/AppMessageBox.h"
#include "text/Cp932Bytes.h"
#include "text/cmcGTex.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

namespace {

using namespace CsvColumns;

// One sheet: its first channel index, how many channels it shows, and whether import and export
// are offered for it.
struct SheetEntry {
    int firstChannel;
    int count;
    bool importExport;
};

// Indexed by sheet id. Ids 0 and 1 share a first channel, so only the page start given to SetSheet
// tells them apart; the last entry, the marine channels, is neither imported nor exported.
constexpr SheetEntry kSheets[] = {
    {0, 100, true},
    {0, 100, true},
    {MemoryMap::kScanEdgeFirst, MemoryMap::kScanEdgeLast - MemoryMap::kScanEdgeFirst + 1, true},
    {MemoryMap::kCallChannel, 1, true},
    {MemoryMap::kMarineFirst, MemoryMap::kMarineCount, false},
};
constexpr int kSheetCount = static_cast<int>(std::size(kSheets));
// Index of the call-channel entry in kSheets; the call sheet is never blanked but reset to the
// default call channel.
constexpr int kCallSheet = 3;

constexpr const char* kLineBreak = "\r\n";
constexpr std::int64_t kMaxImportOffsetHz = 59999999;
// The field loops, the 17 separators of an unused channel's line and the per-column masks all rely
// on 18 columns.
static_assert(kCount == 18, "one file column per title");

// Null for an id outside the table, which FirstChannel and ChannelCount turn into 0.
const SheetEntry* Sheet(int sheetId) {
    return sheetId >= 0 && sheetId < kSheetCount ? &kSheets[sheetId] : nullptr;
}

// The name as a field: cut at the first zero byte, separators and control
// characters (which would break the line) blanked, trailing blanks removed,
// in UTF-8; quoted when it begins with a quote, so that it reads back as it
// was.
std::string NameField(const std::string& name) {
    std::string text = name.substr(0, name.find('\0'));
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ',' || c == ';' || u < 0x20 || u == 0x7F)
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    text = ProgramTextToUtf8(text);
    // Only a leading quote needs quoting: the text is wrapped in quotes with each quote doubled,
    // so "ab is written as """ab".
    if (text.empty() || text.front() != '"')
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Rounds to the channel grid; callers compare the result with the parsed value to note a
// correction.
std::uint32_t SnapHz(std::int64_t hz) {
    return static_cast<std::uint32_t>(
        FrequencyCodec::SnapToChannelGrid(static_cast<std::uint64_t>(hz)));
}

void ShowEntry(cmcGTex& texts, const char* key) {
    AppMessageBox(texts.GetEntry(key), texts.GetText("GI_Sys_AppTitle"),
                  MsgStyle::kOk | MsgStyle::kIconExclamation);
}

} // namespace

// A failure status gives its single message. A finished import that placed nothing gives only the
// no-data message; otherwise there is one message each for discarded lines and for corrections,
// possibly none.
std::vector<std::string> ImportReport::MessageKeys() const {
    switch (status) {
    case Status::kOpenError:
        return {"GI_Mess_Import_OpenErr"};
    case Status::kTooLarge:
        return {"GI_Mess_Import_TooLarge"};
    case Status::kTitleError:
        return {"GI_Mess_Import_TitleErr"};
    case Status::kDone:
        break;
    }
    if (placed == 0)
        return {"GI_Mess_Import_NoData"};
    std::vector<std::string> keys;
    if (discarded > 0)
        keys.emplace_back("GI_Mess_Import_Discard");
    if (corrections > 0)
        keys.emplace_back("GI_Mess_Import_Correct");
    return keys;
}

bool cmcLoadFile::CanImport(int sheetId) {
    const SheetEntry* sheet = Sheet(sheetId);
    return sheet && sheet->importExport;
}

bool cmcLoadFile::CanExport(int sheetId) {
    return CanImport(sheetId);
}

// Rebuilds the default image at full image size for the destination; NewChannel and
// DefaultCallChannel decode from it.
void cmcLoadFile::SetRadio(int destination, const DestinationFlags& flags) {
    destination_ = destination;
    flags_ = flags;
    defaultImage_.Resize(EepromMap::kImageSize);
    FillDefaultImage(defaultImage_, destination);
}

void cmcLoadFile::SetSheet(int sheetId, int pageStart) {
    sheetId_ = sheetId;
    pageStart_ = pageStart;
}

// The channel index of the sheet's first line with the page start added; 0 for an unknown sheet.
int cmcLoadFile::FirstChannel() const {
    const SheetEntry* sheet = Sheet(sheetId_);
    return sheet ? sheet->firstChannel + pageStart_ : 0;
}

int cmcLoadFile::ChannelCount() const {
    const SheetEntry* sheet = Sheet(sheetId_);
    return sheet ? sheet->count : 0;
}

bool cmcLoadFile::IsCallSheet() const {
    return sheetId_ == kCallSheet;
}

// All reading and writing of channels passes through here; without an image the program stops.
cmcEeprom& cmcLoadFile::Image() const {
    if (!image_)
        FatalError("The channel file has no image.");
    return *image_;
}

// Builds one export line: the two-digit position, then the other 17 fields in column order, with
// coded settings passed through CodeText. An unused channel keeps only its position, so position 5
// becomes 05 followed by 17 separators.
std::string cmcLoadFile::ChannelLine(int position) const {
    const char separator = separators_.fieldSeparator;
    const char mark = separators_.decimalMark;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", position);
    std::string line = number;
    const datCh ch = ChannelCodec::Decode(Image(), kKindMemory, FirstChannel() + position);
    if (!ch.inUse)
        return line + std::string(kCount - 1, separator);

    const bool highPower = Destinations::HighPower(flags_);
    const auto add = [&](const std::string& field) {
        line += separator;
        line += field;
    };
    const auto coded = [&](int column, int code) { add(CodeText(column, code, mark)); };
    add(CsvText::FormatMegahertz(ch.rxHz, mark));
    coded(kDup, ch.duplex);
    coded(kDupReverse, ch.reverse);
    add(CsvText::FormatMegahertz(ch.offsetHz, mark));
    coded(kTxInhibit, ch.txInhibit);
    coded(kTs, ch.tuningStep);
    coded(kMode, ch.mode);
    coded(kNameDisp, ch.nameDisplay ? 1 : 0);
    add(NameField(ch.name));
    coded(kSkip, ch.skip);
    // The stored power is read back with the destination's high-power flag; import reverses this
    // through OutputPower::ToStore.
    coded(kRfPower, OutputPower::Read(ch.power, highPower));
    coded(kTone, ch.toneMode);
    coded(kRepeaterTone, ch.toneIndex);
    coded(kTsqlFrequency, ch.tsqlIndex);
    coded(kDtcsCode, ch.dtcsIndex);
    coded(kDtcsPolarity, ch.dtcsPolarity);
    coded(kDtmf, ch.dtmf);
    return line;
}

std::string cmcLoadFile::ExportText() const {
    std::string text(kUtf8ByteOrderMark);
    for (int column = 0; column < kCount; ++column) {
        if (column > 0)
            text += separators_.fieldSeparator;
        text += Title(column);
    }
    text += kLineBreak;
    for (int position = 0; position < ChannelCount(); ++position)
        text += ChannelLine(position) + kLineBreak;
    return text;
}

// Answers true on failure and false on success. With a text store, an open failure shows the open
// message and any other failure the access message.
bool cmcLoadFile::ExportToFile(const QString& path, FileFailure& failure) const {
    const std::string text = ExportText();
    const AtomicWriteResult result =
        WriteFileAtomically(path, QByteArrayView(text.data(), std::ssize(text)), failure);
    if (result == AtomicWriteResult::kOk)
        return false;
    if (texts_) {
        // A target that is no regular file is refused as an access failure.
        const char* key = result == AtomicWriteResult::kOpenFailed ? "GI_Mess_FileErr_FileOpen"
                                                                   : "GI_Mess_FileErr_FileAccess";
        AppMessageBox(texts_->GetText("GI_Mess_FileErr_Headline") + "\n\n" + texts_->GetText(key),
                      texts_->GetText("GI_Sys_AppTitle"),
                      MsgStyle::kOk | MsgStyle::kIconExclamation);
    }
    return true;
}

// Starts from the default image's new channel at that index, pointed at the document image and
// marked in use and not marine, so fields the file leaves empty keep their defaults.
datCh cmcLoadFile::NewChannel(int index) const {
    datCh ch = ChannelCodec::NewChannel(defaultImage_, kKindMemory, index);
    ch.image = image_;
    ch.inUse = true;
    ch.marine = false;
    return ch;
}

datCh cmcLoadFile::DefaultCallChannel() const {
    datCh ch = ChannelCodec::Decode(defaultImage_, kKindMemory, MemoryMap::kCallChannel);
    ch.image = image_;
    return ch;
}

// Marks the channel unused; its other fields are written back as they were decoded.
void cmcLoadFile::StoreBlank(int index) {
    datCh ch = ChannelCodec::Decode(Image(), kKindMemory, index);
    ch.inUse = false;
    ChannelCodec::Encode(ch, Image());
}

// Runs before the data lines, so channels the file does not name end up blank, or, on the call
// sheet, back at the default call channel.
void cmcLoadFile::EmptySheet() {
    for (int position = 0; position < ChannelCount(); ++position) {
        const int index = FirstChannel() + position;
        if (IsCallSheet())
            ChannelCodec::Encode(DefaultCallChannel(), Image());
        else
            StoreBlank(index);
    }
}

// Reads every column but the position and the frequency into the channel,
// which holds the defaults; answers whether anything had to be corrected.
cmcLoadFile::ColumnMask cmcLoadFile::ReadSettings(const ColumnFields& fields, datCh& ch) const {
    // One bit per column, set when that column's text was not taken as written.
    ColumnMask corrected = 0;
    const auto correct = [&](int column) { corrected |= ColumnMask{1} << column; };
    const auto present = [&](int column) { return columns_[column] >= 0; };
    const auto field = [&](int column) -> std::string_view {
        return fields[static_cast<std::size_t>(column)];
    };
    // A coded setting: an empty field keeps the default; an unknown text or
    // a code the radio does not take keeps it too, as a correction.
    const auto coded = [&](int column, int& member, auto accept) {
        if (CsvText::Trim(field(column)).empty())
            return;
        const int code = TextCode(column, field(column));
        if (code == kNotFound || !accept(code)) {
            correct(column);
            return;
        }
        member = code;
    };
    const auto any = [](int) { return true; };

    coded(kDup, ch.duplex, any);
    coded(kDupReverse, ch.reverse, any);
    coded(kTxInhibit, ch.txInhibit, any);
    coded(kTs, ch.tuningStep, any);
    // Auto mode is refused as a code: the default mode stays and the column counts as corrected.
    coded(kMode, ch.mode, [](int code) { return code != kModeAuto; });
    int nameDisplay = ch.nameDisplay ? 1 : 0;
    coded(kNameDisp, nameDisplay, any);
    ch.nameDisplay = nameDisplay != 0;
    // The call sheet has no skip setting to read; on other sheets, P-skip is changed to plain skip
    // and counted as a correction.
    if (!IsCallSheet()) {
        coded(kSkip, ch.skip, any);
        if (ch.skip == kSkipPSkip) {
            ch.skip = kSkipOn;
            correct(kSkip);
        }
    }
    coded(kRfPower, ch.power, any);
    coded(kTone, ch.toneMode, any);
    coded(kRepeaterTone, ch.toneIndex, any);
    coded(kTsqlFrequency, ch.tsqlIndex, any);
    coded(kDtcsCode, ch.dtcsIndex, any);
    coded(kDtcsPolarity, ch.dtcsPolarity, any);
    coded(kDtmf, ch.dtmf, any);

    // An offset that does not parse, is negative or is above kMaxImportOffsetHz keeps the default;
    // one off the channel grid is snapped and noted.
    if (!CsvText::Trim(field(kOffset)).empty()) {
        const auto hz = CsvText::ParseMegahertz(field(kOffset), separators_.decimalMark);
        if (!hz || *hz < 0 || *hz > kMaxImportOffsetHz) {
            correct(kOffset);
        } else {
            ch.offsetHz = SnapHz(*hz);
            if (ch.offsetHz != *hz)
                correct(kOffset);
        }
    }

    // Read only when the file has a name column. Blanks are trimmed, the name is cut or padded to
    // the codec's width, invalid bytes become blanks, and EnterName gives the stored form; any
    // change from the text as read is a correction.
    if (present(kName)) {
        std::string name(field(kName));
        ToSingleByte(name.data(), name.size());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        const bool cut = name.size() > ChannelNameCodec::kNameWidth;
        name.resize(ChannelNameCodec::kNameWidth, ' ');
        const bool invalid = ReplaceInvalid(name.data(), name.size(), ' ');
        const std::string entered = ChannelNameCodec::EnterName(name);
        if (cut || invalid || entered != name)
            correct(kName);
        ch.name = entered;
    }

    // Converted last, after the power code may have been read, into the stored form for the
    // destination's power flag.
    ch.power = OutputPower::ToStore(ch.power, Destinations::HighPower(flags_));
    return corrected;
}

bool cmcLoadFile::ImportLine(const ColumnFields& fields, ColumnMask replaced,
                             ImportReport& report) {
    const auto field = [&](int column) -> std::string_view {
        return fields[static_cast<std::size_t>(column)];
    };
    // A missing or out-of-range position makes the caller record the line as skipped.
    const std::optional<std::int32_t> position = CsvText::ParseInteger(field(kChNo));
    if (!position || *position < 0 || *position >= ChannelCount())
        return false;
    const int index = FirstChannel() + *position;
    ++report.placed;

    const std::string_view frequency = field(kFrequency);
    const bool empty = CsvText::Trim(frequency).empty();
    const std::optional<std::int64_t> hz =
        empty ? std::nullopt : CsvText::ParseMegahertz(frequency, separators_.decimalMark);
    // For a missing, unreadable or out-of-band frequency, the call sheet gets the default call
    // channel as a correction. Other sheets get a blank channel, counted as discarded only when
    // the field held text, so an empty frequency just clears the channel.
    if (!hz || *hz < FrequencyCodec::kMinReceiveHz || *hz > FrequencyCodec::kMaxReceiveHz) {
        if (IsCallSheet()) {
            ChannelCodec::Encode(DefaultCallChannel(), Image());
            ++report.corrections;
            report.notes.push_back({index, kFrequency, false});
            return true;
        }
        StoreBlank(index);
        if (!empty) {
            ++report.discarded;
            report.notes.push_back({index, kFrequency, true});
        }
        return true;
    }

    datCh ch = NewChannel(index);
    ch.rxHz = SnapHz(*hz);
    // Columns whose text changed in conversion join those ReadSettings corrected; each set bit
    // adds a note, but the line adds at most one correction.
    ColumnMask corrected = replaced | ReadSettings(fields, ch);
    if (ch.rxHz != *hz)
        corrected |= ColumnMask{1} << kFrequency;
    if (corrected != 0)
        ++report.corrections;
    for (int column = 0; column < kCount; ++column) {
        if (corrected & (ColumnMask{1} << column))
            report.notes.push_back({index, column, false});
    }
    ChannelCodec::Encode(ch, Image());
    return true;
}

// Finds the file column of each title in the title line (UTF-8).
bool cmcLoadFile::FindColumns(std::string_view titleLine) {
    // For each title, the first matching column wins, ignoring case and outer blanks. Without the
    // position and frequency columns there is nothing to import.
    columns_.fill(-1);
    CsvText::FieldReader titles(titleLine, separators_.fieldSeparator);
    std::string title;
    for (int at = 0; titles.Next(title); ++at) {
        const std::string_view trimmed = CsvText::Trim(title);
        for (int column = 0; column < kCount; ++column) {
            int& found = columns_[static_cast<std::size_t>(column)];
            if (found < 0 && CsvText::EqualsIgnoringCase(trimmed, Title(column)))
                found = at;
        }
    }
    return columns_[kChNo] >= 0 && columns_[kFrequency] >= 0;
}

// Keeps only the fields of the columns found, so a line costs memory for
// itself and these fields, however many separators it holds.
cmcLoadFile::ColumnMask cmcLoadFile::ReadColumnFields(std::string_view line, CsvImportText& text,
                                                      ColumnFields& fields) const {
    for (std::string& field : fields)
        field.clear();
    // Fields beyond the rightmost column found are never read; columns not found, and those past
    // the end of a short line, keep an empty field.
    const int last = *std::max_element(columns_.begin(), columns_.end());
    ColumnMask replaced = 0;
    CsvText::FieldReader reader(line, separators_.fieldSeparator);
    std::string field;
    for (int at = 0; at <= last && reader.Next(field); ++at) {
        for (int column = 0; column < kCount; ++column) {
            if (columns_[static_cast<std::size_t>(column)] != at)
                continue;
            bool changed = false;
            // A changed conversion marks the column in the replaced mask, which ImportLine notes
            // as a correction.
            fields[static_cast<std::size_t>(column)] = text.FieldToProgram(field, changed);
            if (changed)
                replaced |= ColumnMask{1} << column;
        }
    }
    return replaced;
}

ImportReport cmcLoadFile::ImportContents(std::string_view contents) {
    ImportReport report;
    // Decodes with the chosen eight-bit encoding, or the system's when none is set.
    CsvImportText text(contents,
                       eightBitEncoding_.empty() ? SystemEightBitEncoding() : eightBitEncoding_);
    CsvText::LineReader lines(text.Body());
    std::string_view line;
    // A missing title line, or one without the position and frequency titles, stops here, before
    // the sheet is emptied, so the image is left as it was.
    if (!FindColumns(lines.Next(line) ? text.LineToUtf8(line) : std::string_view())) {
        report.status = ImportReport::Status::kTitleError;
        return report;
    }

    EmptySheet();
    ColumnFields fields;
    for (int number = 2; lines.Next(line); ++number) {
        if (line.empty())
            continue;
        const ColumnMask replaced = ReadColumnFields(text.LineToUtf8(line), text, fields);
        if (!ImportLine(fields, replaced, report))
            report.skipped.push_back(
                SkippedLine{number, std::string(fields[static_cast<std::size_t>(kChNo)])});
    }
    return report;
}

ImportReport cmcLoadFile::ImportFromFile(const QString& path) {
    ImportReport report;
    QByteArray contents;
    // Open and read failures both give the open error; the failure record keeps the system's
    // reason or the refusal.
    switch (ReadInputFile(path, contents, report.failure)) {
    case InputReadResult::kOk:
        return ImportContents(
            std::string_view(contents.constData(), static_cast<std::size_t>(contents.size())));
    case InputReadResult::kTooLarge:
        report.status = ImportReport::Status::kTooLarge;
        return report;
    case InputReadResult::kOpenFailed:
    case InputReadResult::kReadFailed:
        break;
    }
    report.status = ImportReport::Status::kOpenError;
    return report;
}

// Without a text store no box is shown and the import goes ahead.
bool cmcLoadFile::ConfirmImport() const {
    return !texts_ ||
           AppMessageBox(texts_->GetEntry("GI_Mess_Confirm_ImportFile"),
                         texts_->GetText("GI_Sys_AppTitle"),
                         MsgStyle::kOkCancel | MsgStyle::kIconExclamation) == MsgAnswer::kOk;
}

// Answers true when the user declines or the file could not be used; false only after a finished
// import, with its messages shown.
bool cmcLoadFile::ImportChannels(const QString& path) {
    if (!ConfirmImport())
        return true;
    const ImportReport report = ImportFromFile(path);
    ShowReport(report);
    return report.status != ImportReport::Status::kDone;
}

// Shows each message of the report in turn; nothing without a text store.
void cmcLoadFile::ShowReport(const ImportReport& report) const {
    if (!texts_)
        return;
    for (const std::string& key : report.MessageKeys())
        ShowEntry(*texts_, key.c_str());
}
