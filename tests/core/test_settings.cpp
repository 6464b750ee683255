/*
 * Tests how indEnviron loads, checks, clamps and saves its settings through QtSettingsStorage,
 * along with the Etc Data encoding, the recent-file list, the single-instance lock and the
 * column-width helpers. The Settings fixture keeps one settings file and the lock folder in a
 * temporary directory. Store and StoreComplete write that file directly before an environment is
 * made, Make builds an environment over it with given arguments and screen size, and FileBytes
 * reads it back raw. Because the lock lives in the same folder, an environment made while another
 * one is alive gets no access to the file, so tests make environments one after another unless
 * they test that lock.
 */
#include "base/EtcData.h"
#include "base/QtSettingsStorage.h"
#include "base/SingleInstanceLock.h"
#include "base/cmcRecent.h"
#include "base/indEnviron.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Destination flags stored with destination 2; tests expect them back unchanged, or kept when
// other values are rejected.
const DestinationFlags kStoredFlags{1, 0, 1, 0};

class Settings : public ::testing::Test {
public:
    QString File() const { return dir_.filePath(QStringLiteral("RW-6810P-N.conf")); }

    // The screen size is captured by value, so indEnviron sees a fixed size when deriving its
    // window defaults.
    EnvironPlatform Platform(ScreenSize screen = {1920, 1080}) {
        EnvironPlatform platform;
        platform.storage = QtSettingsStorage::ForFile(File());
        platform.lockFolder = dir_.path();
        platform.screenSize = [screen] { return screen; };
        return platform;
    }

    std::unique_ptr<indEnviron> Make(std::vector<std::string> arguments = {"/opt/rw6810pn"},
                                     ScreenSize screen = {1920, 1080}) {
        return std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot, arguments,
                                            Platform(screen));
    }

    // Writes straight to the settings file.
    void Store(const std::function<void(SettingsStorage&)>& write) {
        // Opens a fresh storage object on the fixture's file for each call, independent of any
        // environment.
        write(*QtSettingsStorage::ForFile(File()));
    }

    // A complete set of stored settings with destination 2; the named value
    // is left out.
    void StoreComplete(const std::string& skip = {}) {
        // number skips the value named skip while the texts are always written, so
        // StoreComplete("ComPort") leaves a set lacking only that number.
        Store([&skip](SettingsStorage& s) {
            const auto number = [&](const std::string& subkey, const std::string& name, int v) {
                if (name != skip) {
                    s.WriteNumber(subkey, name, v);
                }
            };
            number("Global", "BBT", 753951);
            number("Global", "ComPort", 5);
            number("Global", "ComSpeedHigh", 0);
            number("Global", "TransType", 3);
            s.WriteText("Global", "Current Directory", "/home/op/clones");
            s.WriteText("Recent File List", "Recent0", "/home/op/clones/a.qcf");
            s.WriteText("Recent File List", "Recent1", "/home/op/b.qcf");
            number("View Option", "FontSize Percentage", 120);
            number("View Option", "Toolbar Visible", 0);
            number("View Option", "FontSize Printer", 9);
            number("Window Position", "Left", -8);
            number("Window Position", "Top", 20);
            number("Window Position", "Width", 700);
            number("Window Position", "Height", 500);
            number("Window Position", "SplitterV", 150);
            number("Setup", "ModelType", 1);
            // Etc Data is stored as a signed number, so the unsigned encoding is cast to int.
            number("Setup", "Etc Data", static_cast<int>(EncodeEtcData(2, kStoredFlags)));
        });
    }

    QByteArray FileBytes() const {
        QFile file(File());
        // A missing or unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Everything the defaults cover, for a 1920 x 1080 screen.
void ExpectDefaults(const indEnviron& env) {
    // DestinationCode and Flags are left to each caller, since some cases keep the stored
    // destination while everything else defaults.
    EXPECT_EQ(env.FormatMarker(), 753951);
    EXPECT_EQ(env.ComPort(), 0);
    EXPECT_EQ(env.ComSpeedHigh(), 1);
    EXPECT_EQ(env.TransType(), 0);
    EXPECT_EQ(env.CurrentDirectory(), "");
    EXPECT_EQ(env.Recent().Count(), 0);
    EXPECT_EQ(env.FontSizePercentage(), 100);
    EXPECT_EQ(env.Language(), 0);
    EXPECT_EQ(env.ToolbarVisible(), 1);
    EXPECT_EQ(env.FontSizePrinter(), 10);
    EXPECT_EQ(env.Width(), 800);
    EXPECT_EQ(env.Height(), 600);
    // Left centres the 800-wide default window on the 1920-wide screen, (1920 - 800) / 2 = 560.
    EXPECT_EQ(env.Left(), 560);
    EXPECT_EQ(env.Top(), 144);
    EXPECT_EQ(env.SplitterV(), 200);
    EXPECT_EQ(env.ModelType(), 0);
    // SetupState 0 goes with defaults; a complete stored set gives 3 and the /setup argument 4.
    EXPECT_EQ(env.SetupState(), 0);
}

} // namespace

