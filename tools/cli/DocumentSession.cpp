#include "DocumentSession.h"

#include "CliSettingsStorage.h"

#include "app/AppObjects.h"
#include "app/indMain.h"
#include "base/indEnviron.h"
#include "files/cmcQcfFile.h"

#include <QString>

namespace cli {

DocumentSession::DocumentSession() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "rw6810pn-cli";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    EnvironPlatform platform;
    platform.storage = std::make_unique<NoSettingsStorage>();
    platform.lockFolder = lockFolder_.path();
    platform.screenSize = [] { return ScreenSize{1024, 768}; };
    objects_ = std::make_unique<AppObjectsScope>(std::vector<std::string>{"rw6810pn-cli"},
                                                 std::move(platform));
}

DocumentSession::~DocumentSession() {
    if (attached_)
        MainCtl().DetachView(&view_);
}

indMain& DocumentSession::Host() {
    return MainCtl();
}

bool DocumentSession::Open(const FileCommandArgs& args) {
    if (args.Has("--file")) {
        path_ = args.Value("--file");
        if (OpenDocument(document_, path_, args) != QcfResult::kOk)
            return false;
    } else {
        document_.SetMessageTexts(&Texts());
        document_.New(DestinationOption(args).value_or(0), OptionFlags(args));
    }
    Environ().SetDestinationCode(document_.Destination());
    Environ().SetFlags(document_.Flags());
    MainCtl().AttachView(&view_);
    attached_ = true;
    MainCtl().CurrentImage() = document_.Image();
    MainCtl().MarkSaved();
    return true;
}

bool DocumentSession::SaveChanges() {
    if (path_.empty() || !MainCtl().CurrentImage().Differs(document_.Image()))
        return true;
    document_.Image() = MainCtl().CurrentImage();
    return document_.Save(QString::fromLocal8Bit(path_.c_str())) == QcfResult::kOk;
}

} // namespace cli
