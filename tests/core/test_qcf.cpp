// Clone files: the written layout and digest, the reader's result codes and
// its edge cases, the coverage check, the messages, and that a failed save
// leaves the file that was there untouched.
#include "base/EtcData.h"
#include "files/QcfDocumentFile.h"
#include "files/QcfMessages.h"
#include "files/cmcQcfFile.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"
#include "text/AppMessageBox.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

// Destination passed to every save here; the open tests check the same number comes back.
constexpr int kDestination = 5;

// A full image with a recognisable pattern and the radio's signature.
cmcEeprom SampleImage() {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    // Bytes follow a * 7 + 3 cut to a byte, so address 1 holds 10 and address 37 holds 262 - 256 =
    // 6; the lines below then overwrite the revision and model-id bytes.
    for (std::int32_t a = 0; a <= EepromMap::kClonedLast; ++a)
        image.SetByte(a, static_cast<std::uint8_t>(a * 7 + 3));
    // Revision 1 is what the saved file's "#MapRev=1" line carries and what the test reader
    // accepts.
    image.SetByte(EepromMap::kMapRevisionAddress, 1);
    for (int i = 0; i < 8; ++i)
        image.SetByte(EepromMap::kModelIdAddress + i, static_cast<std::uint8_t>("32510001"[i]));
    // Bytes past the cloned range are 0x77, so the round trip can show they are not restored from
    // the file.
    for (std::int32_t a = EepromMap::kClonedLast + 1; a < image.Size(); ++a)
        image.SetByte(a, 0x77);
    return image;
}

// Used as a before-state: a failed open must leave the image equal to a fresh image of the same
// fill.
cmcEeprom FilledImage(std::uint8_t value) {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    image.Fill(value);
    return image;
}

