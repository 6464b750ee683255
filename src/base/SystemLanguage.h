// The system's default language as the program's text rules use it: only
// whether it is Japanese matters (default face, date order, overlay copy).
#pragma once

// Primary language number of the system's default language: 0x11 for
// Japanese, 0 for any other language.
int SystemPrimaryLanguage();

inline constexpr int kJapanesePrimaryLanguage = 0x11;
