// rw6810pn-cli radio info|read|write: asks the radio for its model
// information, reads it into a clone file, or writes a clone file into it,
// through the same clone manager and flows as the window. The port, speed
// and transmission type default to the stored settings; a device path may
// stand in for the port number.
#include "CliEnviron.h"
#include "CliUsage.h"
#include "ConfirmationAnswers.h"
#include "FileCommandArgs.h"
#include "FileErrorNote.h"
#include "RadioCommand.h"
#include "RadioNotes.h"
#include "TerminalProgress.h"

#include "app/AppObjects.h"
#include "app/HeadlessMainView.h"
#include "app/RadioFlows.h"
#include "app/indMain.h"
#include "base/PortNumber.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneSettings.h"
#include "clone/PortMap.h"
#include "clone/PosixSerialDevice.h"
#include "clone/dst_CDrv_Result.h"
#include "clone/indCloneMan.h"
#include "files/QcfDocumentFile.h"
#include "files/QcfMessages.h"
#include "files/cmcQcfFile.h"
#include "text/AppMessageBox.h"
#include "text/TerminalText.h"
#include "text/cmcGTex.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cli {

namespace {

constexpr const char* kUsage =
    "radio info|read|write [--port NUMBER|PATH] [--speed high|normal] [--trans-type 0..4]\n"
    "                    [--destination N] (info | read -o FILE.qcf [--accept-destination]\n"
    "                    | write FILE.qcf [--yes] [--accept-destination])\n"
    "  --port takes a number as list ports gives it or a device path; the speed\n"
    "  search starts at --trans-type (else at the stored type), and the type that\n"
    "  answers is used for the rest of the run";

struct RadioArgs {
    std::string action;
    std::optional<int> port;
    std::string portPath;
    std::optional<int> speedHigh;
    std::optional<int> transType;
    std::optional<int> destination;
    std::string output;
    std::string input;
    bool acceptDestination = false;
    bool yes = false;
};

int Number(const std::string& option, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw UsageError{option + " takes a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'"};
    return value;
}

RadioArgs ParseRadioArgs(int argc, char** argv) {
    if (argc < 3)
        throw UsageError{"missing action"};
    RadioArgs args;
    args.action = argv[2];
    if (args.action != "info" && args.action != "read" && args.action != "write")
        throw UsageError{"unknown action '" + args.action + "'"};
    std::vector<std::string> positional;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        if (arg == "--port") {
            const std::string text = value();
            if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
                args.port = Number(arg, text, kPortMin, kPortMax);
            else if (!text.empty())
                args.portPath = text;
            else
                throw UsageError{"--port needs a number or a device path"};
        } else if (arg == "--speed") {
            const std::string text = value();
            if (text != "high" && text != "normal")
                throw UsageError{"--speed takes high or normal, not '" + text + "'"};
            args.speedHigh = text == "high" ? 1 : 0;
        } else if (arg == "--trans-type") {
            args.transType = Number(arg, value(), 0, 4);
        } else if (arg == "--destination") {
            args.destination = Number(arg, value(), 0, 15);
        } else if (arg == "-o" && args.action == "read") {
            args.output = value();
        } else if (arg == "--accept-destination" && args.action != "info") {
            args.acceptDestination = true;
        } else if (arg == "--yes" && args.action == "write") {
            args.yes = true;
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError{"unknown option '" + arg + "'"};
        } else {
            positional.push_back(arg);
        }
    }
    if (args.action == "write") {
        if (positional.size() != 1)
            throw UsageError{"write takes one clone file"};
        args.input = positional[0];
    } else if (!positional.empty()) {
        throw UsageError{"unexpected argument '" + positional[0] + "'"};
    }
    if (args.action == "read" && args.output.empty())
        throw UsageError{"read needs -o FILE.qcf"};
    return args;
}

void PrintModelInformation(const ModelInfoBlock& info) {
    std::printf("Model:         %s\n", Texts().GetText("GI_AppInd_Model").c_str());
    std::printf("Serial number: %s\n", TerminalText(info.SerialText()).c_str());
    std::printf("Comment:       %s\n", TerminalText(info.CommentText()).c_str());
    std::printf("Destination:   %s\n", info.DestinationText().c_str());
    const std::uint8_t bits = info.Options();
    std::printf("Marine:        %s\n",
                ModelInfoBlock::FlagText(bits & ModelInfo::kMarineBit).c_str());
    std::printf("FM narrow:     %s\n",
                ModelInfoBlock::FlagText(bits & ModelInfo::kNarrowFmBit).c_str());
    std::printf("High power:    %s\n",
                ModelInfoBlock::FlagText(bits & ModelInfo::kHighPowerBit).c_str());
    std::printf("RX expand:     %s\n",
                ModelInfoBlock::FlagText(bits & ModelInfo::kRxExpandBit).c_str());
}

// What the flow's end means for the command: its status, and the model
// information or the file read.
// The questions of the flows answered from the options, the messages of
// the clone manager and the clone files on standard error.
class RadioAnswers final : public MessagePresenter {
public:
    explicit RadioAnswers(const RadioArgs& args)
        : args_(args), previous_(SetMessagePresenter(this)) {}
    ~RadioAnswers() override { SetMessagePresenter(previous_); }