TEST_F(Settings, FirstRunTakesDefaults) {
    const auto env = Make();
    // With the lock folder empty, this environment holds the lock and so reads and writes
    // settings.
    EXPECT_TRUE(env->FirstInstance());
    ExpectDefaults(*env);
    // 16 is the destination reported when none was stored or it failed its check.
    EXPECT_EQ(env->DestinationCode(), 16);
    EXPECT_EQ(env->Flags(), DestinationFlags{});
}

TEST_F(Settings, DefaultWindowFitsSmallScreens) {
    // No arguments are passed; the 800 x 600 screen gives a 720 x 540 window, nine tenths of each
    // side, with Left (800 - 720) / 2 = 40.
    const auto env = Make({}, {800, 600});
    EXPECT_EQ(env->Width(), 720);
    EXPECT_EQ(env->Height(), 540);
    EXPECT_EQ(env->Left(), 40);
    EXPECT_EQ(env->Top(), 18);
}

TEST_F(Settings, ReadsStoredSettings) {
    StoreComplete();
    const auto env = Make();
    EXPECT_EQ(env->ComPort(), 5);
    EXPECT_EQ(env->ComSpeedHigh(), 0);
    EXPECT_EQ(env->TransType(), 3);
    EXPECT_EQ(env->CurrentDirectory(), "/home/op/clones");
    EXPECT_EQ(env->FontSizePercentage(), 120);
    EXPECT_EQ(env->ToolbarVisible(), 0);
    EXPECT_EQ(env->FontSizePrinter(), 9);
    EXPECT_EQ(env->Left(), -8);
    EXPECT_EQ(env->Top(), 20);
    EXPECT_EQ(env->Width(), 700);
    EXPECT_EQ(env->Height(), 500);
    EXPECT_EQ(env->SplitterV(), 150);
    EXPECT_EQ(env->ModelType(), 1);
    // Destination 2 and its flags both come from the single Etc Data number.
    EXPECT_EQ(env->DestinationCode(), 2);
    EXPECT_EQ(env->Flags(), kStoredFlags);
    EXPECT_EQ(env->SetupState(), 3);
    // Entry with an empty directory returns the full stored path.
    EXPECT_EQ(env->Recent().Entry(0, ""), "/home/op/clones/a.qcf");
    EXPECT_EQ(env->Recent().Entry(1, ""), "/home/op/b.qcf");
}

