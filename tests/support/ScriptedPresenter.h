// Test helper: the message-box routine's presenter for the life of the
// object. It keeps every message shown (text, style, and the overlay key it
// came from when it is one of the keys given), and answers from a script:
// the next queued answer, else OK.
#pragma once

#include "text/AppMessageBox.h"

#include <deque>
#include <string>
#include <vector>

class cmcGTex;

class ScriptedPresenter final : public MessagePresenter {
public:
    // The program's questions and messages that Keys() names.
    explicit ScriptedPresenter(cmcGTex& texts);
    ~ScriptedPresenter() override;
    ScriptedPresenter(const ScriptedPresenter&) = delete;
    ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;

    int Show(const QString& text, const QString& caption, unsigned style) override;

    struct Shown {
        std::string text;
        unsigned style = 0;
        std::string key; // empty when the text is none of the known entries
    };
    std::vector<Shown> shown;
    std::deque<int> answers;

    // The keys of the messages shown that are known entries, in order.
    std::vector<std::string> AskedKeys() const;
    // The messages shown that are none of the known entries.
    std::vector<Shown> OtherMessages() const;
    void Clear() { shown.clear(); }

private:
    cmcGTex& texts_;
    MessagePresenter* previous_;
};
