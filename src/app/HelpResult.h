// The result codes of a help request and the messages that report them.
#pragma once

#include <QString>

enum class HelpResult : int {
    kShown = 0,
    kFileNotFound = 1, // the help folder or its contents page is missing
    kNoTopic = 2,      // the item has no topic, or its topic no page
    kNoEngine = 3,     // no window system to show help on
};

// Code 1 shows "Cannot find the %s file." with the folder's full path and the
// error icon, code 2 "No Help topic is associated with this item." with the
// warning icon; codes 0 and 3 show nothing.
void ReportHelpResult(HelpResult result, const QString& helpFolder);
