// rw6810pn-cli radio info|read|write: asks the radio for its model
// information, reads it into a clone file, or writes a clone file into it,
// through the same clone manager and flows as the window. The port, speed
// and transmission type default to the stored settings; a device path may
// stand in for the port number.
#include "CliSettingsStorage.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "RadioCommand.h"
#include "TerminalProgress.h"

#include "app/DocumentFlowHost.h"
#include "app/RadioFlows.h"
#include "base/PortNumber.h"
#include "base/QtSettingsStorage.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneSettings.h"
#include "clone/PortMap.h"
#include "clone/PosixSerialDevice.h"
#include "clone/indCloneMan.h"
#include "files/CloneDocument.h"
#include "files/QcfDocumentFile.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

namespace cli {

namespace {

constexpr const char* kUsage =
    "radio info|read|write [--port NUMBER|PATH] [--speed high|normal] [--trans-type 0..4]\n"
    "                    [--destination N] (info | read -o FILE.qcf [--accept-destination]\n"
    "                    | write FILE.qcf [--yes] [--accept-destination])";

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

// Messages of the clone manager and the clone files go to standard error.
class StandardErrorMessages final : public MessagePresenter {
public:
    StandardErrorMessages() : previous_(SetMessagePresenter(this)) {}
    ~StandardErrorMessages() override { SetMessagePresenter(previous_); }
    int Show(const QString& text, const QString&, unsigned) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return MsgAnswer::kOk;
    }

private:
    MessagePresenter* previous_;
};

// The stored settings, read without taking the window's instance lock;
// only the port map and a transmission type found by a query go back.
class CliEnviron {
public:
    CliEnviron() {
        auto storage = std::make_unique<CliSettingsStorage>(
            QtSettingsStorage::ForRegistryRoot(kEnvironRegistryRoot));
        storage_ = storage.get();
        EnvironPlatform platform;
        platform.storage = std::move(storage);
        platform.lockFolder = lockFolder_.path();
        platform.screenSize = [] { return ScreenSize{1024, 768}; };
        environ_ = std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot,
                                                std::vector<std::string>{"rw6810pn-cli"},
                                                std::move(platform));
    }
    indEnviron& Get() { return *environ_; }
    void KeepTransType() { storage_->AllowTransType(); }

private:
    QTemporaryDir lockFolder_;
    CliSettingsStorage* storage_ = nullptr;
    std::unique_ptr<indEnviron> environ_;
};

