/*
 * Gives the Japanese primary-language value when the system locale's language is Japanese, 0 for
 * any other.
 */
#include "app/SystemLanguage.h"

#include "sheet/CellFont.h"

#include <QLocale>

int SystemPrimaryLanguage() {
    return QLocale::system().language() == QLocale::Japanese ? kJapanesePrimaryLanguage : 0;
}
