/*
 * Routes every message box through a replaceable presenter. AppMessageBox converts both code page
 * 932 texts to QString, trims each to kMessageBoxMaxChars and hands them to the installed
 * presenter, or to a fallback that prints to standard error. SetMessagePresenter swaps the global
 * pointer and returns the previous one.
 */
#include "text/AppMessageBox.h"

#include "text/Cp932Text.h"

#include <cstdio>
#include <utility>

namespace {

class StandardErrorPresenter : public MessagePresenter {
public:
    int Show(const QString& text, const QString& caption, unsigned style) override {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
        // Only a box whose button set is plain OK answers OK. For example, kYesNo (0x4) answers
        // Cancel.
        return (style & MsgStyle::kButtonMask) == MsgStyle::kOk ? MsgAnswer::kOk
                                                                : MsgAnswer::kCancel;
    }
};

MessagePresenter* installed = nullptr;

MessagePresenter& CurrentPresenter() {
    static StandardErrorPresenter fallback;
    return installed ? *installed : fallback;
}

} // namespace

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter) {
    return std::exchange(installed, presenter);
}

int AppMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    std::optional<QString> wideText = Cp932ToUnicode(text);
    std::optional<QString> wideCaption = Cp932ToUnicode(caption);
    if (!wideText || !wideCaption)
        return MsgAnswer::kCancel;
    return CurrentPresenter().Show(wideText->left(kMessageBoxMaxChars),
                                   wideCaption->left(kMessageBoxMaxChars), style);
}
