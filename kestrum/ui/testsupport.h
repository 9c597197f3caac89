#pragma once

// What the window tests share beside the kit's test kit: the six windows on
// a virtual clock.

#include "dialogs.h"
#include "documents.h"
#include "trainerwindows.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "virtualclock.h"
#include "widgets.h"

#include "kit/testkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kestrum::testing {

using kit::testing::ModalAnswerer;
using kit::testing::RecordingDesktop;

// The windows with their relay timers on a virtual clock.
struct Bench {
    RecordingDesktop desktop;
    kit::VirtualClock clock;
    TrainerWindows windows{desktop, &clock};
    MainWindow &mainWindow = *windows.mainWindow;

    // A control of the main window by its design name (the dialogs, also
    // children of the window, have names of their own that may repeat).
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        if (T *inClient = kit::testing::findControl<T>(mainWindow.centralWidget(), name))
            return inClient;
        return kit::testing::findControl<T>(&mainWindow, name);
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
        windows.assignment()->understoodClicked();
        windows.variant()->variantClicked(n);
        windows.variant()->acceptClicked();
    }
    void click(const QString &name) { button(name)->click(); }
    void closeAll()
    {
        for (int n = 1; n <= 8; ++n)
            click(QStringLiteral("Q%1v").arg(n));
    }
};

// Variant 0 accepted, every pickup 0,1 kA, the given delays (s) of relays
// 1 … 8, "Вкл KW" on relays 2-5, and the settings handed over.
inline void handOverSettings(TrainerWindows &windows, const QStringList &times)
{
    windows.assignment()->understoodClicked();
    windows.variant()->variantClicked(0);
    windows.variant()->acceptClicked();
    ProtectionSettingsPanel *nastr = windows.settings();
    for (int n = 1; n <= 8; ++n) {
        nastr->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,1"));
        nastr->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(times[n - 1]);
    }
    for (int n : {2, 3, 4, 5})
        nastr->findChild<QCheckBox *>(QStringLiteral("VkKW%1").arg(n))->setChecked(true);
    nastr->acceptClicked();
}

} // namespace kestrum::testing
