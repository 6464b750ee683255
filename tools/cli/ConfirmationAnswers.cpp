/*
 * Answers the program's message boxes on the command line and puts back the previous presenter
 * when destroyed. A question with OK and Cancel buttons gets OK from --yes or from a y or yes
 * typed at a terminal, and Cancel otherwise, with the first cancelled question kept for
 * ReportRefused.
 */
#include "ConfirmationAnswers.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace cli {

bool AskYes(const std::string& question) {
    if (!isatty(fileno(stdin)))
        return false;
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

ConfirmationAnswers::ConfirmationAnswers(bool yes, bool askOnTerminal)
    : yes_(yes), askOnTerminal_(askOnTerminal), previous_(SetMessagePresenter(this)) {}

ConfirmationAnswers::~ConfirmationAnswers() {
    SetMessagePresenter(previous_);
}

int ConfirmationAnswers::Show(const QString& text, const QString&, unsigned style) {
    const std::string message = text.toStdString();
    // Only the OK/Cancel button style counts as a question; any other style is printed and
    // answered OK.
    if ((style & MsgStyle::kButtonMask) != MsgStyle::kOkCancel) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return MsgAnswer::kOk;
    }
    if (yes_ || (askOnTerminal_ && AskYes(message)))
        return MsgAnswer::kOk;
    // The first refusal is kept, so ReportRefused names the question that stopped the command.
    if (refused_.empty())
        refused_ = message;
    return MsgAnswer::kCancel;
}

void ConfirmationAnswers::ReportRefused() const {
    std::fprintf(stderr, "%s\n(use --yes to go ahead)\n", refused_.c_str());
}

} // namespace cli
