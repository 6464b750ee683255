/*
 * Main controller: holds the document images (current, default, saved and two more), the clone
 * manager with the radio flows built on it, and the file commands. The document counts as modified
 * when modified_ is set or current_ differs from saved_; MarkSaved copies current_ into saved_.
 * Open, new and close ask ConfirmSave first; a successful open or save records the working
 * directory and the recent-file list. The periodic task runs only while a view is attached.
 */
#include "app/indMain.h"

#include "app/MainView.h"
#include "app/RadioFlows.h"
#include "app/iuiTree.h"
#include "base/EventIds.h"
#include "base/NativePath.h"
#include "base/ProcessObjects.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/cmcCloneDrv.h"
#include "clone/indCloneMan.h"
#include "files/QcfDocumentFile.h"
#include "files/cmcQcfFile.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/editing/ChannelEditCommands.h"
#include "radio/image/DefaultImages.h"
#include "sheet/MarkupParser.h"
#include "sheet/cuiSheet.h"
#include "text/AppMessageBox.h"
#include "text/OverlaySource.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Paths keep their bytes both ways, whatever their encoding.
std::string FromQPath(const QString& path) {
    return NativePath(QDir::toNativeSeparators(path)).toStdString();
}

// The working directory for the file dialogs: the stored one, else the
// user's documents folder, else the process's current directory.
std::string InitialWorkingDirectory(const std::string& stored) {
    // A stored directory is used as it is, without checking that it still exists.
    if (!stored.empty())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return FromQPath(documents);
    return FromQPath(QDir::currentPath());
}

std::string FileNameOf(const std::string& path) {
    // Everything after the last native separator; a path with none is returned whole. With '/' as
    // separator, "docs/a.qcf" gives "a.qcf".
    const std::size_t slash = path.find_last_of(QDir::separator().toLatin1());
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
    // Case is ignored on every platform, so "A.qcf" and "a.qcf" count as the same file.
    return PathFromNative(a).compare(PathFromNative(b), Qt::CaseInsensitive) == 0;
}

int AskWithTitle(const std::string& text, unsigned style) {
    return AppMessageBox(text, GTex().GetText("GI_Sys_AppTitle"), style);
}

// The clone manager on the system's serial port of the settings.
std::unique_ptr<indCloneMan> PortCloneManager(CloneSettings& settings, cmcGTex& texts,
                                              cmcEvMan& events) {
    // Each clone manager gets a new driver of its own.
    return std::make_unique<indCloneMan>(std::make_unique<cmcCloneDrv>(), settings, texts, &events);
}

} // namespace

indMain::indMain()
    : environ_(Environ()), texts_(GTex()), events_(EvMan()), task_(cmcTask::Create()),
      cloneSettings_(environ_), separators_(CsvSeparators::FromLocale(QLocale::system())),
      dates_(DateFormats::FromSystem()) {
    // English is the overlay the program ships; the language setting selects
    // no other.
    texts_.SetSource(&kOverlayEnglish);
    HelpGTex().SetSource(&kOverlayHelpTopics);
    workingDirectory_ = InitialWorkingDirectory(environ_.CurrentDirectory());
    // All five images get the full capacity before any of them is used.
    for (cmcEeprom* image : {&current_, &default_, &saved_, &snapshot_, &lastHandled_})
        image->Resize(kImageCapacity);
    channelEditor_ = std::make_unique<ChannelEditCommands>(current_, clipboard_, texts_, &events_);
    // Setting the manager also builds the flows, which need the manager and this object as their
    // host.
    SetCloneManager(PortCloneManager(cloneSettings_, texts_, events_));
    task_->SetCallback([this](cmcTask&) { PeriodicWork(); });
    events_.Subscribe<&indMain::HandleEvent>(this);
    RegisterSettingsActions();
    InstallCatalogue(*this);
    // The document starts as a copy of the destination's default image, and MarkSaved makes that
    // the unmodified state.
    FillDefaultImage(default_, environ_.DestinationCode());
    current_ = default_;
    MarkSaved();
}

indMain::~indMain() {
    // The task is stopped first so PeriodicWork cannot run during teardown; the flows are
    // destroyed here, before member destruction releases the manager they refer to.
    task_->Stop();
    events_.Unsubscribe<&indMain::HandleEvent>(this);
    SetCatalogueDispatcher({});
    sheet_.reset();
    tree_.reset();
    flows_.reset();
}