TEST_F(Settings, ClampsNumbersOnReading) {
    struct Case {
        std::string subkey, name;
        int stored;
        int (indEnviron::*get)() const;
        int expected;
    };
    // Each row stores one value outside its range on top of a complete set: ComPort is clamped to
    // 1 through 256, TransType to 0 through 4, the font percentage to 25 through 1000, the printer
    // font to 8 through 12, while ComSpeedHigh 7 and Toolbar Visible -5 both read as 1.
    const Case cases[] = {
        {"Global", "ComPort", 0, &indEnviron::ComPort, 1},
        {"Global", "ComPort", 300, &indEnviron::ComPort, 256},
        {"Global", "ComSpeedHigh", 7, &indEnviron::ComSpeedHigh, 1},
        {"Global", "TransType", -1, &indEnviron::TransType, 0},
        {"Global", "TransType", 9, &indEnviron::TransType, 4},
        {"View Option", "FontSize Percentage", 10, &indEnviron::FontSizePercentage, 25},
        {"View Option", "FontSize Percentage", 5000, &indEnviron::FontSizePercentage, 1000},
        {"View Option", "FontSize Printer", 20, &indEnviron::FontSizePrinter, 12},
        {"View Option", "FontSize Printer", 3, &indEnviron::FontSizePrinter, 8},
        {"View Option", "Toolbar Visible", -5, &indEnviron::ToolbarVisible, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " = " + std::to_string(c.stored));
        StoreComplete();
        // The second Store overwrites just that one value in the file StoreComplete wrote.
        Store([&c](SettingsStorage& s) { s.WriteNumber(c.subkey, c.name, c.stored); });
        const auto env = Make();
        // Calls the getter through the member pointer on the new environment.
        EXPECT_EQ(((*env).*c.get)(), c.expected);
        // A clamped value leaves the rest of the load intact, so the stored destination 2
        // survives.
        EXPECT_EQ(env->DestinationCode(), 2);
    }
}

