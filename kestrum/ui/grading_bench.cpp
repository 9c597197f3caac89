// How long the windows that show the settings take with any value a field
// accepts: the check's run and table build, each tab's paint (the grading
// picture among them) at three window sizes, the settings panel's and the
// journal's paint, each the median of five runs. Not a test: it prints
// figures, the worst of them last; the aim is that none takes over 50 ms.
// Run it with QT_QPA_PLATFORM=offscreen; with a folder as its argument it
// also saves each window of the grading tab there as PNG, to be looked at.

#include "appsetup.h"
#include "checkwindow.h"
#include "dialogs.h"
#include "journalwindow.h"
#include "protectionsettingspanel.h"
#include "selectivitycheck.h"
#include "trainerwindows.h"
#include "variantdialog.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kestrum;

namespace {

// The median of a few runs, so a busy machine's hiccup does not pass for
// the window's own cost.
double msOf(const std::function<void()> &work)
{
    constexpr int kRuns = 5;
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[kRuns / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Максимальная токовая направленная защита"));
    SystemDesktop desktop;
    const QString saveTo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int shot = 0;

    // What a field takes: the largest and the smallest number a double
    // holds, three hundred digits, an exponent, and the sensible ones.
    const QStringList values{QStringLiteral("1") + QString(308, QLatin1Char('0')),
                             QString(300, QLatin1Char('9')),
                             QStringLiteral("0,") + QString(299, QLatin1Char('0')) + QStringLiteral("1"),
                             QStringLiteral("1e9"),
                             QStringLiteral("10000"),
                             QStringLiteral("10"),
                             QStringLiteral("0,5"),
                             QStringLiteral("0")};
    const QSize sizes[] = {{600, 400}, {1024, 768}, {1280, 1024}};
    double worst = 0;
    QString worstWhat;
    auto note = [&](const QString &what, double ms) {
        std::printf("  %-44s %8.2f ms\n", qPrintable(what), ms);
        if (ms > worst) {
            worst = ms;
            worstWhat = what;
        }
    };

    for (const QString &typed : values) {
        TrainerWindows windows(desktop);
        windows.assignment()->understoodClicked();
        windows.variant()->variantClicked(0);
        windows.variant()->acceptClicked();
        ProtectionSettingsPanel *panel = windows.settings();
        for (int n = 1; n <= 8; ++n) {
            panel->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(typed);
            panel->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(typed);
        }
        const QString shown = typed.size() > 12 ? typed.left(6) + QStringLiteral("…(%1)").arg(typed.size()) : typed;
        std::printf("value %s\n", qPrintable(shown));
        panel->show();
        note(QStringLiteral("settings panel paint"), msOf([&] { panel->grab(); }));
        panel->acceptClicked();

        SelectivityCheck *check = windows.mainWindow->selectivityCheck();
        check->open();
        // What every change of a setting costs while the window is open: the
        // check's run alone, then with the tables built from it.
        check::Switches switches;
        for (int n = 1; n <= kDirectionalRelayCount; ++n)
            switches.directionalEnabled[n] = panel->directionalEnabled(n);
        note(QStringLiteral("check run"), msOf([&] { check::run(windows.mainWindow->trainer(), switches); }));
        note(QStringLiteral("check run and table build"), msOf([&] { check->settingsChanged(); }));
        // The same with texts that change on each run, as a student switching
        // relay 1 in and out of service sees it.
        auto *relay1 = panel->findChild<QCheckBox *>(QStringLiteral("VkRZ1"));
        note(QStringLiteral("re-run with relay 1 switched"), msOf([&] {
                 relay1->toggle();
                 check->settingsChanged();
             }));
        kit::checkui::CheckWindow *window = check->window();
        for (const QSize size : sizes) {
            window->resize(size);
            for (int page = 0; page < window->pageCount(); ++page) {
                window->tabs()->setCurrentIndex(page);
                QPixmap picture;
                note(QStringLiteral("%1 at %2×%3").arg(window->tabs()->tabText(page)).arg(size.width()).arg(size.height()),
                     msOf([&] { picture = window->grab(); }));
                if (!saveTo.isEmpty() && page + 1 == window->pageCount())
                    picture.save(QStringLiteral("%1/grading-%2-%3x%4.png").arg(saveTo).arg(shot).arg(size.width()).arg(size.height()));
            }
        }
        window->close();
        ++shot;
        kit::journal::JournalWindow *journal = windows.mainWindow->journalWindow();
        journal->show();
        note(QStringLiteral("journal paint"), msOf([&] { journal->grab(); }));
        journal->close();
    }
    std::printf("worst: %.2f ms (%s), aim under 50 ms\n", worst, qPrintable(worstWhat));
    return 0;
}
