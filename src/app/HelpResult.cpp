#include "app/HelpResult.h"

#include "text/AppMessageBox.h"
#include "text/Cp932Text.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <QDir>

namespace {

// The path as a message text: code page 932, each character that has no form
// there shown as "?", so that the message still appears.
std::string MessagePath(const QString& path) {
    std::string text;
    for (const QChar c : QDir::toNativeSeparators(path))
        text += UnicodeToCp932(QString(c)).value_or("?");
    return text;
}

} // namespace

void ReportHelpResult(HelpResult result, const QString& helpFolder) {
    cmcGTex& texts = GTex();
    const std::string caption = texts.GetText("GI_Sys_AppTitle");
    if (result == HelpResult::kFileNotFound) {
        std::string text = texts.GetLine("GI_Sys_HtmlHelp_Error", 0);
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, MessagePath(helpFolder));
        AppMessageBox(text, caption, MsgStyle::kOk | MsgStyle::kIconError);
    } else if (result == HelpResult::kNoTopic) {
        AppMessageBox(texts.GetLine("GI_Sys_HtmlHelp_Error", 1), caption,
                      MsgStyle::kOk | MsgStyle::kIconExclamation);
    }
}
