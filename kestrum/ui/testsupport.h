#pragma once

// What the window tests share beside the kit's test kit: the six windows on
// a virtual clock.

#include "dialogs.h"
#include "documents.h"
#include "trainerwindows.h"
#include "tformnastrrz.h"
#include "tformvar.h"
#include "virtualclock.h"
#include "widgets.h"

#include "kit/testkit.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kestrum::testing {

using kit::testing::ModalAnswerer;
using kit::testing::RecordingDesktop;

// The windows with their relay timers on a virtual clock.
struct Bench
{
    RecordingDesktop desktop;
    kit::VirtualClock clock;
    TrainerWindows windows{desktop, &clock};
    TForm1 &form1 = *windows.mainWindow;

    // A control of the main window by its design name (the dialogs, also
    // children of the window, have names of their own that may repeat).
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        if (T *inClient = form1.centralWidget()->findChild<T *>(name))
            return inClient;
        return form1.findChild<T *>(name);
    }
    FlatButton *button(const QString &name) const { return child<FlatButton>(name); }
    QString ammeter(int n) const { return child<QLabel>(QStringLiteral("A%1").arg(n))->text(); }
    QStringList ammeters() const
    {
        QStringList texts;
        for (int n = 1; n <= 8; ++n)
            texts << ammeter(n);
        return texts;
    }

    // Assignment understood, variant chosen and accepted: all breakers open.
    void acceptVariant(int n)
    {
        windows.assignment->SpeedButton1Click();
        windows.variant->VarClick(n);
        windows.variant->SpeedButton1Click();
    }
    void click(const QString &name) { button(name)->click(); }
    void closeAll()
    {
        for (int n = 1; n <= 8; ++n)
            click(QStringLiteral("Q%1v").arg(n));
    }
};

inline QColor rgbColour(unsigned rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace kestrum::testing
