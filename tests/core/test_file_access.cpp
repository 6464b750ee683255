// Files the user names: a save writes only a regular file or a new path (a
// special file is refused and left alone, a link is followed and stays a
// link, permissions are kept), an interrupted save's temporary is cleared by
// the next save, the file-size limit is a failure and not the end of the
// process; input that is no regular file, or larger than any real file, is
// refused before it is read; running out of memory ends through the
// fatal-error path.
#include "base/FatalError.h"
#include "base/FatalErrorTraps.h"
#include "base/QtSettingsStorage.h"
#include "files/InputFileRead.h"
#include "files/QcfDocumentFile.h"
#include "files/cmcLoadFile.h"
#include "files/cmcQcfFile.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/RadioIdentity.h"
#include "text/AppMessageBox.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Full-size image with default contents: the baseline that a refused open or import must leave as
// it was.
cmcEeprom DefaultImage() {
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    FillDefaultImage(image, 0);
    return image;
}

// Local file-system encoding of the path, for the POSIX calls below.
std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    // An ASSERT inside a void helper returns from the helper only, not from the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string ReadText(const QString& path) {
    QFile file(path);
    // Gives an empty string when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class RecordingPresenter : public MessagePresenter {
public:
    // Installs itself as the message presenter for its lifetime and restores the previous one on
    // destruction; each message is recorded and answered with kOk.
    RecordingPresenter() : previous_(SetMessagePresenter(this)) {}
    ~RecordingPresenter() override { SetMessagePresenter(previous_); }
    int Show(const QString& text, const QString&, unsigned) override {
        texts.push_back(text.toStdString());
        return MsgAnswer::kOk;
    }
    std::vector<std::string> texts;

private:
    MessagePresenter* previous_;
};

// Something that is not a regular file, made at a path; false where the
// machine does not allow it (device nodes need root).
struct SpecialFile {
    const char* what;
    std::function<bool(const QString& folder, const QString& path)> make;
};

const std::vector<SpecialFile>& SpecialFiles() {
    // Built once on first use; none of the lambdas captures anything.
    static const std::vector<SpecialFile> files = {
        {"FIFO", [](const QString&,
                    const QString& path) { return mkfifo(Native(path).c_str(), 0600) == 0; }},
        {"link to a FIFO",
         [](const QString& folder, const QString& path) {
             // The FIFO sits beside the target and the link at the path points to it.
             const std::string fifo = Native(folder + "/fifo");
             return mkfifo(fifo.c_str(), 0600) == 0 &&
                    symlink(fifo.c_str(), Native(path).c_str()) == 0;
         }},
        {"folder", [](const QString&, const QString& path) { return QDir().mkdir(path); }},
        {"device node",
         [](const QString&, const QString& path) {
             // The null device, made in the test's own folder.
             return geteuid() == 0 &&
                    mknod(Native(path).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         }},
    };
    return files;
}

// The node at the path, after links: its kind and identity.
struct Node {
    // NodeAt returns this zero value when stat fails, so a path that vanished compares as mode 0
    // and inode 0.
    mode_t mode = 0;
    ino_t inode = 0;
    bool operator==(const Node&) const = default;
};

Node NodeAt(const QString& path) {
    struct stat status {};
    // stat follows links, so the link case is compared by the FIFO it points to.
    if (stat(Native(path).c_str(), &status) != 0)
        return {};
    return {status.st_mode, status.st_ino};
}

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The English texts give the message ExportCsv compares against.
        ASSERT_TRUE(texts_.SetSource(&kOverlayEnglish));
        image_ = DefaultImage();
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    int SaveClone(const QString& path) {
        return SaveCloneFile(path, image_, RadioIdentity{}, 0, nullptr);
    }

    // Whether the export failed, the message it showed and why the system
    // refused the file.
    bool ExportCsv(const QString& path, std::vector<std::string>& shown, FileFailure& failure) {
        // Lives only for this export; its texts are copied out before it is destroyed.
        RecordingPresenter presenter;
        cmcLoadFile file;
        file.SetImage(&image_);
        file.SetRadio(0, {});
        file.SetSheet(0);
        file.SetMessageTexts(&texts_);
        // ExportToFile returns true when it failed.
        const bool failed = file.ExportToFile(path, failure);
        shown = presenter.texts;
        return failed;
    }

    ImportReport ImportCsv(const QString& path) {
        cmcLoadFile file;
        file.SetImage(&image_);
        file.SetRadio(0, {});
        file.SetSheet(0);
        return file.ImportFromFile(path);
    }

    // QTemporaryDir removes the folder and its contents when the fixture ends.
    QTemporaryDir dir_;
    cmcGTex texts_;
    cmcEeprom image_;
};

