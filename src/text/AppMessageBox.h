// The one routine that shows message boxes: code page 932 texts are turned
// into Unicode and handed to the installed presenter (window, terminal, test).
#pragma once

#include <QString>

#include <string>

// Button sets, icons and default-button choice; the numbers are those of the
// classic message-box styles, and so are the answers below.
namespace MsgStyle {
inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kYesNoCancel = 0x3;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kButtonMask = 0xF;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconExclamation = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr unsigned kIconMask = 0xF0;
inline constexpr unsigned kDefaultButton2 = 0x100;
inline constexpr unsigned kDefaultButtonMask = 0xF00;
} // namespace MsgStyle

namespace MsgAnswer {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
} // namespace MsgAnswer

// Shows a message and returns the answer (MsgAnswer).
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int Show(const QString& text, const QString& caption, unsigned style) = 0;
};

// Installs the presenter; nullptr restores the default, which writes the
// message to standard error and answers Cancel (OK for a box with only OK).
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);

// Longest text or caption handed to the presenter, in characters.
inline constexpr int kMessageBoxMaxChars = 1000;

// Converts both texts from code page 932 (at most 1000 characters each) and
// shows them; answers Cancel without showing anything when either text is
// not valid code page 932.
int AppMessageBox(const std::string& text, const std::string& caption, unsigned style);
