// The clone manager and the radio flows in virtual time, against the
// simulated transceiver running in-process behind a fake serial device.
#include "CloneTestData.h"
#include "FakeSerialDevice.h"
#include "FolderPlatform.h"
#include "ManualTimeSource.h"
#include "RecordingFlowHost.h"
#include "ScriptedPresenter.h"

#include "app/RadioFlows.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneMessages.h"
#include "clone/CloneProgressView.h"
#include "clone/CloneRanges.h"
#include "clone/CloneSettings.h"
#include "clone/indCloneMan.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DestinationRules.h"
#include "sim/SimRadio.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kDestination = 0;

// Remembers what the progress view was told.
class RecordingProgress : public CloneProgressView {
public:
    void Open() override { ++opened; }
    // Each Paint appends its filled-cell figure, so figures holds the whole sequence the view was
    // given; the two counts keep only the last call.
    void Paint(int filled, int dataCount, int expected) override {
        figures.push_back(filled);
        lastCount = dataCount;
        lastExpected = expected;
    }
    void Close() override { ++closed; }
    int opened = 0;
    int closed = 0;
    std::vector<int> figures;
    int lastCount = 0;
    int lastExpected = 0;
};

// One write the program made: the line speed at that moment and the bytes.
struct LineWrite {
    unsigned baud;
    Bytes bytes;
};

class CloneManagerTest : public ::testing::Test {
protected:
    CloneManagerTest() {
        clock.SetStepPerRead(1); // lets the input flush's busy wait end
        environ->SetComPort(1);
        environ->SetComSpeedHigh(1);
        environ->SetTransType(3);
        environ->SetDestinationCode(kDestination);
        // Events reach Listen with this fixture as context; the destructor removes the same pair
        // so no event lands on a destroyed fixture.
        events.Subscribe(&CloneManagerTest::Listen, this);
        // Every test starts with a manager talking to a radio holding the default image and a
        // default configuration; tests that need something else call UseRadio again.
        UseRadio(DefaultImageOf(kDestination), {});
    }
    ~CloneManagerTest() override { events.Unsubscribe(&CloneManagerTest::Listen, this); }

    static void Listen(void* context, const cmcEvent& ev) {
        auto* self = static_cast<CloneManagerTest*>(context);
        // Keeps only the busy, done and main-window events with their first argument, the pairs
        // the exchange tests compare.
        if (ev.id == EventId::kCloneBusy || ev.id == EventId::kCloneDone ||
            ev.id == EventId::kActivateMain)
            self->cloneEvents.push_back({ev.id, static_cast<int>(ev.a)});
    }

    // Builds the clone manager over a fresh fake port with a simulated radio.
    void UseRadio(const cmcEeprom& image, SimRadioConfig config) {
        // The flows refer to the manager, so they are dropped before it, and the old radio is
        // replaced only after the manager that wrote to it is gone.
        flows.reset();
        manager.reset();
        radio = std::make_unique<SimRadio>(image, config);
        auto owned = std::make_unique<FakeSerialDevice>();
        // Non-owning pointer kept for the tests' own settings; the device itself ends up owned by
        // the manager through comm and driver.
        device = owned.get();
        // Each write is answered at once: it is recorded with the speed the line had, the optional
        // hook may swap the radio, and whatever the radio answers is queued as input for the next
        // read.
        device->SetResponder([this](FakeSerialDevice& d, const Bytes& written) {
            writes.push_back({d.Settings().baud, written});
            if (beforeInput)
                beforeInput();
            radio->Receive(written);
            d.QueueInput(radio->TakeOutput());
        });
        auto comm = std::make_unique<cmcComm>(
            std::move(owned), [](int port) { return "/dev/fake" + std::to_string(port); });
        auto driver = std::make_unique<cmcCloneDrv>(
            std::move(comm),
            cmcCloneDrv::TransTypeStore{[this] { return settings.TransType(); },
                                        [this](int type) { settings.SetTransType(type); }});
        manager =
            std::make_unique<indCloneMan>(std::move(driver), settings, EnglishTexts(), &events);
        manager->SetProgressView(&progress);
        // These two values appear in the frames as the bytes 0x32 0x51 0x00 0x00, as the read test
        // checks.
        manager->SetParams(0x3251, 0);
    }