TEST_F(Settings, MissingOrWrongTypedNumberDefaultsEverything) {
    struct Case {
        std::string what;
        std::function<void(Settings&)> spoil;
    };
    // Makes a spoiler that writes a complete set and then replaces one number with text, which the
    // loader must reject.
    const auto wrongText = [](std::string subkey, std::string name, std::string text) {
        return [=](Settings& t) {
            t.StoreComplete();
            t.Store([&](SettingsStorage& s) { s.WriteText(subkey, name, text); });
        };
    };
    // Each row spoils one number: absent, its subkey deleted, text, digits followed by letters,
    // empty text, or a value too big for 32 bits.
    const Case cases[] = {
        {"missing ComPort", [](Settings& t) { t.StoreComplete("ComPort"); }},
        {"missing Etc Data", [](Settings& t) { t.StoreComplete("Etc Data"); }},
        {"missing subkey",
         [](Settings& t) {
             t.StoreComplete();
             t.Store([](SettingsStorage& s) { s.DeleteSubkey("Window Position"); });
         }},
        {"text Width", wrongText("Window Position", "Width", "wide")},
        {"trailing letters", wrongText("View Option", "FontSize Printer", "12pt")},
        {"empty BBT", wrongText("Global", "BBT", "")},
        {"beyond 32 bits", wrongText("Setup", "Etc Data", "99999999999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first stops one case's spoiled value from leaking into the next.
        QFile::remove(File());
        c.spoil(*this);
        const auto env = Make();
        // Any missing or unreadable number makes the whole load fall back to defaults, destination
        // and flags included.
        ExpectDefaults(*env);
        EXPECT_EQ(env->DestinationCode(), 16);
        EXPECT_EQ(env->Flags(), DestinationFlags{});
    }
}

TEST_F(Settings, ForeignFormatMarkerKeepsOnlyDestination) {
    StoreComplete();
    // Only the format marker differs from a complete set.
    Store([](SettingsStorage& s) { s.WriteNumber("Global", "BBT", 0); });
    const auto env = Make();
    // A wrong marker discards every value except Etc Data, so destination 2 and its flags survive
    // while SetupState stays 0 until RecomputeSetupState gives 3.
    ExpectDefaults(*env);
    EXPECT_EQ(env->DestinationCode(), 2);
    EXPECT_EQ(env->Flags(), kStoredFlags);
    env->RecomputeSetupState();
    EXPECT_EQ(env->SetupState(), 3);
}

TEST(EtcData, EncodesWithCheckSum) {
    // Destination 2 with no flags encodes to this fixed value; the loops then round-trip every
    // code from 0 to 31 with all 16 flag combinations.
    EXPECT_EQ(EncodeEtcData(2, {}), 0x00080001u);
    for (int code = 0; code < 32; ++code) {
        for (int bits = 0; bits < 16; ++bits) {
            // Bit n of bits becomes the flag at position n in declaration order, so 16 values
            // cover every combination.
            const DestinationFlags flags{std::uint8_t(bits & 1), std::uint8_t((bits >> 1) & 1),
                                         std::uint8_t((bits >> 2) & 1),
                                         std::uint8_t((bits >> 3) & 1)};
            const DecodedEtcData decoded = DecodeEtcData(EncodeEtcData(code, flags));
            ASSERT_EQ(decoded.destinationCode, code);
            ASSERT_EQ(decoded.flags, flags);
        }
    }
}

TEST(EtcData, AnyFlippedBitFailsTheCheckSum) {
    const std::uint32_t good = EncodeEtcData(5, {1, 1, 0, 1});
    // Every single flipped bit among the 32 fails the check, leaving destinationCode false.
    for (int bit = 0; bit < 32; ++bit) {
        SCOPED_TRACE(bit);
        const DecodedEtcData decoded = DecodeEtcData(good ^ (1u << bit));
        EXPECT_FALSE(decoded.destinationCode);
    }
    // The flags are taken from their bits even then.
    const DecodedEtcData flipped = DecodeEtcData(good ^ (1u << 14));
    // Bit 14 carries the first flag: flipping it turns {1, 1, 0, 1} into {0, 1, 0, 1}.
    EXPECT_EQ(flipped.flags, (DestinationFlags{0, 1, 0, 1}));
}

TEST_F(Settings, BadEtcDataCheckSumNeedsSetup) {
    StoreComplete();
    Store([](SettingsStorage& s) {
        // XOR with 2 flips one bit of a valid encoding, enough to fail the check.
        s.WriteNumber("Setup", "Etc Data", static_cast<int>(EncodeEtcData(2, kStoredFlags) ^ 2u));
    });
    const auto env = Make();
    // Unlike a missing number, a failed check keeps the other settings, ComPort 5 among them; only
    // the destination falls back to 16, the flags still come from their bits, and SetupState 0
    // asks for setup.
    EXPECT_EQ(env->DestinationCode(), 16);
    EXPECT_EQ(env->SetupState(), 0);
    EXPECT_EQ(env->Flags(), kStoredFlags);
    EXPECT_EQ(env->ComPort(), 5);
}

TEST_F(Settings, SetupArgumentForcesSetupInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool storeComplete;
        int expected;
    };
    // The argument matches /setup in any letter case, as a whole argument in any position, the
    // program path included; /setupx, setup and -setup do not count, leaving the 3 a complete set
    // gives.
    const Case cases[] = {
        {{"/opt/rw6810pn", "/SETUP"}, true, 4},
        {{"/opt/rw6810pn", "x.qcf", "/SeTuP"}, true, 4},
        {{"/setup"}, true, 4}, // the program path counts too
        {{"/opt/rw6810pn", "/setup"}, false, 4},
        {{"/opt/rw6810pn", "/setupx", "setup", "-setup"}, true, 3},
    };
    for (const Case& c : cases) {
        // Traces by the last argument, which tells the rows apart.
        SCOPED_TRACE(c.arguments.back());
        QFile::remove(File());
        if (c.storeComplete) {
            StoreComplete();
        }
        const auto env = Make(c.arguments);
        EXPECT_EQ(env->SetupState(), c.expected);
        // Recomputing keeps the forced state, so the argument still counts after the load.
        env->RecomputeSetupState();
        EXPECT_EQ(env->SetupState(), c.expected);
    }
}

TEST_F(Settings, SetupArgumentSurvivesForeignFormatMarker) {
    StoreComplete();
    Store([](SettingsStorage& s) { s.WriteNumber("Global", "BBT", 1); });
    const auto env = Make({"/opt/rw6810pn", "/Setup"});
    // A foreign marker resets the settings, yet the argument still forces setup.
    EXPECT_EQ(env->SetupState(), 4);
}

TEST_F(Settings, LoadingRecentListDropsCaseDuplicatesKeepingTheLaterOne) {
    StoreComplete();
    Store([](SettingsStorage& s) {
        s.WriteText("Recent File List", "Recent0", "/home/op/X.qcf");
        s.WriteText("Recent File List", "Recent1", "/home/op/b.qcf");
        s.WriteText("Recent File List", "Recent2", "/home/op/c.qcf");
        s.WriteText("Recent File List", "Recent3", "/HOME/op/x.QCF");
    });
    const auto env = Make();
    const cmcRecent& recent = env->Recent();
    // Loading drops the earlier of the two case duplicates, moves the rest up and leaves an empty
    // slot at the end, so Count stays 4.
    ASSERT_EQ(recent.Count(), 4);
    EXPECT_EQ(recent.Entry(0, ""), "/home/op/b.qcf");
    EXPECT_EQ(recent.Entry(1, ""), "/home/op/c.qcf");
    EXPECT_EQ(recent.Entry(2, ""), "/HOME/op/x.QCF");
    EXPECT_EQ(recent.Entry(3, ""), ""); // the one empty entry, last
}

TEST(cmcRecent, AddFrontMovesDuplicatesAndKeepsTheCapacity) {
    cmcRecent recent;
    // Twelve adds into a list of ten drop the two oldest, 0 and 1.
    for (int i = 0; i < 12; ++i) {
        recent.AddFront("/d/" + std::to_string(i) + ".qcf");
    }
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent.Entry(0, ""), "/d/11.qcf");
    EXPECT_EQ(recent.Entry(9, ""), "/d/2.qcf");

    // A case-insensitive match of /d/5.qcf is moved to the front under its new spelling instead of
    // being added, so Count stays 10.
    recent.AddFront("/D/5.QCF");
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent.Entry(0, ""), "/D/5.QCF");
    EXPECT_EQ(recent.Entry(1, ""), "/d/11.qcf");

    recent.AddFront("/d/\xc3\x84.qcf"); // UTF-8 capital A with diaeresis
    recent.AddFront("/d/\xc3\xa4.qcf"); // and the small letter
    // The small letter replaced its capital, so matching folds case beyond ASCII too.
    EXPECT_EQ(recent.Entry(0, ""), "/d/\xc3\xa4.qcf");
    EXPECT_EQ(recent.Entry(1, ""), "/D/5.QCF");

    recent.Clear();
    EXPECT_EQ(recent.Count(), 0);
}

