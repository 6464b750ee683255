/*
 * Finds the HTML manual. The folder's name comes from the text overlay for the language.
 * FindHelpFolder tries the folder beside the program first and then the one under
 * RW_HELP_INSTALL_DIR. The page helpers only join a folder and a file name, so they never check
 * whether the page exists.
 */
#include "app/HelpFiles.h"

#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QFileInfo>

#ifndef RW_HELP_INSTALL_DIR
#error "RW_HELP_INSTALL_DIR names the installed help's parent folder, relative to the program's"
#endif

namespace {
constexpr const char* kContentsPage = "index.html";
}

QString HelpFolderName(int language) {
    return QString::fromStdString(GTex().GetLine("GI_Sys_MyHelpFile", language)).trimmed();
}

QString FindHelpFolder(const QString& programDir, const QString& folderName) {
    const QDir program(programDir);
    const QString beside = QDir::cleanPath(program.absoluteFilePath(folderName));
    const QString installedParent =
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral(RW_HELP_INSTALL_DIR)));
    const QString installed = QDir(installedParent).absoluteFilePath(folderName);
    // A candidate counts only when its index.html is a regular file. Beside the program wins when
    // both places hold one.
    for (const QString& candidate : {beside, installed}) {
        if (QFileInfo(HelpContentsPage(candidate)).isFile())
            return candidate;
    }
    // When neither place holds a page, the installed place is returned if its parent folder
    // exists, so the message names where an install put the help.
    return QFileInfo(installedParent).isDir() ? installed : beside;
}

QString HelpContentsPage(const QString& folder) {
    return QDir(folder).filePath(kContentsPage);
}

QString HelpTopicPage(const QString& folder, const QString& topic) {
    return QDir(folder).filePath(topic + ".html");
}