    void UseFlows() {
        host = std::make_unique<RecordingFlowHost>(*environ);
        host->CurrentImage() = DefaultImageOf(kDestination);
        flows = std::make_unique<RadioFlows>(*manager, *environ, *host, EnglishTexts(), events);
        // No event loop runs in virtual time: the flow ends during a clock advance and the
        // callback only stores the outcome.
        flows->SetOnEnd([this](const FlowOutcome& o) { outcome = o; });
    }

    // Runs virtual time until the predicate holds; after 60 s it reports a
    // failure and gives up.
    template <class Pred> bool RunUntil(Pred done) {
        // At most 6000 steps of 10 ms; the check after the loop catches an end reached during the
        // last advance.
        for (int ms = 0; ms < 60000; ms += 10) {
            if (done())
                return true;
            clock.Advance(10);
        }
        if (done())
            return true;
        ADD_FAILURE() << "not done after 60 s of virtual time";
        return false;
    }

    std::optional<dst_CDrv_Result>
    RunExchange(const std::function<bool(indCloneMan::Done)>& start) {
        std::optional<dst_CDrv_Result> result;
        EXPECT_TRUE(start([&](dst_CDrv_Result& r) { result = r; }));
        RunUntil([&] { return result.has_value(); });
        clock.Advance(50); // deliver the events posted at the end
        return result;
    }

    std::optional<FlowOutcome> RunFlow(void (RadioFlows::*flow)()) {
        outcome.reset();
        (flows.get()->*flow)();
        RunUntil([&] { return outcome.has_value(); });
        clock.Advance(50); // deliver the events the flow posted last
        return outcome;
    }

    // Collapses runs of writes at one speed into the order speeds were used: writes at 9600, 9600,
    // 38400 give {9600, 38400}; a speed used again after another appears a second time.
    std::vector<unsigned> OpenBauds() const {
        std::vector<unsigned> bauds;
        for (const LineWrite& w : writes)
            if (bauds.empty() || bauds.back() != w.baud)
                bauds.push_back(w.baud);
        return bauds;
    }

    static std::unique_ptr<indEnviron> MakeEnviron(const QTemporaryDir& folder) {
        return std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot,
                                            std::vector<std::string>{"/opt/rw6810pn"},
                                            FolderPlatform(folder, ScreenSize{1024, 768}));
    }

    QTemporaryDir dir;
    ManualTimeSource clock;
    // The scope takes clock, so clock must be declared before it.
    TimeSourceScope scope{clock};
    ScriptedPresenter presenter{EnglishTexts()};
    // Built from dir above; settings below takes *environ, so the order of these members matters.
    std::unique_ptr<indEnviron> environ = MakeEnviron(dir);
    EnvironCloneSettings settings{*environ};
    cmcEvMan events;
    std::vector<std::pair<int, int>> cloneEvents;
    RecordingProgress progress;

    std::unique_ptr<SimRadio> radio;
    FakeSerialDevice* device = nullptr;
    std::vector<LineWrite> writes;
    std::function<void()> beforeInput;
    // Declared after radio, writes and beforeInput, so it is destroyed before them and the
    // responder held by its device never outlives what it uses.
    std::unique_ptr<indCloneMan> manager;

    std::unique_ptr<RecordingFlowHost> host;
    // Declared after manager and so destroyed before it, since the flows keep a reference to the
    // manager.
    std::unique_ptr<RadioFlows> flows;
    std::optional<FlowOutcome> outcome;
};

// --- Configuration, ranges, texts, progress figure -----------------------------

TEST(CloneManagerTables, RangesCoverTheImageAndTheWritableParts) {
    const AddressRangeList& read = CloneRanges::ReadRanges();
    // The read list is one range over the whole image and a second entry whose last lies below its
    // first and adds no bytes: 0x189F + 1 = 6304 is the total.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (AddressRange{0x0000, 0x189F}));
    EXPECT_LT(read[1].last, read[1].first);
    EXPECT_EQ(CloneRanges::ByteCount(read), 6304);

    const AddressRangeList& write = CloneRanges::WriteRanges();
    // The write list has 24 real ranges and the same kind of empty last entry; its 6265 bytes are
    // 39 fewer than a read.
    ASSERT_EQ(write.size(), 25u);
    EXPECT_LT(write[24].last, write[24].first);
    EXPECT_EQ(CloneRanges::ByteCount(write), 6265);
    // The gaps the radio keeps for itself.
    for (int address : {0x0CF0, 0x0CFF, 0x1881, 0x1887, 0x1890, 0x189F})
        for (int i = 0; i < 24; ++i)
            EXPECT_FALSE(address >= write[i].first && address <= write[i].last) << address;
}