bool AskYes(const std::string& question) {
    if (!isatty(fileno(stdin)))
        return false;
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

void PrintModelInformation(const ModelInfoBlock& info) {
    std::printf("Model:         %s\n", Texts().GetText("GI_AppInd_Model").c_str());
    std::printf("Serial number: %s\n", info.SerialText().c_str());
    std::printf("Comment:       %s\n", info.CommentText().c_str());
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

int Run(const RadioArgs& args) {
    int qtArgc = 1;
    char name[] = "rw6810pn-cli";
    char* qtArgv[] = {name, nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    StandardErrorMessages messages;

    CliEnviron cliEnviron;
    indEnviron& environ = cliEnviron.Get();
    if (args.port)
        environ.SetComPort(*args.port);
    if (args.speedHigh)
        environ.SetComSpeedHigh(*args.speedHigh);
    if (args.transType)
        environ.SetTransType(*args.transType);
    if (args.portPath.empty() && (environ.ComPort() < kPortMin || environ.ComPort() > kPortMax)) {
        std::fprintf(stderr, "rw6810pn-cli radio: no COM port is set; use --port\n");
        return kExitUsage;
    }

    // The document: the file to write, or an empty one to read into.
    CloneDocument document;
    document.SetMessageTexts(&Texts());
    if (args.action == "write") {
        const int code =
            document.Open(QString::fromLocal8Bit(args.input.c_str()), args.destination);
        if (code != 0)
            return kExitDataError;
        environ.SetDestinationCode(document.Destination());
    } else if (args.destination) {
        environ.SetDestinationCode(*args.destination);
    }
    const bool takeRadioDestination =
        environ.DestinationCode() < 0 || environ.DestinationCode() >= indEnviron::kNoDestination;
    if (args.action != "write")
        document.New(takeRadioDestination ? 0 : environ.DestinationCode(), environ.Flags());

    PortMap portMap(environ);
    auto comm = std::make_unique<cmcComm>(std::make_unique<PosixSerialDevice>(),
                                          [&portMap](int port) { return portMap.PortPath(port); });
    const bool typeGiven = args.transType.has_value();
    auto driver = std::make_unique<cmcCloneDrv>(
        std::move(comm), cmcCloneDrv::TransTypeStore{[&environ] { return environ.TransType(); },
                                                     [&environ, &cliEnviron, typeGiven](int type) {
                                                         if (typeGiven)
                                                             return;
                                                         environ.SetTransType(type);
                                                         cliEnviron.KeepTransType();
                                                     }});
    EnvironCloneSettings settings(environ);
    cmcEvMan events;
    indCloneMan manager(std::move(driver), settings, Texts(), &events);
    manager.SetPortPath(args.portPath);
    TerminalProgress progress(stderr);
    manager.SetProgressView(&progress);

    DocumentFlowHost host(document, environ, Texts());
    host.SetMainWindowVisible(!takeRadioDestination);
    bool declinedDestination = false;
    bool declinedWarnings = false;
    host.SetAnswerer([&](const FlowMessage& message) {
        if (message.key == "GI_AppMess_ChangeModel") {
            if (args.action != "info" && args.acceptDestination)
                return MsgAnswer::kOk;
            declinedDestination = args.action != "info";
            return MsgAnswer::kCancel;
        }
        if (message.key == "GI_Mess_DataWarn") {
            if (args.yes || AskYes(message.text))
                return MsgAnswer::kOk;
            declinedWarnings = true;
            std::fprintf(stderr, "%s\n(use --yes to write anyway)\n", message.text.c_str());
            return MsgAnswer::kCancel;
        }
        if (message.key == "GI_Mess_DataError") {
            std::fprintf(stderr, "%s\n", message.text.c_str());
            return MsgAnswer::kOk;
        }
        if (message.key == "GI_Mess_CloneWrite_Succeeded") {
            std::printf("%s\n", message.text.c_str());
            return MsgAnswer::kOk;
        }
        // The command itself is the confirmation of a write.
        return message.key == "GI_Mess_Confirm_CloneWrite" ? MsgAnswer::kOk : MsgAnswer::kNo;
    });
    RadioFlows flows(manager, environ, host, Texts(), events);

    std::optional<FlowOutcome> outcome;
    flows.SetOnEnd([&](const FlowOutcome& o) {
        outcome = o;
        app.exit(0);
    });
    const auto runFlow = [&] {
        outcome.reset();
        QTimer::singleShot(0, &app, [&] {
            if (args.action == "info")
                flows.QueryModelInfo();
            else if (args.action == "read")
                flows.ReadFromRadio();
            else
                flows.WriteToRadio();
        });
        app.exec();
    };
    runFlow();
    // A radio of another destination: once its destination has been taken
    // over, the flow starts again and now finds the two equal.
    if (outcome && outcome->end == FlowEnd::kDestinationDiffers && args.action != "info" &&
        environ.DestinationCode() == flows.ModelInformation().Destination())
        runFlow();

    if (!outcome)
        return kExitDataError;
    switch (outcome->end) {
    case FlowEnd::kDone:
        break;
    case FlowEnd::kDestinationDiffers:
        if (args.action == "info")
            break;
        if (declinedDestination)
            std::fprintf(stderr, "%s\n(use --accept-destination to take over the transceiver's)\n",
                         Texts().GetEntry("GI_AppMess_ChangeModel").c_str());
        return kExitDataError;
    case FlowEnd::kCancelled:
        if (!declinedWarnings)
            std::fprintf(stderr, "rw6810pn-cli radio: cancelled\n");
        return kExitDataError;
    case FlowEnd::kBusy:
    case FlowEnd::kCloneFailed:
    case FlowEnd::kDataErrors:
        return kExitDataError;
    }

    if (args.action == "info") {
        PrintModelInformation(flows.ModelInformation());
    } else if (args.action == "read") {
        const int code =
            SaveCloneFile(QString::fromLocal8Bit(args.output.c_str()), document.Image(),
                          flows.Identity(), environ.DestinationCode(), &Texts());
        if (code != 0)
            return kExitDataError;
        std::printf("Read %s (%s) into %s\n", Texts().GetText("GI_AppInd_Model").c_str(),
                    flows.ModelInformation().DestinationText().c_str(), args.output.c_str());
    }
    return kExitOk;
}

} // namespace

int RunRadio(int argc, char** argv) {
    try {
        return Run(ParseRadioArgs(argc, argv));
    } catch (const UsageError& error) {
        return ReportUsage("radio", error, kUsage);
    }
}

} // namespace cli