TEST_F(FileAccess, SavesRefuseTargetsThatAreNotRegularFilesAndLeaveThemAlone) {
    const std::vector<std::string> accessMessage = {"File error.\n\nCannot access the file."};
    int index = 0;
    for (const SpecialFile& special : SpecialFiles()) {
        // A numbered folder per case, so the hidden-file check below sees only what this case
        // left.
        const QString folder = Path(QString::number(index++));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + "/target";
        if (!special.make(folder, path)) {
            std::printf("%s: not possible on this machine, skipped\n", special.what);
            continue;
        }
        const Node before = NodeAt(path);

        FileFailure failure;
        EXPECT_EQ(SaveCloneFile(path, image_, RadioIdentity{}, 0, nullptr, &failure),
                  QcfResult::kFileAccess)
            << special.what;
        EXPECT_EQ(failure.Reason(), "not a regular file") << special.what;
        std::vector<std::string> shown;
        EXPECT_TRUE(ExportCsv(path, shown, failure)) << special.what;
        EXPECT_EQ(shown, accessMessage) << special.what;
        EXPECT_EQ(failure.Reason(), "not a regular file") << special.what;
        {
            // The block ends the storage's life, with the write just made, before the node and
            // folder are checked.
            const std::unique_ptr<QtSettingsStorage> settings = QtSettingsStorage::ForFile(path);
            EXPECT_TRUE(settings->Refused()) << special.what;
            EXPECT_FALSE(settings->ReadNumber("Global", "BBT").Present()) << special.what;
            settings->WriteNumber("Global", "BBT", 753951);
        }

        EXPECT_EQ(NodeAt(path), before) << special.what;
        // The lists with and without hidden entries must agree, so no dot-named file such as a
        // save's temporary is left.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QDir(folder).entryList(QDir::Files | QDir::System))
            << special.what << ": a temporary was left behind";
    }
}