// Only addresses 0 to kClonedLast are compared, since bytes beyond are not written to the file.
bool EqualInClonedRange(const cmcEeprom& a, const cmcEeprom& b) {
    for (std::int32_t address = 0; address <= EepromMap::kClonedLast; ++address) {
        if (a.GetByte(address) != b.GetByte(address))
            return false;
    }
    return true;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // Yields an empty array when the file cannot be opened, so a missing file reads like an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const std::string& bytes) {
    QFile file(path);
    // A failed ASSERT in a void helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so a replacement that contains the searched text
    // (as "\n" within "\r\n") is not scanned again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Removes the line that begins with the text.
void EraseLine(std::string& text, const std::string& start) {
    // Searching for "\n" plus the start matches only at the start of a line; adding 1 steps past
    // the '\n'.
    const std::size_t at = text.find("\n" + start) + 1;
    // Erases through the line's "\r\n", taking the line and its break together; the line must end
    // in CRLF.
    text.erase(at, text.find("\r\n", at) + 2 - at);
}

// Records the last message's text, caption and style, counts calls and always answers OK, so a
// test can check what would have been shown without a dialog.
class RecordingPresenter : public MessagePresenter {
public:
    int Show(const QString& text, const QString& caption, unsigned style) override {
        shownText = text;
        shownCaption = caption;
        shownStyle = style;
        ++calls;
        return MsgAnswer::kOk;
    }
    QString shownText, shownCaption;
    unsigned shownStyle = 0;
    int calls = 0;
};

class QcfFile : public ::testing::Test {
protected:
    // Each test writes into its own temporary folder, removed with the fixture.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // The text of the sample image saved as the document saves it.
    std::string SavedText() {
        const QString path = Path("saved.qcf");
        // EXPECT rather than ASSERT because the helper returns a value; a failed save leaves the
        // returned text empty.
        EXPECT_EQ(SaveCloneFile(path, SampleImage(), RadioIdentity{}, kDestination, nullptr), 0);
        return ReadAll(path).toStdString();
    }

    // A reader configured as the document's, for the codes of the reader alone.
    void ConfigureReader(cmcQcfFile& file, cmcEeprom& image) {
        file.SetImage(&image);
        // Matches the "32510003" first line of files saved by SaveCloneFile.
        file.SetModel(0x3251, 3);
        file.SetMapRevisionHandler([](std::int32_t revision) { return revision == 1; });
        // The extra word is decoded; a missing destination or one above 16 is rejected, otherwise
        // it is handed back through destination.
        file.SetExtraDataHandler([](std::int32_t extra, std::int32_t, std::int32_t& destination) {
            const DecodedEtcData decoded = DecodeEtcData(static_cast<std::uint32_t>(extra));
            if (!decoded.destinationCode || *decoded.destinationCode > 16)
                return false;
            destination = *decoded.destinationCode;
            return true;
        });
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(QcfFile, SaveThenOpenGivesTheSameImageAndDestination) {
    const QString path = Path("round.qcf");
    ASSERT_EQ(SaveCloneFile(path, SampleImage(), RadioIdentity{}, kDestination, nullptr), 0);
    // Opened into a 0xEE image, so any cloned byte the open failed to set would show in the
    // comparison.
    cmcEeprom opened = FilledImage(0xEE);
    const QcfOpenResult result = OpenCloneFile(path, opened, RadioIdentity{}, nullptr);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.destination, kDestination);
    EXPECT_TRUE(EqualInClonedRange(opened, SampleImage()));
    // Bytes beyond the filed range are those of the zero-filled scratch image.
    EXPECT_EQ(opened.GetByte(EepromMap::kClonedLast + 1), 0);
}

TEST_F(QcfFile, SavedFileHasTheLayoutAndAnIndependentlyCheckedDigest) {
    const std::string text = SavedText();
    ASSERT_GE(text.size(), 2u);
    // The file must end with CRLF, and equal counts of '\n' and '\r' show no line uses a bare LF.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'));

    std::vector<std::string> lines;
    // Splitting on "\r\n" relies on the final CRLF checked above; otherwise end would be npos.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // Four header lines, 197 data lines of 32 bytes (6304 bytes from address 0) and one digest
    // line.
    ASSERT_EQ(lines.size(), 4u + 197u + 1u);
    EXPECT_EQ(lines[0], "32510003");
    EXPECT_EQ(lines[1], "#Comment=");
    EXPECT_EQ(lines[2], "#MapRev=1");
    char etc[16];
    // The extra-data line carries the encoded word as six upper-case hex digits.
    std::snprintf(etc, sizeof etc, "#EtcData=%06X", EncodeEtcData(kDestination, {}));
    EXPECT_EQ(lines[3], etc);

    QCryptographicHash md5(QCryptographicHash::Md5);
    // The digest is seeded with a fixed byte string before any data line.
    md5.addData(QByteArray::fromHex("907162480315"));
    const cmcEeprom image = SampleImage();
    for (int i = 0; i < 197; ++i) {
        const std::string& line = lines[4 + static_cast<std::size_t>(i)];
        ASSERT_EQ(line.size(), 74u) << "data line " << i;
        char head[11];
        std::snprintf(head, sizeof head, "%08X20", i * 32);
        EXPECT_EQ(line.substr(0, 10), head);
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(line));
        for (int b = 0; b < 32; ++b)
            ASSERT_EQ(static_cast<std::uint8_t>(bytes[5 + b]), image.GetByte(i * 32 + b));
        // Each whole decoded line, address and count included, feeds the digest.
        md5.addData(bytes);
    }
    EXPECT_EQ(lines.back(), "#CD=" + md5.result().toHex().toUpper().toStdString());
}

TEST_F(QcfFile, WriterAlignsLinesAndStopsAtTheEndPair) {
    cmcEeprom image = SampleImage();
    cmcQcfFile file;
    file.SetImage(&image);
    file.SetModel(0x3251, 3);
    file.SetBytesPerLine(16);
    const QString path = Path("aligned.qcf");
    // With 16 bytes per line, range 0x05 to 0x24 is cut at 16-byte boundaries: 0x05 with 11 bytes,
    // 0x10 with 16, 0x20 with 5; the pair {1, 0} ends the list, so 0x40 to 0x4F is never written.
    ASSERT_EQ(file.Write(path, {{0x05, 0x24}, {1, 0}, {0x40, 0x4F}}), 0);
    const std::string text = ReadAll(path).toStdString();
    std::vector<std::string> heads;
    for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
        // Skips the first (model) line and all '#' lines; the first 10 characters of a data line
        // are its address and count.
        if (at > 0 && text[at] != '#')
            heads.push_back(text.substr(at, 10));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"000000050B", "0000001010", "0000002005"}));
    // Writing through the class directly produces no digest line.
    EXPECT_EQ(text.find("#CD="), std::string::npos);
}

