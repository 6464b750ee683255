// The clone manager and the radio flows over a real pseudo-terminal against
// the simulated transceiver program, in real time: reads, writes, both
// cables, and every fault the simulator can commit.
#include "CloneTestData.h"
#include "FolderPlatform.h"
#include "RecordingFlowHost.h"
#include "ScriptedPresenter.h"
#include "SimProcess.h"

#include "app/RadioFlows.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneRanges.h"
#include "clone/CloneSettings.h"
#include "clone/PosixSerialDevice.h"
#include "clone/indCloneMan.h"
#include "files/QcfDocumentFile.h"
#include "radio/image/DestinationRules.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kDestination = 0;

// Builds one application object on first call and hands the same one to every later test; argc and
// argv are static because QCoreApplication keeps referring to them for its whole life.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "test_clone_e2e";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class CloneEndToEnd : public ::testing::Test {
protected:
    // Starting settings for every test: the high speed flag on, transfer type 3 and the
    // destination the images in this file are built for; Connect may change the transfer type
    // again.
    CloneEndToEnd() {
        environ->SetComSpeedHigh(1);
        environ->SetTransType(3);
        environ->SetDestinationCode(kDestination);
    }

    // Builds the environment over a platform rooted in the test's own temporary folder, with a
    // fixed 1024 by 768 screen.
    static std::unique_ptr<indEnviron> MakeEnviron(const QTemporaryDir& folder) {
        return std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot,
                                            std::vector<std::string>{"/opt/rw6810pn"},
                                            FolderPlatform(folder, ScreenSize{1024, 768}));
    }

    // Starts the simulator and builds the manager and flows on its line.
    void Connect(QStringList simArguments, bool echo = false) {
        if (echo)
            simArguments << "--echo";
        // The echoing simulator is paired with transfer type 1 and the plain one with type 3, so
        // the driver starts from the type that matches the line.
        environ->SetTransType(echo ? 1 : 3);
        // Order matters when Connect runs more than once: the flows hold a reference to the
        // manager, so they go first, and the old simulator is stopped only after the manager that
        // used its line is gone.
        flows.reset();
        manager.reset();
        sim.reset();
        sim = std::make_unique<SimProcess>(QStringLiteral(TR6810_SIM_PATH), simArguments);
        ASSERT_FALSE(sim->Path().empty());
        // The port name callback returns an empty name because the manager is given the
        // simulator's path directly below.
        auto comm = std::make_unique<cmcComm>(std::make_unique<PosixSerialDevice>(),
                                              [](int) { return std::string(); });
        auto driver = std::make_unique<cmcCloneDrv>(
            std::move(comm),
            cmcCloneDrv::TransTypeStore{[this] { return environ->TransType(); },
                                        [this](int type) { environ->SetTransType(type); }});
        manager =
            std::make_unique<indCloneMan>(std::move(driver), settings, EnglishTexts(), &events);
        manager->SetPortPath(sim->Path());
        flows = std::make_unique<RadioFlows>(*manager, *environ, *host, EnglishTexts(), events);
        // Stores the outcome and stops the event loop that Run is waiting in.
        flows->SetOnEnd([this](const FlowOutcome& o) {
            outcome = o;
            loop.quit();
        });
    }

    // Starts the flow from inside the event loop rather than directly, so its end happens while
    // loop.exec runs and can quit it; a 30 s timer ends the wait if the flow never finishes.
    FlowOutcome Run(void (RadioFlows::*flow)()) {
        outcome.reset();
        QTimer::singleShot(0, [&] { (flows.get()->*flow)(); });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(30000);
        // If the flow has already ended there is nothing to wait for; otherwise exec runs until
        // the end callback or the time limit quits the loop.
        if (!outcome)
            loop.exec();
        limit.stop();
        // Let the events the flow posted last be delivered.
        limit.start(30);
        loop.exec();
        EXPECT_TRUE(outcome.has_value());
        // Without an outcome the expectation above records the failure, and a busy outcome with
        // code -1 is returned so the caller's checks fail instead of reading an empty optional.
        return outcome.value_or(FlowOutcome{0, FlowEnd::kBusy, -1});
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Timers and event loops need the application object first.
    QCoreApplication& app = App();
    QTemporaryDir dir;
    // Built from dir, declared just above; settings and host in turn take *environ, so these
    // members must keep this order.
    std::unique_ptr<indEnviron> environ = MakeEnviron(dir);
    EnvironCloneSettings settings{*environ};
    ScriptedPresenter presenter{EnglishTexts()};
    cmcEvMan events;
    QEventLoop loop;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<indCloneMan> manager;
    std::unique_ptr<RecordingFlowHost> host = std::make_unique<RecordingFlowHost>(*environ);
    std::unique_ptr<RadioFlows> flows;
    // Set by the end callback and reset at the start of each Run.
    std::optional<FlowOutcome> outcome;
};

