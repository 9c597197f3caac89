#pragma once

// What the window tests share: a desktop that records instead of launching,
// the six windows on a virtual clock, and answers for modal dialogs.

#include "desktop.h"
#include "dialogs.h"
#include "kestrumwindows.h"
#include "tformnastrrz.h"
#include "tformvar.h"
#include "virtualclock.h"
#include "widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kestrum::testing {

class RecordingDesktop : public Desktop
{
public:
    void openDocument(const QString &absolutePath) override { opened << absolutePath; }
    QString chooseReport(QWidget *, const QString &startDir) override
    {
        reportDialogStarts << startDir;
        return reportAnswer;
    }
    void conversionError(QWidget *, const QString &text) override { conversionErrors << text; }

    QStringList opened;
    QStringList reportDialogStarts;
    QString reportAnswer;
    QStringList conversionErrors;
};

// The windows with their relay timers on a virtual clock.
struct Bench
{
    RecordingDesktop desktop;
    kit::VirtualClock clock;
    KestrumWindows windows{desktop, &clock};
    TForm1 &form1 = *windows.form1;

    // A control of the main window by its design name (the dialogs, also
    // children of the window, have names of their own that may repeat).
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        if (T *inClient = form1.centralWidget()->findChild<T *>(name))
            return inClient;
        return form1.findChild<T *>(name);
    }
    SpeedButton *button(const QString &name) const { return child<SpeedButton>(name); }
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
        windows.zadan->SpeedButton1Click();
        windows.var->VarClick(n);
        windows.var->SpeedButton1Click();
    }
    void click(const QString &name) { button(name)->click(); }
    void closeAll()
    {
        for (int n = 1; n <= 8; ++n)
            click(QStringLiteral("Q%1v").arg(n));
    }
};

// Runs `answer` on the next modal dialog once it is shown, then closes it.
inline void answerNextModal(std::function<void(QWidget *)> answer = {})
{
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [answer, attempt] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(5, *attempt);
            return;
        }
        if (answer)
            answer(modal);
        modal->close();
        *attempt = nullptr; // break the cycle
    };
    QTimer::singleShot(0, *attempt);
}

inline QColor rgbColour(unsigned rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Variant 0 accepted, every pickup 0,1 kA, the given delays (s) of relays
// 1 … 8, "Вкл KW" on relays 2-5, and the settings handed over.
inline void handOverSettings(KestrumWindows &windows, const QStringList &times)
{
    windows.zadan->SpeedButton1Click();
    windows.var->VarClick(0);
    windows.var->SpeedButton1Click();
    TFormNastrRZ *nastr = windows.nastr;
    for (int n = 1; n <= 8; ++n) {
        nastr->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,1"));
        nastr->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(times[n - 1]);
    }
    for (int n : {2, 3, 4, 5})
        nastr->findChild<QCheckBox *>(QStringLiteral("VkKW%1").arg(n))->setChecked(true);
    nastr->SpeedButton1Click();
}

} // namespace kestrum::testing