    int Show(const QString& wide, const QString&, unsigned) override {
        const std::string text = wide.toLocal8Bit().toStdString();
        if (Is(text, "GI_AppMess_ChangeModel")) {
            if (args_.action != "info" && args_.acceptDestination)
                return MsgAnswer::kOk;
            declinedDestination = args_.action != "info";
            return MsgAnswer::kCancel;
        }
        if (Is(text, "GI_Mess_DataWarn")) {
            if (args_.yes || AskYes(text))
                return MsgAnswer::kOk;
            declinedWarnings = true;
            std::fprintf(stderr, "%s\n(use --yes to write anyway)\n", text.c_str());
            return MsgAnswer::kCancel;
        }
        // The confirmation is a note, as the read's is: standard output
        // carries only results.
        if (Is(text, "GI_Mess_CloneWrite_Succeeded")) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return MsgAnswer::kOk;
        }
        // The command itself is the confirmation of a write.
        if (Is(text, "GI_Mess_Confirm_CloneWrite"))
            return MsgAnswer::kOk;
        std::fprintf(stderr, "%s\n", text.c_str());
        return MsgAnswer::kOk;
    }

    bool declinedDestination = false;
    bool declinedWarnings = false;

private:
    static bool Is(const std::string& text, const char* key) {
        return text == Texts().GetEntry(key);
    }

    const RadioArgs& args_;
    MessagePresenter* previous_;
};

// Where the destination that differs from the transceiver's came from.
std::string OurDestination(const RadioArgs& args) {
    if (args.destination)
        return "--destination";
    return args.action == "write" ? "the file's destination" : "the stored destination";
}

// After a failed exchange: the device behind the port number, or why the
// device given could not be opened.
void PrintPortNote(const RadioArgs& args, const FlowOutcome& outcome, const cmcCloneDrv& driver,
                   PortMap& portMap) {
    const SerialOpenResult open = outcome.code == CloneCode::kCannotOpen
                                      ? driver.LastOpenResult()
                                      : SerialOpenResult{SerialOpenStatus::kOpened, 0};
    if (!args.portPath.empty())
        PrintDeviceFailure(args.portPath, open);
    else
        PrintPortDevice(Environ().ComPort(), portMap.PortPath(Environ().ComPort()), open);
}

int Finish(const RadioArgs& args, const std::optional<FlowOutcome>& outcome,
           const RadioAnswers& answers, indMain& controller) {
    if (!outcome)
        return kExitDataError;
    switch (outcome->end) {
    case FlowEnd::kDone:
        break;
    case FlowEnd::kDestinationDiffers:
        if (args.action == "info")
            break;
        if (answers.declinedDestination) {
            std::fprintf(stderr, "%s\n", Texts().GetEntry("GI_AppMess_ChangeModel").c_str());
            PrintDestinations(OurDestination(args), Environ().DestinationCode(),
                              controller.Flows().ModelInformation().Destination());
            std::fprintf(stderr, "(use --accept-destination to take over the transceiver's)\n");
        }
        return kExitDataError;
    case FlowEnd::kCancelled:
        if (!answers.declinedWarnings)
            std::fprintf(stderr, "rw6810pn-cli radio: cancelled\n");
        return kExitDataError;
    case FlowEnd::kBusy:
    case FlowEnd::kCloneFailed:
    case FlowEnd::kDataErrors:
        return kExitDataError;
    }

    RadioFlows& flows = controller.Flows();
    if (args.action == "info") {
        PrintModelInformation(flows.ModelInformation());
    } else if (args.action == "read") {
        FileFailure failure;
        const int code =
            SaveCloneFile(PathArgument(args.output), controller.CurrentImage(), flows.Identity(),
                          Environ().DestinationCode(), &Texts(), &failure);
        if (code != 0) {
            PrintFileErrorNote(args.output, failure);
            return kExitDataError;
        }
        std::fprintf(stderr, "Read %s (%s) into %s\n", Texts().GetText("GI_AppInd_Model").c_str(),
                     flows.ModelInformation().DestinationText().c_str(),
                     EscapeControls(args.output).c_str());
    }
    return kExitOk;
}

// Whether a clone file could be saved at the path, checked before the radio
// is asked anything: an existing target must be a regular file that may be
// written, and its folder must take the temporary file a save writes first.
// Answers the clone-file code of the problem (kOk for none) and why.
struct OutputCheck {
    int code = QcfResult::kOk;
    FileFailure failure;
};

OutputCheck OutputProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return {QcfResult::kFileAccess,
                    FileFailure::Refused(FileFailure::Refusal::kNotRegular)};
        if (access(path.c_str(), W_OK) != 0)
            return {QcfResult::kFileOpen, FileFailure::System(errno)};
        target = fs::canonical(target, error);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0)
        return {QcfResult::kFileOpen, FileFailure::System(errno)};
    if (!S_ISDIR(folderStatus.st_mode))
        return {QcfResult::kFileOpen, FileFailure::System(ENOTDIR)};
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return {QcfResult::kFileOpen, FileFailure::System(errno)};
    return {};
}