// Each case edits a saved file and opens it as the document does; a failure
// must leave the document's image as it was.
struct OpenCase {
    const char* name;
    std::function<void(std::string&)> edit;
    // Code expected from OpenCloneFile; destination is checked only when this is 0.
    int code;
    int destination;
};

TEST_F(QcfFile, OpeningEditedFiles) {
    const std::string mapRev = "#MapRev=1\r\n";
    const std::string firstData = "0000000020";
    // The first eight characters are the model line "32510003": changing index 7 to 'A' or
    // lengthening the line gives 6, index 3 to '2' gives 3, index 7 to '4' gives 4; an added
    // 12-character line "000000000103" writes byte 0 as 3, the value already there, so the open
    // still succeeds.
    const OpenCase cases[] = {
        {"unchanged", [](std::string&) {}, 0, kDestination},
        {"model line ending in A", [](std::string& t) { t.replace(7, 1, "A"); }, 6, 0},
        {"model line too long", [](std::string& t) { t.insert(8, "0"); }, 6, 0},
        {"other model", [](std::string& t) { t.replace(3, 1, "2"); }, 3, 0},
        {"other extra word", [](std::string& t) { t.replace(7, 1, "4"); }, 4, 0},
        {"map revision 2", [&](std::string& t) { ReplaceAll(t, mapRev, "#MapRev=2\r\n"); }, 5, 0},
        {"map revision after the first data line",
         [&](std::string& t) {
             ReplaceAll(t, mapRev, "");
             // Finds the start of the line after the first data line and moves the revision line
             // there, after data has begun, which gives code 5.
             const std::size_t second = t.find("\r\n", t.find(firstData)) + 2;
             t.insert(second, mapRev);
         },
         5, 0},
        {"no extra-data line", [](std::string& t) { EraseLine(t, "#EtcData="); }, 0, 0},
        {"extra data with a wrong check value",
         [](std::string& t) {
             // "#EtcData=" is nine characters, so offset 14 is the last of the six hex digits;
             // toggling it between '0' and '1' gives code 10.
             char& digit = t[t.find("#EtcData=") + 14];
             digit = digit == '0' ? '1' : '0';
         },
         10, 0},
        {"12-character data line (byte 0 again)",
         [](std::string& t) { t.insert(t.find("#CD="), "000000000103\r\n"); }, 0, kDestination},
        {"10-character data line",
         [](std::string& t) { t.insert(t.find("#CD="), "0000000000\r\n"); }, 6, kDestination},
        {"count 0x20 with 31 bytes",
         [&](std::string& t) { t.erase(t.find("\r\n", t.find(firstData)) - 2, 2); }, 6,
         kDestination},
        {"non-hexadecimal digit", [&](std::string& t) { t[t.find(firstData) + 20] = 'G'; }, 6,
         kDestination},
        {"blank line", [](std::string& t) { t.insert(t.find("#CD="), "\r\n"); }, 6, kDestination},
        {"address 0x3000", [](std::string& t) { t.insert(t.find("#CD="), "000030000100\r\n"); }, 8,
         kDestination},
        {"no final line break",
         [](std::string& t) {
             // Dropping the digest line leaves the text ending in the last data line's CRLF, which
             // the next line removes.
             t.erase(t.find("#CD="));
             // Leaves the last data line without a break, which gives code 6.
             t.erase(t.size() - 2);
         },
         6, kDestination},
        {"lower-case digits and LF line ends",
         [](std::string& t) {
             ReplaceAll(t, "\r\n", "\n");
             // Starts at the first data line, so the header keeps its case while data and digest
             // lines become lower case.
             for (std::size_t i = t.find("\n0") + 1; i < t.size(); ++i)
                 t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
         },
         0, kDestination},
        {"no data for the signature", [](std::string& t) { EraseLine(t, "00001880"); }, 8,
         kDestination},
    };
    // Each case starts from freshly saved text and overwrites the same file.
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = SavedText();
        c.edit(text);
        const QString path = Path("edited.qcf");
        WriteAll(path, text);
        cmcEeprom image = FilledImage(0xEE);
        const QcfOpenResult result = OpenCloneFile(path, image, RadioIdentity{}, nullptr);
        EXPECT_EQ(result.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(result.destination, c.destination);
            EXPECT_TRUE(EqualInClonedRange(image, SampleImage()));
        } else {
            // A failed open must leave the 0xEE image entirely unchanged, bytes outside the cloned
            // range included.
            EXPECT_TRUE(image.Equals(FilledImage(0xEE)));
        }
    }
}

