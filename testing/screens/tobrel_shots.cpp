// The calculator's window for every kind of element, a result, and its
// dialogs.

#include "shooter.h"

#include "appsetup.h"
#include "calculatorwindow.h"
#include "dialogs.h"

#include <QApplication>

// Walks one calculator window through its states in a fixed order; each step builds on the fields
// and choice left by the one before.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tobrel"));
    common::setupApplication(app, QStringLiteral("Калькулятор параметров схем замещения"));
    screens::Shooter s(argc, argv);

    // The lines that name the program's classes.
    tobrel::CalculatorWindow form1;
    form1.show();
    // The dialogs are children of form1 but live on the stack. Declared after it, they are
    // destroyed first and leave its child list before it would delete its children.
    tobrel::AboutDialog form5(&form1);
    tobrel::PurposeDialog form6(&form1);
    tobrel::InputErrorDialog form2(&form1);
    form1.setDialogs(&form5, &form6, &form2);

    QWidget *main = s.window(QStringLiteral("TForm1"));
    s.shot(main, QStringLiteral("main-start"));
    s.shotMenus(main, QStringLiteral("menu"));

    const QStringList elements{"BtnGen", "BtnSystem", "BtnSystem2", "BtnLine",
                               "BtnReaktor", "BtnReaktor2", "BtnTrans3", "BtntTrans"};
    for (const QString &element : elements) {
        s.click(main, element);
        s.shot(main, QStringLiteral("element-") + element);
        // BtnOther is pressed after each element, the last included, which is why BtntTrans has to
        // be clicked again below.
        s.click(main, QStringLiteral("BtnOther"));
    }
    // The two-winding transformer stays chosen.
    s.click(main, QStringLiteral("BtntTrans"));
    // Nothing has been typed yet, so this press is expected to bring up a modal window.
    s.shotModal([&] { s.click(main, QStringLiteral("BtnReady")); }, QStringLiteral("error"));
    s.type(main, QStringLiteral("EditUb"), QStringLiteral("115"));
    s.type(main, QStringLiteral("EditSnom"), QStringLiteral("0"));
    s.type(main, QStringLiteral("EditXd"), QStringLiteral("10,5"));
    s.shotModal([&] { s.click(main, QStringLiteral("BtnReady")); }, QStringLiteral("division-by-zero"));
    // Only the zero is replaced; 115 and 10,5 stay in their fields. The next press runs outside
    // shotModal(), so a dialog there would count as a problem.
    s.type(main, QStringLiteral("EditSnom"), QStringLiteral("40"));
    s.click(main, QStringLiteral("BtnReady"));
    s.shot(main, QStringLiteral("main-result"));

    s.shotModal([&] { s.trigger(main, QStringLiteral("N3")); }, QStringLiteral("purpose"));
    s.shotModal([&] { s.trigger(main, QStringLiteral("N2")); }, QStringLiteral("about"));

    return s.finish();
}