int Run(const RadioArgs& args) {
    CliEnviron cliEnviron;
    TerminalProgress progress(stderr);
    RadioAnswers answers(args);
    indEnviron& environ = Environ();
    if (args.port)
        environ.SetComPort(*args.port);
    if (args.speedHigh)
        environ.SetComSpeedHigh(*args.speedHigh);
    if (args.transType)
        environ.SetTransType(*args.transType);
    if (args.portPath.empty() && (environ.ComPort() < kPortMin || environ.ComPort() > kPortMax)) {
        PrintNoPortHint();
        return kExitUsage;
    }
    if (args.action == "read") {
        if (const OutputCheck problem = OutputProblem(args.output);
            problem.code != QcfResult::kOk) {
            std::fprintf(stderr, "%s\n", QcfErrorText(Texts(), problem.code).c_str());
            PrintFileErrorNote(args.output, problem.failure);
            return kExitDataError;
        }
    }

    // The destination: the file's (or the one given) for a write, else the
    // one given or the stored one; none at all takes the radio's.
    std::optional<int> fileDestination;
    if (args.action == "write") {
        cmcEeprom scratch;
        scratch.Resize(indMain::kImageCapacity);
        const QcfOpenResult read =
            OpenCloneFile(PathArgument(args.input), scratch, RadioIdentity{}, nullptr);
        fileDestination = read.destination;
        environ.SetDestinationCode(read.destination);
    } else if (args.destination) {
        environ.SetDestinationCode(*args.destination);
    }
    const int destination = args.destination.value_or(environ.DestinationCode());
    const bool takeRadioDestination = destination < 0 || destination >= indEnviron::kNoDestination;

    indMain& controller = MainCtl();
    HeadlessMainView view;
    view.shown = !takeRadioDestination;
    controller.AttachView(&view);
    if (args.action == "write") {
        // The file is read with its own destination; one given on the
        // command line then wins, and the image is fitted to it.
        if (controller.OpenFile(args.input) != 0) {
            PrintFileErrorNote(args.input, controller.LastFileFailure());
            controller.DetachView(&view);
            return kExitDataError;
        }
        if (args.destination && *args.destination != *fileDestination) {
            environ.SetDestinationCode(*args.destination);
            controller.Flows().LoadDefaultImage();
            controller.Flows().ApplyDestinationRules(controller.CurrentImage());
        }
    }

    PortMap portMap(environ);
    auto comm = std::make_unique<cmcComm>(std::make_unique<PosixSerialDevice>(),
                                          [&portMap](int port) { return portMap.PortPath(port); });
    // The type that answered is used for the rest of the run; "--trans-type"
    // only sets where the first search starts, so then the stored setting is
    // left as it was.
    const bool typeGiven = args.transType.has_value();
    const auto keepType = [&environ, &cliEnviron, typeGiven](int type) {
        environ.SetTransType(type);
        if (!typeGiven)
            cliEnviron.KeepTransType();
    };
    auto driver = std::make_unique<cmcCloneDrv>(
        std::move(comm),
        cmcCloneDrv::TransTypeStore{[&environ] { return environ.TransType(); }, keepType});
    const cmcCloneDrv& driverSeen = *driver; // owned by the controller from here on
    auto manager = std::make_unique<indCloneMan>(std::move(driver), controller.ClonePortSettings(),
                                                 Texts(), &EvMan());
    manager->SetPortPath(args.portPath);
    manager->SetProgressView(&progress);
    controller.SetCloneManager(std::move(manager));
    RadioFlows& flows = controller.Flows();

    std::optional<FlowOutcome> outcome;
    flows.SetOnEnd([&](const FlowOutcome& o) {
        outcome = o;
        QCoreApplication::exit(0);
    });
    const auto runFlow = [&] {
        outcome.reset();
        QTimer::singleShot(0, QCoreApplication::instance(), [&] {
            if (args.action == "info")
                flows.QueryModelInfo();
            else if (args.action == "read")
                flows.ReadFromRadio();
            else
                flows.WriteToRadio();
        });
        QCoreApplication::exec();
    };
    runFlow();
    // A radio of another destination: once its destination has been taken
    // over, the flow starts again and now finds the two equal.
    if (outcome && outcome->end == FlowEnd::kDestinationDiffers && args.action != "info" &&
        environ.DestinationCode() == flows.ModelInformation().Destination())
        runFlow();
    if (outcome && outcome->end == FlowEnd::kCloneFailed)
        PrintPortNote(args, *outcome, driverSeen, portMap);
    const int status = Finish(args, outcome, answers, controller);
    controller.DetachView(&view);
    return status;
}

} // namespace

int RunRadio(int argc, char** argv) {
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(radio read --port 1 -o mine.qcf)",
                                         R"(radio write mine.qcf --port /dev/ttyUSB0)"});
    try {
        return Run(ParseRadioArgs(argc, argv));
    } catch (const UsageError& error) {
        return ReportUsage("radio", error, kUsage);
    }
}

} // namespace cli
