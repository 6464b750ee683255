#include "app/indMain.h"

#include "app/AppObjects.h"
#include "app/MainView.h"
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The working directory for the file dialogs: the stored one, else the
// user's documents folder, else the process's current directory.
std::string InitialWorkingDirectory(const std::string& stored) {
    if (!stored.empty())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return QDir::toNativeSeparators(documents).toLocal8Bit().toStdString();
    return QDir::toNativeSeparators(QDir::currentPath()).toLocal8Bit().toStdString();
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(QDir::separator().toLatin1());
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

indMain::indMain() {
    // English is the overlay the program ships; the language setting selects
    // no other.
    GTex().SetSource(&kOverlayEnglish);
    HelpGTex().SetSource(&kOverlayHelpTopics);
    workingDirectory_ = InitialWorkingDirectory(Environ().CurrentDirectory());
    EvMan().Subscribe<&indMain::HandleEvent>(this);
}

indMain::~indMain() {
    EvMan().Unsubscribe<&indMain::HandleEvent>(this);
}

void indMain::AttachView(MainView* view) {
    view_ = view;
}

void indMain::DetachView(MainView* view) {
    if (view_ == view)
        view_ = nullptr;
}

std::string indMain::DocumentPath() const {
    if (!fileName_.empty())
        return fileName_;
    std::string path = workingDirectory_;
    const char separator = QDir::separator().toLatin1();
    if (path.empty() || path.back() != separator)
        path += separator;
    return path + GTex().GetText("GI_QCF_New_File_Name");
}

void indMain::UpdateCaption() {
    if (view_)
        view_->SetCaption(FileNameOf(DocumentPath()) + " - " + GTex().GetText("GI_Sys_AppTitle"));
}

bool indMain::QueryClose() {
    return true;
}

void indMain::HandleEvent(const cmcEvent& event) {
    if (!view_)
        return;
    switch (event.id) {
    case EventId::kSetupClosed:
        view_->ShowAndActivate();
        break;
    case EventId::kCloneBusy:
        if (view_->IsShown())
            view_->SetEnabled(false);
        break;
    case EventId::kReshowAfterModal:
    case EventId::kCloneDone:
    case EventId::kActivateMain:
        if (view_->IsShown())
            view_->ShowAndActivate();
        break;
    default:
        break;
    }
}