TEST_F(FileAccess, SavesFollowLinksToRegularFilesAndKeepPermissions) {
    struct Save {
        const char* what;
        std::function<bool(const QString&)> run; // true on success
    };
    std::vector<std::string> shown;
    FileFailure failure;
    const std::vector<Save> saves = {
        {"clone file", [&](const QString& path) { return SaveClone(path) == QcfResult::kOk; }},
        {"channel file", [&](const QString& path) { return !ExportCsv(path, shown, failure); }},
    };
    for (const Save& save : saves) {
        const QString target = Path(QString("target-") + save.what);
        const QString link = Path(QString("link-") + save.what);
        WriteText(target, "old");
        ASSERT_EQ(chmod(Native(target).c_str(), 0604), 0);
        // Each save goes through a symlink to a target of mode 0604 that holds "old".
        ASSERT_EQ(symlink(Native(target).c_str(), Native(link).c_str()), 0);

        EXPECT_TRUE(save.run(link)) << save.what;
        struct stat status {};
        ASSERT_EQ(lstat(Native(link).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << save.what << ": the link was replaced";
        ASSERT_EQ(stat(Native(target).c_str(), &status), 0);
        // Masking with 07777 keeps only the permission bits.
        EXPECT_EQ(status.st_mode & 07777, 0604u) << save.what;
        EXPECT_NE(ReadText(target), "old") << save.what;
    }
}

// A save killed part way leaves its complete temporary beside the target;
// the next successful save of that target removes it, and nothing else.
TEST_F(FileAccess, NextSaveRemovesTheTemporariesOfInterruptedSaves) {
    // Stale names are a dot, the target's name, the fixed middle part and exactly six letters or
    // digits; the others differ by target, missing dot, five or seven characters or a trailing
    // "-", and must survive.
    const std::vector<QString> stale = {".keep.qcf.rw6810pn-AbC123", ".keep.qcf.rw6810pn-000000"};
    const std::vector<QString> others = {".other.qcf.rw6810pn-AbC123", "keep.qcf.rw6810pn-AbC123",
                                         ".keep.qcf.rw6810pn-AbC12", ".keep.qcf.rw6810pn-AbC1234",
                                         ".keep.qcf.rw6810pn-AbC12-"};
    for (const QString& name : stale)
        WriteText(Path(name), "left by a killed save");
    for (const QString& name : others)
        WriteText(Path(name), "not ours");

    ASSERT_EQ(SaveClone(Path("keep.qcf")), QcfResult::kOk);
    for (const QString& name : stale)
        EXPECT_FALSE(QFile::exists(Path(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(Path(name))) << name.toStdString();
}

// Run in a child process: with the default action of SIGXFSZ a save past
// the file-size limit would end the process.
TEST_F(FileAccess, FileSizeLimitIsAnAccessFailureNotTheEnd) {
    const QString path = Path("keep.qcf");
    WriteText(path, "old contents");
    // EXPECT_EXIT runs the block in a child process; it exits 0 only if the save reports
    // kFileAccess and the old contents remain, and std::_Exit skips the child's destructors and
    // exit handlers.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_DFL);
            struct rlimit small {};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
            const bool refused = SaveClone(path) == QcfResult::kFileAccess;
            std::_Exit(refused && ReadText(path) == "old contents" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileAccess, InputThatIsNoRegularFileOrTooLargeIsRefusedBeforeReading) {
    struct Input {
        const char* what;
        std::function<bool(const QString&)> make;
        int cloneCode;
        ImportReport::Status csvStatus;
        std::string reason; // why the system or the program refused the file
    };
    const auto sparse = [](std::int64_t size) {
        // resize sets the length without writing the bytes, so a file past the limit costs little
        // disk.
        return [size](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.resize(size);
        };
    };
    using Status = ImportReport::Status;
    const std::string notRegular = "not a regular file";
    // Each input gives its expected clone-open code, import status and reason; a missing file
    // reports the system's text for ENOENT, and a file exactly at the limit passes the size check
    // and fails only on its zero contents, with no reason.
    const std::vector<Input> inputs = {
        {"missing", [](const QString&) { return true; }, QcfResult::kFileOpen, Status::kOpenError,
         std::strerror(ENOENT)},
        {"FIFO without a writer",
         [](const QString& path) { return mkfifo(Native(path).c_str(), 0600) == 0; },
         QcfResult::kFileOpen, Status::kOpenError, notRegular},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, QcfResult::kFileOpen,
         Status::kOpenError, notRegular},
        {"zero device node",
         [](const QString& path) {
             return geteuid() == 0 &&
                    mknod(Native(path).c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
         },
         QcfResult::kFileOpen, Status::kOpenError, notRegular},
        {"one byte above the limit", sparse(kMaxInputFileBytes + 1), QcfResult::kTooLarge,
         Status::kTooLarge, "larger than 16 MiB"},
        {"at the limit", sparse(kMaxInputFileBytes), QcfResult::kFormat, Status::kTitleError, ""},
    };
    int index = 0;
    for (const Input& input : inputs) {
        const QString path = Path("input" + QString::number(index++));
        if (!input.make(path)) {
            std::printf("%s: not possible on this machine, skipped\n", input.what);
            continue;
        }
        cmcEeprom image = DefaultImage();
        const QcfOpenResult opened = OpenCloneFile(path, image, RadioIdentity{}, nullptr);
        EXPECT_EQ(opened.code, input.cloneCode) << input.what;
        EXPECT_EQ(opened.failure.Reason(), input.reason) << input.what;
        // A refused open leaves the image as it was; the import's image_ is checked the same way.
        EXPECT_TRUE(image.Equals(DefaultImage())) << input.what;
        const ImportReport imported = ImportCsv(path);
        EXPECT_EQ(imported.status, input.csvStatus) << input.what;
        EXPECT_EQ(imported.failure.Reason(), input.reason) << input.what;
        EXPECT_TRUE(image_.Equals(DefaultImage())) << input.what;
    }

    // A kTooLarge status maps to one message key, whose English text is checked next.
    ImportReport tooLarge;
    tooLarge.status = Status::kTooLarge;
    EXPECT_EQ(tooLarge.MessageKeys(), std::vector<std::string>{"GI_Mess_Import_TooLarge"});
    EXPECT_EQ(texts_.GetEntry("GI_Mess_Import_TooLarge"), "File error.\nThe file is too large.");
}

TEST(FatalErrorTraps, RunningOutOfMemoryEndsThroughTheFatalErrorPath) {
    // Qt's containers throw std::bad_alloc, which nothing catches.
    EXPECT_EXIT(
        {
            InstallFatalErrorTraps();
            try {
                throw std::bad_alloc();
            } catch (...) {
                // terminate is called inside the handler, so the exception is still current when
                // the terminate handler runs.
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(kFatalExitStatus), "Out of memory\\.");
    // A failed operator new calls the new-handler.
    EXPECT_EXIT(
        {
            InstallFatalErrorTraps();
            std::get_new_handler()();
        },
        ::testing::ExitedWithCode(kFatalExitStatus), "Out of memory\\.");
    // Any other exception reports the fixed text followed by its what() text, with the same exit
    // status.
    EXPECT_EXIT(
        {
            InstallFatalErrorTraps();
            try {
                throw std::runtime_error("no such thing");
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(kFatalExitStatus), "Unexpected internal error\\. no such thing");
}

} // namespace
