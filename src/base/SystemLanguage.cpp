/*
 * Maps Qt's system locale language to 0x11 when Japanese, otherwise 0.
 */
#include "base/SystemLanguage.h"

#include <QLocale>

int SystemPrimaryLanguage() {
    return QLocale::system().language() == QLocale::Japanese ? kJapanesePrimaryLanguage : 0;
}
