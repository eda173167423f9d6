/*
 * Starts the program. Fonts, Italian texts, mnemonics, the settings names and the message boxes'
 * default title are set before any window. The start form is then shown, given a factory that
 * builds frmMain.
 */
#include "FrmStart.h"
#include "Fonts.h"
#include "Italian.h"
#include "Mnemonics.h"
#include "MsgBox.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    substituteFonts();
    Italian::apply();
    Mnemonics::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Focolarium"));
    QCoreApplication::setApplicationName(QStringLiteral("Focolarium"));
    MsgBoxSeam::setDefaultTitle(QStringLiteral("Focolarium"));

    FrmStart splash([] { return new frmMain; });
    splash.show();
    return app.exec();
}
