// Where the manual lives: a folder of HTML pages named by "GI_Sys_MyHelpFile",
// beside the program in the build tree and in the installed data folder
// (RW_HELP_INSTALL_DIR, relative to the program's folder) after an install.
#pragma once

#include <QString>

// The folder's name for the user-interface language (line n of
// "GI_Sys_MyHelpFile").
QString HelpFolderName(int language);

// The help folder for a program in programDir: the first candidate that holds
// a contents page, else the place the program expects it (the installed data
// folder when that exists, else beside the program), for the message.
QString FindHelpFolder(const QString& programDir, const QString& folderName);

// The contents page, and the page of a topic name ("IDH1001").
QString HelpContentsPage(const QString& folder);
QString HelpTopicPage(const QString& folder, const QString& topic);