void indMain::SetCloneManager(std::unique_ptr<indCloneMan> cloneMan) {
    // The old flows go before the manager is replaced: they hold a reference to it and their
    // destructor calls into it.
    flows_.reset();
    cloneMan_ = std::move(cloneMan);
    flows_ = std::make_unique<RadioFlows>(*cloneMan_, environ_, *this, texts_, events_);
}

void indMain::AttachView(MainView* view) {
    view_ = view;
    // Attaching a view starts a fresh untitled document from the default image, whatever current_
    // held.
    FillDefaultImage(default_, environ_.DestinationCode());
    current_ = default_;
    fileName_.clear();
    MarkSaved();
    view_->SetToolbarVisible(environ_.ToolbarVisible() != 0);
    events_.Post(EventId::kRefreshCommandStates, 0, 0);
    RebuildTree();
    // DetachView pauses this with period -1.
    task_->SetPeriod(kPeriodMs);
}

void indMain::DetachView(MainView* view) {
    // A detach from a view that is not the attached one is ignored.
    if (view_ != view)
        return;
    // Paused, not stopped: a view attached later starts the work again.
    task_->SetPeriod(-1);
    if (sheet_) {
        view_->ShowSheet(nullptr);
        sheet_.reset();
    }
    view_->ShowTree(nullptr);
    tree_.reset();
    view_ = nullptr;
}

// --- Document ----------------------------------------------------------------

void indMain::NewDocument() {
    // Cancel leaves the document, file name and sheet as they were.
    if (ConfirmSave(false) == MsgAnswer::kCancel)
        return;
    current_ = default_;
    fileName_.clear();
    MarkSaved();
    CloseSheet();
    events_.Post(EventId::kRefreshView, 0, 0);
}

FileDialogRequest indMain::CloneFileDialog(std::string fileName) const {
    return FileDialogRequest{texts_.GetLine("GI_Sys_Dialog_FOpen", 0),
                             texts_.GetLine("GI_Sys_Dialog_FOpen", 1), std::move(fileName),
                             workingDirectory_};
}

void indMain::OpenWithDialog() {
    events_.Post(EventId::kFinishCellEdit, 0, 0);
    if (!view_)
        return;
    if (const std::optional<std::string> path = view_->AskOpenPath(CloneFileDialog({})))
        OpenFile(*path);
}

int indMain::OpenFile(const std::string& path) {
    lastFileFailure_ = FileFailure{};
    // When the path names the document's own file (case ignored), ConfirmSave asks its other
    // question and saves through SaveAs.
    const bool sameFile = !fileName_.empty() && SamePathIgnoringCase(path, fileName_);
    if (ConfirmSave(sameFile) == MsgAnswer::kCancel)
        return 1;
    if (view_)
        view_->SetWaitCursor(true);
    // The file is read into a scratch image, so a failed read leaves the document untouched.
    cmcEeprom scratch;
    scratch.Resize(kImageCapacity);
    const QcfOpenResult read =
        OpenCloneFile(PathFromNative(path), scratch, flows_->Identity(), &texts_);
    if (view_)
        view_->SetWaitCursor(false);
    lastFileFailure_ = read.failure;
    // Returns 1 on cancel or failure, 0 on success; the failure details stay in lastFileFailure_.
    if (read.code != QcfResult::kOk)
        return 1;

    bool keepDestination = false;
    // A file of another destination asks first: Yes switches the destination and clears the
    // channel clipboard; No keeps the destination and opens the file untitled and modified,
    // without adding it to the recent list.
    if (read.destination != environ_.DestinationCode()) {
        const int answer = AskWithTitle(texts_.GetEntry("GI_AppMess_ChangeModel_QCF"),
                                        MsgStyle::kYesNoCancel | MsgStyle::kIconExclamation |
                                            MsgStyle::kDefaultButton2);
        if (answer == MsgAnswer::kCancel)
            return 1;
        if (answer == MsgAnswer::kYes) {
            flows_->ChangeDestination(current_, read.destination, false);
            ClearChannelClipboard();
        } else {
            keepDestination = true;
        }
    }

    SetWorkingDirectoryOf(path);
    fileName_ = keepDestination ? std::string() : path;
    if (!keepDestination)
        environ_.Recent().AddFront(path);
    current_ = scratch;
    // The rules are applied before MarkSaved, so the adjusted bytes are part of the saved state
    // and do not count as a change.
    flows_->ApplyDestinationRules(current_);
    events_.Post(EventId::kRefreshView, 0, 0);
    if (keepDestination)
        MarkModified();
    else
        MarkSaved();
    CloseSheet();
    events_.Post(EventId::kRefreshView, 0, 0);
    return 0;
}

