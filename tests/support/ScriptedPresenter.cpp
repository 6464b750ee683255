/*
 * Installs itself as the message presenter when built and puts back the previous one when
 * destroyed, so nested instances must be destroyed in reverse order. Show works out which message
 * it got by comparing the text with the English entry of each known key. It then records the
 * message and answers from the queue.
 */
#include "ScriptedPresenter.h"

#include "text/cmcGTex.h"

namespace {

// The questions and messages of the radio flows and the document.
constexpr const char* kKnownKeys[] = {
    "GI_AppMess_ChangeModel",
    "GI_AppMess_ChangeModel_QCF",
    "GI_Mess_DataError",
    "GI_Mess_DataWarn",
    "GI_Mess_Confirm_CloneWrite",
    "GI_Mess_CloneWrite_Succeeded",
    "GI_Mess_Confirm_WriteAnother",
};

} // namespace

ScriptedPresenter::ScriptedPresenter(cmcGTex& texts)
    : texts_(texts), previous_(SetMessagePresenter(this)) {}

ScriptedPresenter::~ScriptedPresenter() {
    SetMessagePresenter(previous_);
}

int ScriptedPresenter::Show(const QString& text, const QString&, unsigned style) {
    Shown message{text.toStdString(), style, {}};
    // The first key whose entry equals the text wins; a text that matches no entry keeps an empty
    // key and appears in OtherMessages.
    for (const char* key : kKnownKeys) {
        if (texts_.GetEntry(key) == message.text) {
            message.key = key;
            break;
        }
    }
    shown.push_back(message);
    // Once the script runs out, every question gets OK, so an unscripted question still gets an
    // answer.
    if (answers.empty())
        return MsgAnswer::kOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedPresenter::AskedKeys() const {
    std::vector<std::string> keys;
    for (const Shown& message : shown) {
        if (!message.key.empty())
            keys.push_back(message.key);
    }
    return keys;
}

std::vector<ScriptedPresenter::Shown> ScriptedPresenter::OtherMessages() const {
    std::vector<Shown> others;
    for (const Shown& message : shown) {
        if (message.key.empty())
            others.push_back(message);
    }
    return others;
}