TEST(CloneManagerTables, SpeedScriptSelectsTheSpeedAtTheBaseSettings) {
    // The script opens with the line settings in parentheses and 20 0xFE bytes; the last argument
    // only changes the byte before FD, 01 for true and 00 for false.
    EXPECT_EQ(
        indCloneMan::SpeedScript("9600,N,8,1", 0x3251, 0, true),
        "(9600,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 32510000 0000 02 01 FD");
    EXPECT_EQ(
        indCloneMan::SpeedScript("19200,N,8,1", 0x3251, 0, false),
        "(19200,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 32510000 0000 02 00 FD");
}

TEST(CloneManagerTables, ProgressLightsAllCellsShortlyBeforeTheEnd) {
    // The expected figures match floor(33 × count ÷ expected): 2848 × 33 = 93984, divided by 6265
    // gives 15.001, so 15, while 2847 gives 14.996, so 14. An expected count of zero gives 0.
    EXPECT_EQ(CloneProgress::Filled(2847, 6265), 14);
    EXPECT_EQ(CloneProgress::Filled(2848, 6265), 15);
    EXPECT_EQ(CloneProgress::Filled(6075, 6265), 31);
    EXPECT_EQ(CloneProgress::Filled(6076, 6265), 32);
    EXPECT_EQ(CloneProgress::Filled(6265, 6265), 33);
    EXPECT_EQ(CloneProgress::Filled(100, 0), 0);
}

TEST(CloneManagerTables, ErrorTextsHaveTheHeadlineAndTheHintsOfTheirCode) {
    const std::string check = "Check the following:";
    const std::string port = " - The COM port settings.";
    const std::string cable = " - Cloning cable connections.";
    const std::string power = " - transceiver power is ON.";
    const std::string software =
        " - Appropriate cloning software for the transceiver is being used.";
    const std::string revision = " - The revision number of the transceiver.";
    // The hint block most codes share; codes 10, 11, 12 and 14 drop or add hint lines, while 13
    // and 16 carry their own text.
    const std::string basic = check + "\n" + port + "\n" + cable + "\n" + power;
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {0, ""},
        {1, "Cannot Clone.\n\n" + basic},
        {2, "Cannot access COM 5.\n\n" + basic},
        {4, "Cannot access COM port.\n\n" + basic},
        {5, "No answer from transceiver.\n\n" + basic},
        {6, "Illegal data.\n\n" + basic},
        {7, "Data counter error.\n\n" + basic},
        {8, "There is not enough data.\n\n" + basic},
        {9, "Data overflow.\n\n" + basic},
        {10, "Cannot write cloning data.\n\n" + check + "\n" + cable + "\n" + power},
        {11, "Illegal information.\n\n" + basic + "\n" + software + "\n" + revision},
        {12, "Illegal information.\n\n" + basic + "\n" + software + "\n" + revision},
        {13, "Transceiver version does not match.\n\n"
             "The transceiver cannot be programmed with the current setting."},
        {14, "Connected transceiver is not compatible model.\n\n" + check + "\n" + software + "\n" +
                 revision},
        {15, "Illegal data.\n\n" + basic},
        {16, "Please update to the latest version.\n\n"},
        {17, "Cannot Clone.\n\n" + basic},
    };
    // Port number 5 with no device path fills the headline of code 2.
    for (const Case& c : cases)
        EXPECT_EQ(CloneErrorText(EnglishTexts(), c.code, ClonePortInfo{5, "", {}}), c.text)
            << c.code;

    // A port the user may not open: the headline keeps the number, the
    // second part names the device and the group.
    EXPECT_EQ(CloneErrorText(EnglishTexts(), 2,
                             ClonePortInfo{3, "", SerialOpenStatus::kPermissionDenied,
                                           "/dev/serial/by-id/usb-cable-if00-port0"}),
              "Cannot access COM 3.\n\n" + basic +
                  "\n\nYou may not use the serial device /dev/serial/by-id/usb-cable-if00-port0.\n"
                  "Add your user to the \"dialout\" group (sudo usermod -a -G dialout $USER), "
                  "then log out and log in again.");
    // With a path in the port info, the headline names the path instead of the number.
    EXPECT_EQ(CloneErrorText(EnglishTexts(), 2, ClonePortInfo{3, "/dev/ttyUSB7", {}}),
              "Cannot access COM /dev/ttyUSB7.\n\n" + basic);
}

