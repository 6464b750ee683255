/*
 * Checks code page 932 conversion in both directions and the message box that converts its
 * arguments before passing them on. The box tests install a recording presenter for their own
 * scope so they can inspect what reached it.
 */
#include "text/AppMessageBox.h"
#include "text/Cp932Text.h"

#include <gtest/gtest.h>

namespace {

// Keeps the last text and caption it was given and counts its calls, always answering yes.
class RecordingPresenter : public MessagePresenter {
public:
    int Show(const QString& text, const QString& caption, unsigned style) override {
        shownText = text;
        shownCaption = caption;
        ++calls;
        return MsgAnswer::kYes;
    }
    QString shownText, shownCaption;
    int calls = 0;
};

// Installs a presenter and, on destruction, restores the one SetMessagePresenter returned;
// declared after the presenter, it is destroyed first.
struct PresenterScope {
    explicit PresenterScope(MessagePresenter* p) : previous(SetMessagePresenter(p)) {}
    ~PresenterScope() { SetMessagePresenter(previous); }
    MessagePresenter* previous;
};

} // namespace

TEST(Cp932Text, RoundTripsJapaneseAndAscii) {
    const std::string bytes = "abc\x82\xa0\x88\x9f"; // "abc", hiragana a, kanji
    const std::optional<QString> text = Cp932ToUnicode(bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QString::fromUtf8("abc\u3042\u4e9c"));
    // Encoding the decoded text must give back the exact original bytes.
    EXPECT_EQ(UnicodeToCp932(*text), bytes);
}

TEST(Cp932Text, RejectsInvalidSequences) {
    EXPECT_FALSE(Cp932ToUnicode("ab\x82")); // lead byte without trail
    // A character with no form in the code page makes the reverse conversion fail.
    EXPECT_FALSE(UnicodeToCp932(QString::fromUtf8("\U0001F600")));
}

TEST(AppMessageBox, ConvertsTruncatesAndAnswers) {
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    const std::string longText(1500, 'x');
    EXPECT_EQ(AppMessageBox(longText, "\x82\xa0", MsgStyle::kYesNo), MsgAnswer::kYes);
    // The 1500 characters are cut to exactly kMessageBoxMaxChars before reaching the presenter.
    EXPECT_EQ(presenter.shownText.size(), kMessageBoxMaxChars);
    EXPECT_EQ(presenter.shownCaption, QString::fromUtf8("\u3042"));
}

TEST(AppMessageBox, FailedConversionShowsNothingAndCancels) {
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    // Failed conversion of either text or caption answers cancel, and the presenter is never
    // called.
    EXPECT_EQ(AppMessageBox("bad \x82", "caption", MsgStyle::kOk), MsgAnswer::kCancel);
    EXPECT_EQ(AppMessageBox("text", "\x82", MsgStyle::kOk), MsgAnswer::kCancel);
    EXPECT_EQ(presenter.calls, 0);
}