// An image the simulator holds: the default with a comment and some names.
cmcEeprom SimulatorImage() {
    // Starts from the default image of the test destination, so the read flow meets no other
    // destination.
    cmcEeprom image = DefaultImageOf(kDestination);
    // The 16 bytes at 0x14D0 are what ModelInformation reports as the comment text after the read,
    // as the first test checks.
    image.WriteBlock(0x14D0, reinterpret_cast<const std::uint8_t*>("END TO END READ "), 16);
    image.WriteBlock(0x1480, reinterpret_cast<const std::uint8_t*>("BANK-ABANK-B"), 12);
    return image;
}

TEST_F(CloneEndToEnd, ReadGivesTheSimulatorsImage) {
    const cmcEeprom image = SimulatorImage();
    // The simulator is started with this file, so it serves exactly this image.
    ASSERT_EQ(SaveCloneFile(Path("radio.qcf"), image, RadioIdentity{}, kDestination, nullptr), 0);
    cmcEeprom expected = image;
    // The read flow passes the received image through the destination rules, so the expected
    // document is the simulator's image after the same rules with empty flags.
    DestinationRules::Apply(expected, DefaultImageOf(kDestination), kDestination, {});
    // Each pass restarts the simulator, once without and once with the echoing cable, and both
    // must give the same document.
    for (bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        Connect({"--file", Path("radio.qcf")}, echo);
        const FlowOutcome end = Run(&RadioFlows::ReadFromRadio);
        EXPECT_EQ(end.end, FlowEnd::kDone);
        EXPECT_EQ(manager->LastMessage(), "");
        EXPECT_TRUE(host->CurrentImage().Equals(expected));
        EXPECT_EQ(flows->ModelInformation().CommentText(), "END TO END READ ");
        // 6304 bytes is the whole read range, 0x0000 to 0x189F, that is 0x189F + 1.
        EXPECT_EQ(manager->DataCount(), 6304);
        // Resets the document so the second pass cannot pass on the first pass's image.
        host->NewDocument();
    }
}

TEST_F(CloneEndToEnd, WriteDeliversTheWritableRanges) {
    for (bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        // Each pass saves to its own file, so the echo pass cannot compare against what the first
        // pass wrote.
        const QString saved = Path(echo ? "written-echo.qcf" : "written.qcf");
        host->NewDocument();
        host->CurrentImage().WriteBlock(
            0x14D0, reinterpret_cast<const std::uint8_t*>("WRITTEN BY TEST "), 16);
        host->CurrentImage().WriteBlock(0x1480, reinterpret_cast<const std::uint8_t*>("WRITE1"), 6);
        const cmcEeprom sent = host->CurrentImage();
        // The simulator stores what it received in the --save file, which is read back below.
        Connect({"--save", saved}, echo);
        const FlowOutcome end = Run(&RadioFlows::WriteToRadio);
        EXPECT_EQ(end.end, FlowEnd::kDone);
        // 6265 bytes in 200 frames: the byte count of the writable ranges, which leave out the
        // areas the radio keeps.
        EXPECT_EQ(manager->FrameCount(), 200);
        EXPECT_EQ(manager->DataCount(), 6265);
        EXPECT_EQ(presenter.AskedKeys(),
                  (std::vector<std::string>{"GI_Mess_Confirm_CloneWrite",
                                            "GI_Mess_CloneWrite_Succeeded"}));
        // A blank image of full size, filled from the simulator's saved file; only addresses
        // inside the write ranges are compared, since nothing else is sent.
        cmcEeprom radio;
        radio.Resize(EepromMap::kImageSize);
        ASSERT_EQ(OpenCloneFile(saved, radio, RadioIdentity{}, nullptr).code, 0);
        for (const AddressRange& range : CloneRanges::WriteRanges())
            for (int a = range.first; a <= range.last; ++a)
                ASSERT_EQ(radio.GetByte(a), sent.GetByte(a)) << a;
        // Clears the recorded questions so the second pass expects exactly its own two.
        presenter.Clear();
    }
}