TEST_F(QcfFile, ReaderRestoresTheImageWhenALateLineFails) {
    std::string text = SavedText();
    // A data line at address 0x3000 is placed after every valid data line, so the failure comes
    // only after the image has been written.
    text.insert(text.find("#CD="), "000030000100\r\n");
    WriteAll(Path("late.qcf"), text);
    cmcEeprom image = FilledImage(0x5A);
    cmcQcfFile file;
    ConfigureReader(file, image);
    EXPECT_EQ(file.Read(Path("late.qcf")), QcfResult::kData);
    EXPECT_TRUE(image.Equals(FilledImage(0x5A)));
    // Header values read before the failure are still reported after the image is put back.
    EXPECT_EQ(file.MapRevision(), 1);
    EXPECT_EQ(file.DestinationFound(), kDestination);
}

TEST_F(QcfFile, CoverageCheckTellsMissingFromExtraBytes) {
    std::string text = SavedText();
    const std::size_t from = text.find("00001800");
    // Removes every data line from address 0x1800 to the digest, so 0x1800 onward is absent.
    text.erase(from, text.find("#CD=") - from);
    WriteAll(Path("short.qcf"), text);
    const AddressRangeList cloned = {{0, EepromMap::kClonedLast}};

    cmcEeprom image = FilledImage(0);
    cmcQcfFile file;
    ConfigureReader(file, image);
    // With the cloned list passed, the gap is reported as kCoverage and the image is left
    // untouched.
    EXPECT_EQ(file.Read(Path("short.qcf"), &cloned), QcfResult::kCoverage);
    EXPECT_TRUE(image.Equals(FilledImage(0)));
    // Without a list the same file reads without error, and IsLoaded shows where the data stops.
    EXPECT_EQ(file.Read(Path("short.qcf")), 0);
    EXPECT_TRUE(file.IsLoaded(0x17FF));
    EXPECT_FALSE(file.IsLoaded(0x1800));
    EXPECT_EQ(file.CheckCoverage(cloned), QcfResult::kCoverage);
    EXPECT_EQ(file.CheckCoverage({{0, 0x17FF}}), 0);

    // A byte at 0x2000, outside the listed range, turns the result into kData, so extra bytes are
    // reported apart from missing ones.
    text.insert(text.find("#CD="), "0000200001AA\r\n");
    WriteAll(Path("extra.qcf"), text);
    EXPECT_EQ(file.Read(Path("extra.qcf"), &cloned), QcfResult::kData);
}

