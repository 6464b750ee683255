// The clone file's error messages: the headline, an empty line and the
// code's own text, as text for any caller or shown in a warning box.
#pragma once

#include <string>

class cmcGTex;

// The message of a clone-file result code; empty for success and for codes
// that have no message.
std::string QcfErrorText(cmcGTex& texts, int code);

// Shows the code's message in a warning box captioned with the application
// title; nothing for success and for codes that have no message.
void ShowQcfError(cmcGTex& texts, int code);
