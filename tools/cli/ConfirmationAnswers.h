// How the commands that change a document answer the program's questions:
// --yes answers them OK; without it a question may be put to the user when
// standard input is a terminal, and is otherwise answered Cancel and kept,
// so that the command can print it and stop with nothing changed. Messages
// that ask nothing go to standard error.
#pragma once

#include "text/AppMessageBox.h"

#include <string>

namespace cli {

// Asks the question with "[y/N]" when standard input is a terminal; false
// when it is not, or for any answer but y or yes.
bool AskYes(const std::string& question);

class ConfirmationAnswers final : public MessagePresenter {
public:
    // Installs itself as the message presenter until destroyed.
    ConfirmationAnswers(bool yes, bool askOnTerminal);
    ~ConfirmationAnswers() override;
    ConfirmationAnswers(const ConfirmationAnswers&) = delete;
    ConfirmationAnswers& operator=(const ConfirmationAnswers&) = delete;

    int Show(const QString& text, const QString& caption, unsigned style) override;

    // Whether a question was answered Cancel.
    bool Refused() const { return !refused_.empty(); }
    // Prints the first question answered Cancel and how to go ahead.
    void ReportRefused() const;

private:
    bool yes_;
    bool askOnTerminal_;
    MessagePresenter* previous_;
    std::string refused_; // UTF-8
};

} // namespace cli
