// The About box: the program's icon, name and version, its maker, and the
// libraries it uses with their licences.
#pragma once

#include <QDialog>

class cmcGTex;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(QWidget* parent, cmcGTex& texts, const QIcon& icon);
};