// --- Exchanges -------------------------------------------------------------------

TEST_F(CloneManagerTest, QueryRunsAtTheBaseSettingsWithoutScript) {
    const auto result = RunExchange([&](auto done) { return manager->Query(done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 11); // no answer check installed
    ASSERT_FALSE(writes.empty());
    // A query never leaves the base speed, 9600 for transfer type 3 with the high flag set.
    EXPECT_EQ(OpenBauds(), (std::vector<unsigned>{9600}));
    // No request preamble before the first read or write.
    EXPECT_EQ(Bytes(writes[0].bytes.begin(), writes[0].bytes.begin() + 5),
              (Bytes{0xFE, 0xFE, 0xEE, 0xEF, 0xE0}));
    // The query reports two events, both with argument 0, and opens no progress view.
    EXPECT_EQ(cloneEvents, (std::vector<std::pair<int, int>>{{40, 0}, {41, 0}}));
    EXPECT_EQ(progress.opened, 0);
    EXPECT_EQ(manager->LastMessage().rfind("Illegal information.", 0), 0u);
    // The failed query shows exactly one message, with the error icon.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].style & MsgStyle::kIconMask, MsgStyle::kIconError);
}

TEST_F(CloneManagerTest, ReadSwitchesSpeedByScriptAndShowsProgress) {
    struct Case {
        int transType;
        int speedHigh;
        std::vector<unsigned> bauds;
        bool echo;
    };
    // Transfer type and speed flag decide both speeds, the first for the script and the second for
    // the data: type 4 without the high flag goes 4800 then 9600. Type 0 runs with the echoing
    // radio.
    for (const Case& c : {Case{0, 1, {19200, 38400}, true}, Case{3, 1, {9600, 38400}, false},
                          Case{4, 0, {4800, 9600}, false}}) {
        SCOPED_TRACE(c.transType);
        SimRadioConfig config;
        config.echo = c.echo;
        UseRadio(DefaultImageOf(kDestination), config);
        writes.clear();
        cloneEvents.clear();
        // Resetting by assignment keeps the object's address, which SetProgressView handed to the
        // manager.
        progress = RecordingProgress();
        environ->SetTransType(c.transType);
        environ->SetComSpeedHigh(c.speedHigh);
        manager->SetParams(0x3251, 0);
        manager->SetImageSize(EepromMap::kImageSize);
        // An empty image check lets the read succeed without further checks on the received image.
        manager->SetImageCheck([](dst_CDrv_Result&) {});
        const auto result =
            RunExchange([&](auto done) { return manager->Read(CloneRanges::ReadRanges(), done); });
        ASSERT_TRUE(result);
        EXPECT_EQ(result->code, 0);
        EXPECT_EQ(OpenBauds(), c.bauds);
        // The speed script frame: 20 0xFE bytes, the fixed bytes with the two parameter bytes, and
        // the speed flag just before the closing 0xFD.
        Bytes script(20, 0xFE);
        script.insert(script.end(), {0xEE, 0xEF, 0xE8, 0x32, 0x51, 0x00, 0x00, 0x00, 0x00, 0x02,
                                     static_cast<std::uint8_t>(c.speedHigh), 0xFD});
        EXPECT_EQ(writes[0].bytes, script);
        // The read request follows as the second write, with 14 0xFE bytes.
        Bytes request(14, 0xFE);
        request.insert(request.end(), {0xEE, 0xEF, 0xE2, 0x32, 0x51, 0x00, 0x00, 0xFD});
        EXPECT_EQ(writes[1].bytes, request);
        EXPECT_EQ(manager->ExpectedBytes(), 6304);
        EXPECT_EQ(manager->DataCount(), 6304);
        EXPECT_EQ(result->image.Size(), EepromMap::kImageSize);
        // All 0x18A0 = 6304 bytes of the read range must match the radio byte for byte.
        EXPECT_TRUE(
            std::equal(result->image.Data(), result->image.Data() + 0x18A0, radio->Image().Data()));
        // No event 40 for a read: its progress stands in for it.
        EXPECT_EQ(cloneEvents, (std::vector<std::pair<int, int>>{{42, 0}, {41, 1}}));
        EXPECT_EQ(progress.opened, 1);
        EXPECT_EQ(progress.closed, 1);
        // At least three paintings, never falling, from 0 to all 33 cells.
        ASSERT_GE(progress.figures.size(), 3u);
        EXPECT_TRUE(std::is_sorted(progress.figures.begin(), progress.figures.end()));
        EXPECT_EQ(progress.figures.front(), 0);
        EXPECT_EQ(progress.figures.back(), 33);
        EXPECT_EQ(manager->LastMessage(), "");
    }
}

TEST_F(CloneManagerTest, WriteSendsTheWritableRangesIn200Frames) {
    environ->SetTransType(1);
    SimRadioConfig config;
    config.echo = true;
    // A blank radio means any address the write leaves out stays 0, which the loop below checks.
    cmcEeprom blank;
    blank.Resize(EepromMap::kImageSize);
    UseRadio(blank, config);
    cmcEeprom image = DefaultImageOf(kDestination);
    // a × 13 + 1 gives 1, 14, 27 and so on, so a byte landing at the wrong address shows.
    for (int a = 0; a < 0x18A0; ++a)
        image.SetByte(a, static_cast<std::uint8_t>(a * 13 + 1));
    manager->SetParams(0x3251, 0);
    manager->SetImageSize(EepromMap::kImageSize);
    const auto result = RunExchange(
        [&](auto done) { return manager->Write(image, CloneRanges::WriteRanges(), done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 0);
    EXPECT_EQ(manager->FrameCount(), 200);
    EXPECT_EQ(manager->DataCount(), 6265);
    EXPECT_EQ(radio->Counters().writes, 1);
    // Each address is looked up in the write ranges, where first <= last skips the empty entry;
    // written addresses must hold the image's byte and all others 0.
    for (int a = 0; a < 0x18A0; ++a) {
        bool written = false;
        for (const AddressRange& r : CloneRanges::WriteRanges())
            written = written || (r.first <= r.last && a >= r.first && a <= r.last);
        ASSERT_EQ(radio->Image().GetByte(a), written ? image.GetByte(a) : 0) << a;
    }
    EXPECT_EQ(progress.figures.back(), 33);
}

TEST_F(CloneManagerTest, StartingWhileBusyIsRefusedWithoutMessage) {
    std::optional<int> code;
    // Without a clock advance the query keeps running, so the three starts below meet a busy
    // manager.
    ASSERT_TRUE(manager->Query([&](dst_CDrv_Result& r) { code = r.code; }));
    EXPECT_TRUE(manager->Busy());
    cmcEeprom image = DefaultImageOf(kDestination);
    // A refused start returns false and must never call its callback.
    EXPECT_FALSE(manager->Read(CloneRanges::ReadRanges(), [](dst_CDrv_Result&) { FAIL(); }));
    EXPECT_FALSE(
        manager->Write(image, CloneRanges::WriteRanges(), [](dst_CDrv_Result&) { FAIL(); }));
    EXPECT_FALSE(manager->Query([](dst_CDrv_Result&) { FAIL(); }));
    RunUntil([&] { return code.has_value(); });
    EXPECT_EQ(manager->Operation(), 1);
    // Refusals show nothing; the one message is the failed query's.
    EXPECT_EQ(presenter.shown.size(), 1u); // only the query's own message
}

TEST_F(CloneManagerTest, PortThatCannotOpenNamesTheSettingsPortNumber) {
    environ->SetComPort(5);
    // Opening the fake device fails with permission denied.
    device->SetOpenResult({SerialOpenStatus::kPermissionDenied, 13});
    manager->SetAnswerCheck([](dst_CDrv_Result&) {});
    const auto result = RunExchange([&](auto done) { return manager->Query(done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 2);
    // The headline takes the port number, 5, from the settings, while the hint names the device
    // path the fake comm built from it.
    EXPECT_EQ(manager->LastMessage().rfind("Cannot access COM 5.\n\nCheck the following:", 0), 0u);
    EXPECT_NE(manager->LastMessage().find("the serial device /dev/fake5.\nAdd your user to the "
                                          "\"dialout\" group"),
              std::string::npos);
}

// --- Flows -------------------------------------------------------------------------

TEST_F(CloneManagerTest, ReadFlowTakesTheRadiosImage) {
    cmcEeprom image = DefaultImageOf(kDestination);
    image.WriteBlock(0x14D0, reinterpret_cast<const std::uint8_t*>("Flow test 123456"), 16);
    SimRadioConfig config;
    config.options = 0x0B; // marine, high power, receive expand
    UseRadio(image, config);
    UseFlows();
    const auto end = RunFlow(&RadioFlows::ReadFromRadio);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end, FlowEnd::kDone);
    // A radio of the test destination needs no question.
    EXPECT_TRUE(presenter.AskedKeys().empty());
    cmcEeprom expected = image;
    // The expected document is the radio image after the destination rules, using the flags the
    // read took from the radio's options.
    DestinationRules::Apply(expected, DefaultImageOf(kDestination), kDestination, environ->Flags());
    EXPECT_TRUE(host->CurrentImage().Equals(expected));
    // The read document is marked modified and has no file name yet.
    EXPECT_TRUE(host->IsModified());
    EXPECT_FALSE(host->HasFileName());
    EXPECT_EQ(environ->Flags(), (DestinationFlags{1, 0, 1, 1}));
    EXPECT_EQ(flows->ModelInformation().CommentText(), "Flow test 123456");
    // The read flow queries the radio twice.
    EXPECT_EQ(radio->Counters().queries, 2);
}

TEST_F(CloneManagerTest, FlowChecksSetTheirCodesAndLeaveTheDocumentAlone) {
    struct Case {
        std::optional<SimFault> fault;
        int code;
        std::string headline;
        bool badSignature = false;
    };
    const Case cases[] = {
        {SimFault::kWrongModel, 5, "No answer from transceiver."},
        {SimFault::kWrongVariant, 14, "Connected transceiver is not compatible model."},
        {SimFault::kShortInfo, 11, "Illegal information."},
        {std::nullopt, 15, "Illegal data.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        cmcEeprom image = DefaultImageOf(kDestination);
        // Byte 0x1880 set to 2 makes the received image fail with code 15, without any simulator
        // fault.
        if (c.badSignature)
            image.SetByte(0x1880, 2);
        SimRadioConfig config;
        if (c.fault)
            config.faults.Add(*c.fault);
        UseRadio(image, config);
        UseFlows();
        // The test's own change, then marked saved, gives a document that the failed read must
        // leave exactly as it was.
        host->CurrentImage().SetByte(0x100, 0x42);
        host->MarkSaved();
        const cmcEeprom before = host->CurrentImage();
        const auto end = RunFlow(&RadioFlows::ReadFromRadio);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->end, FlowEnd::kCloneFailed);
        EXPECT_EQ(end->code, c.code);
        EXPECT_EQ(manager->LastMessage().rfind(c.headline + "\n\n", 0), 0u)
            << manager->LastMessage();
        EXPECT_TRUE(host->CurrentImage().Equals(before));
        EXPECT_EQ(environ->DestinationCode(), kDestination);
    }
}

TEST_F(CloneManagerTest, RadioThatChangesDestinationBetweenQueriesGivesCode13) {
    UseFlows();
    SimRadioConfig other;
    other.destination = 4;
    // Runs before each write reaches the radio; once the first query has been answered it swaps in
    // a radio of destination 4 and clears itself, so the swap happens once. The responder then
    // passes that same write to the new radio.
    beforeInput = [&] {
        if (radio->Counters().queries == 1) {
            radio = std::make_unique<SimRadio>(DefaultImageOf(4), other);
            beforeInput = nullptr;
        }
    };
    const cmcEeprom before = host->CurrentImage();
    const auto end = RunFlow(&RadioFlows::ReadFromRadio);
    ASSERT_TRUE(end);
    // The second query sees another destination than the first, which ends the flow with code 13.
    EXPECT_EQ(end->code, 13);
    EXPECT_EQ(manager->LastMessage(), "Transceiver version does not match.\n\n"
                                      "The transceiver cannot be programmed with the current "
                                      "setting.");
    EXPECT_TRUE(host->CurrentImage().Equals(before));
}

TEST_F(CloneManagerTest, ReadFromRadioOfAnotherDestinationAsksFirst) {
    SimRadioConfig config;
    config.destination = 2;
    UseRadio(DefaultImageOf(2), config);
    UseFlows();
    const cmcEeprom before = host->CurrentImage();

    // First run: Cancel keeps the old destination and nothing is read.
    presenter.answers = {MsgAnswer::kCancel};
    auto end = RunFlow(&RadioFlows::ReadFromRadio);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end, FlowEnd::kDestinationDiffers);
    EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_AppMess_ChangeModel"}));
    EXPECT_EQ(environ->DestinationCode(), kDestination);
    EXPECT_EQ(radio->Counters().reads, 0);
    EXPECT_TRUE(host->CurrentImage().Equals(before));

    presenter.Clear();
    end = RunFlow(&RadioFlows::ReadFromRadio); // OK by default
    // Accepting only switches the destination to 2; the flow still ends without a read.
    EXPECT_EQ(end->end, FlowEnd::kDestinationDiffers);
    EXPECT_EQ(environ->DestinationCode(), 2);
    EXPECT_EQ(radio->Counters().reads, 0);
    // Third run: the destinations match, so it reads; the asked keys are still the second run's
    // single question, since the presenter was not cleared and this run asks nothing.
    end = RunFlow(&RadioFlows::ReadFromRadio);
    EXPECT_EQ(end->end, FlowEnd::kDone);
    EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_AppMess_ChangeModel"}));
    EXPECT_EQ(radio->Counters().reads, 1);
}

TEST_F(CloneManagerTest, HiddenWindowTakesTheRadiosDestinationWithoutAsking) {
    // With no destination set and the main window hidden, the query takes the radio's 7 and a
    // default document for it without asking.
    environ->SetDestinationCode(indEnviron::kNoDestination);
    SimRadioConfig config;
    config.destination = 7;
    UseRadio(DefaultImageOf(7), config);
    UseFlows();
    host->SetMainWindowVisible(false);
    const auto end = RunFlow(&RadioFlows::QueryModelInfo);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end, FlowEnd::kDone);
    EXPECT_TRUE(presenter.AskedKeys().empty());
    EXPECT_EQ(environ->DestinationCode(), 7);
    EXPECT_TRUE(host->CurrentImage().Equals(DefaultImageOf(7)));
}

TEST_F(CloneManagerTest, WriteFlowAsksAndRefusesAccordingToTheMarks) {
    UseFlows();
    // Turns a memory channel on with the given receive frequency by decoding it, changing it and
    // encoding it back into the document.
    const auto setChannel = [&](int index, std::uint32_t hz) {
        datCh channel = ChannelCodec::Decode(host->CurrentImage(), kKindMemory, index);
        channel.inUse = true;
        channel.rxHz = hz;
        ChannelCodec::Encode(channel, host->CurrentImage());
    };

    // No marks: the plain confirmation, then the write and its success.
    auto end = RunFlow(&RadioFlows::WriteToRadio);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end, FlowEnd::kDone);
    EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_Mess_Confirm_CloneWrite",
                                                               "GI_Mess_CloneWrite_Succeeded"}));
    EXPECT_EQ(radio->Counters().writes, 1);
    // A successful write flow queries the radio three times and writes once.
    EXPECT_EQ(radio->Counters().queries, 3);

    // A warning only: the warning question; Cancel writes nothing.
    setChannel(5, 150000000);
    presenter.Clear();
    presenter.answers = {MsgAnswer::kCancel};
    end = RunFlow(&RadioFlows::WriteToRadio);
    EXPECT_EQ(end->end, FlowEnd::kCancelled);
    EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_Mess_DataWarn"}));
    EXPECT_EQ(radio->Counters().writes, 1);

    // An error: refused before any question.
    setChannel(6, 200000000);
    presenter.Clear();
    end = RunFlow(&RadioFlows::WriteToRadio);
    EXPECT_EQ(end->end, FlowEnd::kDataErrors);
    EXPECT_EQ(presenter.AskedKeys(), (std::vector<std::string>{"GI_Mess_DataError"}));
    EXPECT_EQ(radio->Counters().writes, 1);
}

TEST_F(CloneManagerTest, FailedWriteReportsTheDriversCode) {
    for (SimFault fault : {SimFault::kRefuseWrite, SimFault::kNoWriteAnswer}) {
        SimRadioConfig config;
        config.faults.Add(fault);
        UseRadio(DefaultImageOf(kDestination), config);
        UseFlows();
        const cmcEeprom before = host->CurrentImage();
        const auto end = RunFlow(&RadioFlows::WriteToRadio);
        ASSERT_TRUE(end);
        // A refused write gives 10 and a missing answer gives 5, and neither changes the document.
        EXPECT_EQ(end->code, fault == SimFault::kRefuseWrite ? 10 : 5);
        EXPECT_TRUE(host->CurrentImage().Equals(before));
    }
}

} // namespace
