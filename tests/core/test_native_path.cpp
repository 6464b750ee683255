// File names as the system keeps them: any bytes, UTF-8 or not, go from the
// command line or the settings to the system and back unchanged, and files
// with such names are saved, found and read.
#include "base/NativePath.h"
#include "files/InputFileRead.h"
#include "files/QcfDocumentFile.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/RadioIdentity.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

TEST(NativePath, AnyBytesSurviveTheTripThroughText) {
    const std::vector<std::string> names = {
        "plain.qcf",
        "caf\xC3\xA9.qcf",           // UTF-8
        "caf\xE9.qcf",               // Latin-1
        "\xFF\xFE\x80",              // no character at all
        "\xED\xB2\x80",              // an encoded surrogate, not UTF-8
        "\xF0\x9F\x93\xBB radio",    // four bytes of UTF-8
        "a/\xC3/b\xE9\xE9/\xF0\x9F", // cut-off sequences in a path
    };
    for (const std::string& name : names) {
        const QString path = PathFromNative(name);
        EXPECT_EQ(NativePath(path).toStdString(), name) << name;
    }
    EXPECT_EQ(PathFromNative("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(NativePath(QString::fromUtf8("\xF0\x9F\x93\xBB")).toStdString(), "\xF0\x9F\x93\xBB");
}

std::vector<std::string> FolderEntries(const QString& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = dir ? readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

TEST(NativePath, FilesAreSavedAndReadUnderTheirOwnBytes) {
    QTemporaryDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    cmcEeprom image;
    image.Resize(EepromMap::kImageSize);
    FillDefaultImage(image, 5);
    for (const std::string name : {"caf\xE9.qcf", "\xFF.qcf", "caf\xC3\xA9.qcf"}) {
        const QString path = PathFromNative(folder + "/" + name);
        ASSERT_EQ(SaveCloneFile(path, image, RadioIdentity{}, 5, nullptr), 0) << name;
        cmcEeprom read;
        read.Resize(EepromMap::kImageSize);
        const QcfOpenResult opened = OpenCloneFile(path, read, RadioIdentity{}, nullptr);
        EXPECT_EQ(opened.code, 0) << name;
        EXPECT_EQ(opened.destination, 5) << name;
        QByteArray contents;
        FileFailure failure;
        EXPECT_EQ(ReadInputFile(path, contents, failure), InputReadResult::kOk) << name;
    }
    std::vector<std::string> entries = FolderEntries(dir.path());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"caf\xC3\xA9.qcf", "caf\xE9.qcf", "\xFF.qcf"}));
    // Qt cannot name these files to remove them with the folder.
    for (const std::string& name : entries)
        unlink((folder + "/" + name).c_str());
}

} // namespace