TEST(cmcRecent, EntryShowsNamesOfFilesInTheDirectory) {
    cmcRecent recent;
    recent.AddBack("/home/op/Clones/a.qcf");
    recent.AddBack("/home/op/b.qcf");
    recent.AddBack("/c.qcf");
    // Entry shortens a path to its file name when it lies directly in the given directory,
    // compared without regard to case and with or without a trailing slash; a deeper file, another
    // directory or an empty directory keeps the full path, and an index outside the list gives an
    // empty string.
    EXPECT_EQ(recent.Entry(0, "/home/op/clones"), "a.qcf");
    EXPECT_EQ(recent.Entry(0, "/home/op/clones/"), "a.qcf");
    EXPECT_EQ(recent.Entry(0, "/home/op"), "/home/op/Clones/a.qcf");
    EXPECT_EQ(recent.Entry(1, "/home/op/clones"), "/home/op/b.qcf");
    EXPECT_EQ(recent.Entry(2, "/"), "c.qcf");
    EXPECT_EQ(recent.Entry(2, ""), "/c.qcf"); // no directory: full paths
    EXPECT_EQ(recent.Entry(3, "/home/op"), "");
    EXPECT_EQ(recent.Entry(-1, "/home/op"), "");
}

TEST_F(Settings, SaveWritesEverythingBack) {
    // A byte sequence that is not UTF-8 and a UTF-8 name with a comma must both survive the round
    // trip byte for byte.
    const std::string invalidUtf8 = "/home/op/\xff\xfe.qcf";
    const std::string utf8 = "/home/op/k\xc3\xa4t, 1.qcf";
    {
        const auto env = Make();
        env->SetComPort(7);
        env->SetComSpeedHigh(0);
        env->SetTransType(2);
        env->SetCurrentDirectory("/home/op");
        env->Recent().AddFront(invalidUtf8);
        env->Recent().AddFront(utf8);
        env->SetFontSizePercentage(150);
        env->SetToolbarVisible(0);
        env->SetFontSizePrinter(11);
        env->SetLeft(-4);
        env->SetTop(30);
        env->SetWidth(1024);
        env->SetHeight(700);
        env->SetSplitterV(240);
        env->SetModelType(1);
        env->SetDestinationCode(9);
        // The designated initializers set the second and fourth flags, read back below as {0, 1,
        // 0, 1}.
        env->SetFlags(DestinationFlags{.narrow = 1, .highPower = 1});
    }
    const QByteArray file = FileBytes();
    // The raw file holds the format marker and numbers as plain decimal text, the negative Left
    // included.
    EXPECT_TRUE(file.contains("BBT=753951"));
    EXPECT_TRUE(file.contains("ComPort=7"));
    EXPECT_TRUE(file.contains("Left=-4"));

    const auto env = Make();
    EXPECT_EQ(env->ComPort(), 7);
    EXPECT_EQ(env->ComSpeedHigh(), 0);
    EXPECT_EQ(env->TransType(), 2);
    EXPECT_EQ(env->CurrentDirectory(), "/home/op");
    EXPECT_EQ(env->Recent().Count(), 3);
    EXPECT_EQ(env->Recent().Entry(0, ""), utf8);
    EXPECT_EQ(env->Recent().Entry(1, ""), invalidUtf8);
    EXPECT_EQ(env->Recent().Entry(2, ""), "");
    EXPECT_EQ(env->FontSizePercentage(), 150);
    EXPECT_EQ(env->ToolbarVisible(), 0);
    EXPECT_EQ(env->FontSizePrinter(), 11);
    EXPECT_EQ(env->Left(), -4);
    EXPECT_EQ(env->Top(), 30);
    EXPECT_EQ(env->Width(), 1024);
    EXPECT_EQ(env->Height(), 700);
    EXPECT_EQ(env->SplitterV(), 240);
    EXPECT_EQ(env->ModelType(), 1);
    EXPECT_EQ(env->DestinationCode(), 9);
    EXPECT_EQ(env->Flags(), (DestinationFlags{0, 1, 0, 1}));
    // A complete saved set reads back with SetupState 3.
    EXPECT_EQ(env->SetupState(), 3);
}