TEST_F(QcfFile, MissingOrUnreadableFilesAreFileErrors) {
    cmcEeprom image = FilledImage(1);
    cmcQcfFile file;
    ConfigureReader(file, image);
    EXPECT_EQ(file.Read(Path("absent.qcf")), QcfResult::kFileOpen);
    // A folder cannot be read as a file; only a nonzero code is required.
    EXPECT_NE(file.Read(dir_.path()), 0);
    EXPECT_EQ(file.ReadContents(QByteArray()), QcfResult::kFormat);
    EXPECT_TRUE(image.Equals(FilledImage(1)));
}

TEST(QcfMessages, HeadlineEmptyLineAndTheCodesText) {
    cmcGTex texts;
    texts.SetSource(&kOverlayEnglish);
    // Each text is the headline, a blank line, then the code's own line; codes 0, 12 and -1 give
    // empty text.
    EXPECT_EQ(QcfErrorText(texts, 6), "File error.\n\nIllegal data.");
    EXPECT_EQ(QcfErrorText(texts, 7), "File error.\n\nThere is not enough data.");
    EXPECT_EQ(QcfErrorText(texts, 10), "File error.\n\nIncompatible data.");
    EXPECT_EQ(QcfErrorText(texts, 0), "");
    EXPECT_EQ(QcfErrorText(texts, 11), "File error.\n\nThe file is too large.");
    EXPECT_EQ(QcfErrorText(texts, 12), "");
    EXPECT_EQ(QcfErrorText(texts, -1), "");

    RecordingPresenter presenter;
    MessagePresenter* previous = SetMessagePresenter(&presenter);
    cmcEeprom image = FilledImage(0);
    cmcQcfFile file;
    file.SetImage(&image);
    file.SetModel(0x3251, 3);
    file.SetMessageTexts(&texts);
    // A matching model line alone reads without error and shows no message.
    EXPECT_EQ(file.ReadContents("32510003\r\n"), 0);
    EXPECT_EQ(presenter.calls, 0);
    EXPECT_EQ(file.ReadContents("32520003\r\n"), QcfResult::kModel);
    // The presenter is put back straight after the failing read, before any check.
    SetMessagePresenter(previous);
    EXPECT_EQ(presenter.calls, 1);
    // The message shown for kModel has the same text as code 6.
    EXPECT_EQ(presenter.shownText, QString("File error.\n\nIllegal data."));
    // The caption is the overlay's application title.
    EXPECT_EQ(presenter.shownCaption, QString("RW-6810P-N"));
    EXPECT_EQ(presenter.shownStyle, MsgStyle::kOk | MsgStyle::kIconExclamation);
}

// A save that cannot be completed must keep the old file and leave nothing
// half-written behind.
TEST_F(QcfFile, FailedSavesLeaveTheOldFileIntact) {
    const QString path = Path("keep.qcf");
    const std::string old = "old contents\r\n";
    WriteAll(path, old);

    // The file system refuses to grow a file past a few bytes.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which by default ends the process; ignoring it
    // makes the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code = SaveCloneFile(path, SampleImage(), RadioIdentity{}, 0, nullptr);
    // Limit and handler are restored before any check, so a failing EXPECT cannot leave them in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(code, QcfResult::kFileAccess);
    EXPECT_EQ(ReadAll(path).toStdString(), old);
    // Only the old file remains, so no partly written file is left in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"keep.qcf"});

    // The folder is gone.
    const QString gone = Path("gone/keep.qcf");
    EXPECT_EQ(SaveCloneFile(gone, SampleImage(), RadioIdentity{}, 0, nullptr),
              QcfResult::kFileOpen);
    // A save into a missing folder fails with kFileOpen and creates nothing.
    EXPECT_FALSE(QFile::exists(gone));

    // The folder became read-only (only meaningful where permissions bind).
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const int readOnlyCode = SaveCloneFile(path, SampleImage(), RadioIdentity{}, 0, nullptr);
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Where permissions do not bind the save succeeds, and nothing is checked.
    if (readOnlyCode != 0) {
        EXPECT_EQ(readOnlyCode, QcfResult::kFileOpen);
        EXPECT_EQ(ReadAll(path).toStdString(), old);
    }
}
