// The program's code page 932 texts as a terminal is given them: UTF-8, with
// every control character written out as "\xNN" (C0 controls other than tab
// and line feed, DEL, and the C1 controls), so that text taken from a file or
// the radio can never move the cursor, retitle the window or clear the screen.
// Bytes that are no code page 932 character are written out the same way.
#pragma once

#include <string>
#include <string_view>

std::string TerminalText(std::string_view cp932);

// Text already in the terminal's encoding (UTF-8), such as an argument echoed
// back, with its control characters, and every byte that is not part of
// well-formed UTF-8, written out the same way.
std::string EscapeControls(std::string_view utf8);

// The same for text that must stay on one line, such as a file name in a
// message: tab and line feed are written out as well.
std::string EscapeControlsInLine(std::string_view utf8);

// Text typed on the terminal (UTF-8) as the program's code page 932 bytes;
// a character that code page 932 has no form for becomes a blank, as any
// character a field cannot hold does.
std::string TypedText(std::string_view utf8);
