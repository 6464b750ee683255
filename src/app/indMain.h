// The main controller: owns the document's name and state, keeps the main
// window's caption, and reacts to the application's events.
#pragma once

#include <string>

class MainView;
struct cmcEvent;

class indMain {
public:
    indMain();
    ~indMain();
    indMain(const indMain&) = delete;
    indMain& operator=(const indMain&) = delete;

    // The main window registers itself once its frame is built, and leaves
    // when it closes.
    void AttachView(MainView* view);
    void DetachView(MainView* view);

    // Full path of the document; for an untitled one, the working directory
    // followed by the untitled name.
    std::string DocumentPath() const;
    const std::string& FileName() const { return fileName_; }
    const std::string& WorkingDirectory() const { return workingDirectory_; }

    // Caption: the document's file name, " - ", the application title.
    void UpdateCaption();

    bool IsModified() const { return modified_; }

    // Asked when the main window is about to close; false keeps it open.
    bool QueryClose();

private:
    void HandleEvent(const cmcEvent& event);

    MainView* view_ = nullptr;
    std::string fileName_;
    std::string workingDirectory_;
    bool modified_ = false;
};