TEST_F(Settings, SecondInstanceNeitherReadsNorWrites) {
    StoreComplete();
    const auto first = Make();
    ASSERT_TRUE(first->FirstInstance());
    // The first environment holds the lock for the whole test, so the one made while it lives is
    // not the first instance.
    const QByteArray before = FileBytes();
    {
        const auto second = Make({"/opt/rw6810pn", "/setup"});
        EXPECT_FALSE(second->FirstInstance());
        // The second instance ignores the file even with /setup: defaults, destination 16 and -1
        // from reads, and its writes and deletes change nothing, as the unchanged file bytes show.
        EXPECT_EQ(second->ComPort(), 0);
        EXPECT_EQ(second->DestinationCode(), 16);
        EXPECT_EQ(second->ReadSettingNumber("Global", "ComPort"), -1);
        second->SetComPort(99);
        second->WriteSettingNumber("Global", "ComPort", 99);
        second->DeleteSettingSubkey("Global");
    }
    EXPECT_EQ(FileBytes(), before);
    // The first instance still reads the stored ComPort, 5.
    EXPECT_EQ(first->ReadSettingNumber("Global", "ComPort"), 5);
}

TEST_F(Settings, LockIsReleasedWithItsHolder) {
    {
        // The lock is keyed by folder and name: a second holder of the same name is refused while
        // the first lives, a different name is not.
        const SingleInstanceLock held(dir_.path(), kEnvironMutexName);
        EXPECT_TRUE(held.FirstInstance());
        EXPECT_FALSE(SingleInstanceLock(dir_.path(), kEnvironMutexName).FirstInstance());
        EXPECT_TRUE(SingleInstanceLock(dir_.path(), "another lock").FirstInstance());
    }
    // Destroying the holder frees the lock; a lock folder that does not exist never yields the
    // first instance.
    EXPECT_TRUE(SingleInstanceLock(dir_.path(), kEnvironMutexName).FirstInstance());
    EXPECT_FALSE(SingleInstanceLock(dir_.filePath("missing/folder"), "x").FirstInstance());
}

