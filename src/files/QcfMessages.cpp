/*
 * Maps clone-file result codes to message text through a key table indexed by code, and shows that
 * text in a warning box.
 */
#include "files/QcfMessages.h"

#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <array>

namespace {

// Text keys by result code; code 0 has none.
constexpr std::array<const char*, 12> kKeys = {
    "",
    "GI_Mess_FileErr_FileOpen",
    "GI_Mess_FileErr_FileAccess",
    "GI_Mess_FileErr_Model",
    "GI_Mess_FileErr_Extra",
    "GI_Mess_FileErr_MapRev",
    "GI_Mess_FileErr_Format",
    "GI_Mess_FileErr_Coverage",
    "GI_Mess_FileErr_Data",
    "GI_Mess_FileErr_Newer",
    "GI_Mess_FileErr_EtcData",
    "GI_Mess_FileErr_TooLarge",
};

} // namespace

std::string QcfErrorText(cmcGTex& texts, int code) {
    // Code 0, whose key is empty, and codes outside 0 to 11 give no text, so ShowQcfError shows
    // nothing for them.
    if (code < 0 || code >= static_cast<int>(kKeys.size()) || *kKeys[code] == '\0')
        return {};
    return texts.GetText("GI_Mess_FileErr_Headline") + "\n\n" + texts.GetText(kKeys[code]);
}

void ShowQcfError(cmcGTex& texts, int code) {
    const std::string text = QcfErrorText(texts, code);
    if (text.empty())
        return;
    AppMessageBox(text, texts.GetText("GI_Sys_AppTitle"),
                  MsgStyle::kOk | MsgStyle::kIconExclamation);
}
