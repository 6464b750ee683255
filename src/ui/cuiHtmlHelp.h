// The program's help: opens the manual's contents in the help window and a
// topic in the context-help pop-up, and keeps both usable beside the
// program's modal dialogs.
#pragma once

#include "app/HelpFiles.h"
#include "app/HelpResult.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <vector>

class QWidget;
class cuiHelpPopup;
class cuiHelpWindow;

// The help folder of this program for the current user-interface language.
QString ProgramHelpFolder();

class cuiHtmlHelp : public QObject {
    Q_OBJECT
public:
    // The owner is the main window: the help windows stay above it and go
    // with it.
    explicit cuiHtmlHelp(QWidget* owner);
    ~cuiHtmlHelp() override;

    HelpResult ShowContents(const QString& folder);
    // Opens the topic of the context number in the pop-up at the mouse; an
    // item without topic leaves an earlier pop-up as it was.
    HelpResult ShowPopup(const QString& folder, int context);

    // The pop-up's size the first time, from "GI_Sys_HtmlHelp_Popup_Width"
    // and "_Height".
    static QSize PopupSize();

    // nullptr until first shown.
    cuiHelpWindow* Window() const;
    cuiHelpPopup* Popup() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window the help windows belong to: the newest modal dialog open,
    // else the owner.
    QWidget* Keeper() const;
    void KeepBeside(QWidget* window) const;
    void OpenInWindow(const QUrl& page);

    QWidget* owner_;
    QString contents_; // the contents page of the folder last asked for
    QPointer<cuiHelpWindow> window_;
    QPointer<cuiHelpPopup> popup_;
    std::vector<QPointer<QWidget>> modalDialogs_;
};