bool indMain::SaveCommand() {
    // An untitled document goes through SaveAs.
    if (fileName_.empty())
        return SaveAs();
    return SaveToFile(fileName_);
}

bool indMain::SaveAs() {
    if (!view_)
        return false;
    const std::optional<std::string> path =
        view_->AskSavePath(CloneFileDialog(FileNameOf(DocumentPath())));
    return path && SaveToFile(*path);
}

bool indMain::SaveToFile(const std::string& path) {
    events_.Post(EventId::kFinishCellEdit, 0, 0);
    CountWarnings();
    // The rules are applied to the document itself; the file is then written from a copy.
    flows_->ApplyDestinationRules(current_);
    if (view_)
        view_->SetWaitCursor(true);
    const cmcEeprom scratch = current_;
    const int code = SaveCloneFile(PathFromNative(path), scratch, flows_->Identity(),
                                   environ_.DestinationCode(), &texts_, &lastFileFailure_);
    if (view_)
        view_->SetWaitCursor(false);
    // On failure the file name, directory and modified state stay as they were.
    if (code != QcfResult::kOk)
        return false;
    SetWorkingDirectoryOf(path);
    fileName_ = path;
    environ_.Recent().AddFront(path);
    MarkSaved();
    return true;
}

int indMain::ConfirmSave(bool aboutAnotherFile) {
    events_.Post(EventId::kFinishCellEdit, 0, 0);
    std::string question;
    if (aboutAnotherFile) {
        question = texts_.GetText("GI_Mess_Confirm_WriteAnother");
    } else {
        question = texts_.GetText("GI_Mess_Confirm_WriteFile");
        // Only the first "%s" is replaced.
        if (const std::size_t at = question.find("%s"); at != std::string::npos)
            question.replace(at, 2, FileNameOf(DocumentPath()));
    }
    // Nothing modified: no question, and kYes lets the caller go on.
    if (!CheckModified())
        return MsgAnswer::kYes;
    const int answer = AskWithTitle(question, MsgStyle::kYesNoCancel | MsgStyle::kIconExclamation);
    if (answer == MsgAnswer::kYes) {
        // The || binds first: SaveAs when untitled or about another file. A failed or cancelled
        // save becomes kCancel so the caller stops.
        const bool saved = fileName_.empty() || aboutAnotherFile ? SaveAs() : SaveToFile(fileName_);
        if (!saved)
            return MsgAnswer::kCancel;
        return MsgAnswer::kYes;
    }
    // Any answer other than Yes or No counts as Cancel.
    return answer == MsgAnswer::kNo ? MsgAnswer::kNo : MsgAnswer::kCancel;
}

std::string indMain::DocumentPath() const {
    if (!fileName_.empty())
        return fileName_;
    // Untitled: the working directory, a separator if it lacks one, then the new-file name text;
    // "/home/u" gives "/home/u/" plus that name.
    std::string path = workingDirectory_;
    const char separator = QDir::separator().toLatin1();
    if (path.empty() || path.back() != separator)
        path += separator;
    return path + texts_.GetText("GI_QCF_New_File_Name");
}

void indMain::UpdateCaption() {
    if (view_)
        view_->SetCaption(FileNameOf(DocumentPath()) + " - " + texts_.GetText("GI_Sys_AppTitle"));
}

void indMain::MarkModified() {
    modified_ = true;
    UpdateCaption();
}

void indMain::MarkSaved() {
    saved_ = current_;
    modified_ = false;
    UpdateCaption();
}

bool indMain::CheckModified() {
    // Images are compared only while the flag is clear; once set it stays until MarkSaved, even if
    // the changes are undone.
    if (!modified_ && current_.Differs(saved_))
        MarkModified();
    return modified_;
}

bool indMain::QueryClose() {
    return ConfirmSave(false) != MsgAnswer::kCancel;
}

void indMain::SetWorkingDirectoryOf(const std::string& path) {
    // The directory of the file's absolute path becomes the working directory and is stored in the
    // settings too.
    workingDirectory_ = FromQPath(QFileInfo(PathFromNative(path)).absolutePath());
    environ_.SetCurrentDirectory(workingDirectory_);
}