TEST_F(CloneEndToEnd, EveryFaultGivesItsCodeAndLeavesTheDocumentAlone) {
    struct Case {
        const char* fault;
        bool write;
        FlowEnd end;
        int code;
        std::string headline;
    };
    // Each fault name is passed to the simulator with --fault; code and headline are what the
    // manager must report, and an empty headline means no message at all.
    const Case cases[] = {
        // The speed search ends at type 2, whose cable echoes: the missing
        // echo is the last failure.
        {"silence", false, FlowEnd::kCloneFailed, 4, "Cannot access COM port."},
        {"wrong-model", false, FlowEnd::kCloneFailed, 5, "No answer from transceiver."},
        {"wrong-variant", false, FlowEnd::kCloneFailed, 14,
         "Connected transceiver is not compatible model."},
        {"short-info", false, FlowEnd::kCloneFailed, 11, "Illegal information."},
        {"other-destination", false, FlowEnd::kDestinationDiffers, 0, ""},
        {"bad-checksum", false, FlowEnd::kCloneFailed, 6, "Illegal data."},
        {"lower-case", false, FlowEnd::kCloneFailed, 6, "Illegal data."},
        {"frame-count", false, FlowEnd::kCloneFailed, 7, "Data counter error."},
        {"missing-block", false, FlowEnd::kCloneFailed, 8, "There is not enough data."},
        {"extra-block", false, FlowEnd::kCloneFailed, 9, "Data overflow."},
        {"half-read", false, FlowEnd::kCloneFailed, 5, "No answer from transceiver."},
        {"junk", false, FlowEnd::kDone, 0, ""},
        {"preambles", false, FlowEnd::kDone, 0, ""},
        {"refuse-write", true, FlowEnd::kCloneFailed, 10, "Cannot write cloning data."},
        {"no-e6", true, FlowEnd::kCloneFailed, 5, "No answer from transceiver."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        host->NewDocument();
        // The 'Z' makes the document differ from the simulator's image, so the checks below tell a
        // taken-over image from an untouched document.
        host->CurrentImage().SetByte(0x1480, 'Z');
        const cmcEeprom before = host->CurrentImage();
        presenter.Clear();
        // The question before another destination is taken over: Cancel.
        presenter.answers = {MsgAnswer::kCancel};
        // Only the destination case keeps the Cancel answer; every other case runs with an empty
        // answer list.
        if (std::string(c.fault) != "other-destination")
            presenter.answers.clear();
        Connect({"--fault", c.fault});
        host->MarkSaved();
        const FlowOutcome end =
            Run(c.write ? &RadioFlows::WriteToRadio : &RadioFlows::ReadFromRadio);
        EXPECT_EQ(end.end, c.end);
        EXPECT_EQ(end.code, c.code);
        if (c.headline.empty()) {
            EXPECT_EQ(manager->LastMessage(), "");
        } else {
            // rfind at position 0 is a starts-with test: the message must open with the headline
            // and the blank line before its hints.
            EXPECT_EQ(manager->LastMessage().rfind(c.headline + "\n\n", 0), 0u)
                << manager->LastMessage();
        }
        // Only junk and preambles end in kDone; their read replaces the document, so it must
        // differ from before. A failure or a declined destination change must keep both the
        // document and the stored destination.
        if (c.end == FlowEnd::kDone) {
            EXPECT_FALSE(host->CurrentImage().Equals(before));
        } else {
            EXPECT_TRUE(host->CurrentImage().Equals(before));
            EXPECT_EQ(environ->DestinationCode(), kDestination);
        }
        // The model change question is the only one this case may ask.
        if (std::string(c.fault) == "other-destination") {
            EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_AppMess_ChangeModel"}));
        }
    }
}

} // namespace
