/*
 * Sets up the process-wide objects with settings that are not stored, a temporary lock folder and
 * a fixed 1024x768 screen, then attaches a headless view to the main controller. Open fills it
 * from a clone file or the destination's default image. Open records the path that SaveChanges
 * writes back, and the destructor detaches the view only if Open attached it.
 */
#include "DocumentSession.h"

#include "CliApplication.h"
#include "CliSettingsStorage.h"
#include "FileErrorNote.h"

#include "app/AppObjects.h"
#include "app/RadioFlows.h"
#include "app/indMain.h"
#include "base/indEnviron.h"
#include "files/QcfDocumentFile.h"
#include "files/cmcLoadFile.h"
#include "files/cmcQcfFile.h"

namespace cli {

DocumentSession::DocumentSession() : application_(ApplicationIfNone()) {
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
    return Open(args.Has("--file") ? args.Value("--file") : std::string(), args);
}

bool DocumentSession::Open(const std::string& path, const FileCommandArgs& args) {
    const std::optional<int> given = DestinationOption(args);
    int destination = given.value_or(0);
    if (!path.empty()) {
        // The file's destination first, so that opening it asks nothing.
        cmcEeprom scratch;
        scratch.Resize(indMain::kImageCapacity);
        // This read fills a throwaway image of full capacity only to learn the file's destination;
        // OpenFile below reads the file again into the controller.
        const QcfOpenResult read =
            OpenCloneFile(PathArgument(path), scratch, RadioIdentity{}, &Texts());
        if (read.code != QcfResult::kOk) {
            PrintFileErrorNote(path, read.failure);
            return false;
        }
        destination = read.destination;
    }
    indMain& controller = MainCtl();
    // With no file and no --destination the destination is 0; the environment is set before the
    // view is attached and the file opened.
    Environ().SetDestinationCode(destination);
    Environ().SetFlags(OptionFlags(args));
    controller.AttachView(&view_);
    attached_ = true;
    // Without a path, path_ stays empty, so SaveChanges later writes nothing.
    if (path.empty())
        return true;
    if (controller.OpenFile(path) != 0) {
        PrintFileErrorNote(path, controller.LastFileFailure());
        return false;
    }
    path_ = path;
    // A --destination that differs from the file's reloads the default image, applies the
    // destination rules, then marks the document saved. SaveChanges writes only if a later change
    // is made. For example, a file of destination 3 opened with --destination 5 takes destination
    // 5.
    if (given && *given != destination) {
        Environ().SetDestinationCode(*given);
        controller.Flows().LoadDefaultImage();
        controller.Flows().ApplyDestinationRules(controller.CurrentImage());
        controller.MarkSaved();
    }
    return true;
}

bool DocumentSession::SaveChanges() {
    // No file opened or no change reported both count as success without writing.
    if (path_.empty() || !MainCtl().CheckModified())
        return true;
    return SaveAs(path_);
}

bool DocumentSession::SaveAs(const std::string& path) {
    if (MainCtl().SaveToFile(path))
        return true;
    PrintFileErrorNote(path, MainCtl().LastFileFailure());
    return false;
}

std::vector<SheetMark> DocumentSession::CheckMarks() {
    return MainCtl().SheetMarks();
}

void DocumentSession::AimLoadFile(cmcLoadFile& file, int sheet, const CsvSeparators& separators) {
    file.SetImage(&MainCtl().CurrentImage());
    file.SetRadio(Environ().DestinationCode(), Environ().Flags());
    file.SetSheet(sheet, PageStart(sheet));
    file.SetSeparators(separators);
    file.SetMessageTexts(&Texts());
}

} // namespace cli