TEST_F(Settings, ColumnWidthRoutines) {
    const std::string memory = indEnviron::ColumnWidthSubkey("memory");
    const std::string call = indEnviron::ColumnWidthSubkey("call");
    // The subkey puts the name between Display and colwidth, with backslash separators.
    EXPECT_EQ(memory, "Display\\memory\\colwidth");
    {
        const auto env = Make();
        // A missing value reads as -1.
        EXPECT_EQ(env->ReadSettingNumber(memory, "0"), -1);
        env->WriteSettingNumber(memory, "0", 80);
        env->WriteSettingNumber(memory, "3", 120);
        env->WriteSettingNumber(call, "1", 64);
        EXPECT_EQ(env->ReadSettingNumber(memory, "3"), 120);
    }
    // A text value written straight into the call column-width subkey reads as -1 later.
    Store([](SettingsStorage& s) { s.WriteText("Display\\call\\colwidth", "2", "wide"); });
    const auto env = Make();
    EXPECT_EQ(env->ReadSettingNumber(memory, "0"), 80);
    EXPECT_EQ(env->ReadSettingNumber(call, "1"), 64);
    EXPECT_EQ(env->ReadSettingNumber(call, "2"), -1);
    // Deleting one subkey drops all its values and leaves the call subkey untouched.
    env->DeleteSettingSubkey(memory);
    EXPECT_EQ(env->ReadSettingNumber(memory, "0"), -1);
    EXPECT_EQ(env->ReadSettingNumber(memory, "3"), -1);
    EXPECT_EQ(env->ReadSettingNumber(call, "1"), 64);
}

TEST(QtSettingsStorage, UserSettingsLiveInTheConfigurationFolder) {
    QTemporaryDir config;
    // The previous value is saved so the variable is restored, or unset if it was absent, before
    // any check can end the test.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The registry-root storage writes under the folder named by XDG_CONFIG_HOME, here the
    // temporary one.
    QtSettingsStorage::ForRegistryRoot(kEnvironRegistryRoot)->WriteNumber("Global", "BBT", 753951);
    if (previous.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", previous);
    }
    QFile file(config.filePath(QStringLiteral("Orvo/RW-6810P-N.conf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The value sits under a Global group header, in INI text form.
    EXPECT_TRUE(file.readAll().contains("[Global]\nBBT=753951"));
}
