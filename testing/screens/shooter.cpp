/*
 * Drives a Qt program's widgets by name and saves pictures of them as PNG files in one folder.
 * Lookups return null and record a problem when nothing matches, and the acting and saving methods
 * accept that null, so a run goes on after a failure and finish() turns the collected problems
 * into the exit code. A repeating timer closes modal windows that appear outside shotModal(),
 * which raises a shared flag while it expects one. The QApplication must exist before a Shooter is
 * built.
 */
#include "shooter.h"

#include "kit/findcontrol.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace screens {

Shooter::Shooter(int argc, char **argv)
{
    // Exit code 2 marks wrong usage, apart from the 1 that finish() returns for recorded problems.
    // argv[0] is read only if argc is above 0.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "shots");
        std::exit(2);
    }
    m_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(m_folder);

    // A blinking text caret would make a picture depend on the moment it is
    // taken; a steady one is always drawn.
    QApplication::setCursorFlashTime(0);

    // A modal window nobody waits for would block the run for good.
    auto *watchdog = new QTimer(qApp);
    // The timer also fires inside the nested event loop of a dialog's exec(), which is how it
    // reaches a window that is blocking the run.
    watchdog->setInterval(50);
    QObject::connect(watchdog, &QTimer::timeout, qApp, [this] { closeUnexpectedModal(); });
    watchdog->start();
}

void Shooter::closeUnexpectedModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // While shotModal() is at work the flag is set and the dialog is left to it. Otherwise closing
    // the window lets the blocked call return, and the run continues with a problem recorded.
    if (m_expectingModal || !modal || !modal->isVisible())
        return;
    fail(QStringLiteral("unexpected modal window ") + modal->objectName());
    modal->close();
}

void Shooter::fail(const QString &what)
{
    m_failures << what;
    std::fprintf(stderr, "screens: %s\n", qPrintable(what));
}

QWidget *Shooter::window(const QString &objectName)
{
    // Hidden windows are in this list too, so a window can be fetched before it is first shown.
    // The first match wins if two share a name.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == objectName)
            return top;
    }
    fail(QStringLiteral("no window ") + objectName);
    return nullptr;
}

QWidget *Shooter::find(QWidget *root, const QString &name)
{
    // A null that came from window() has been reported there already, so it is passed on silently.
    if (!root)
        return nullptr;
    if (QWidget *found = kit::testing::findControl(root, name))
        return found;
    fail(QStringLiteral("no control ") + name + QStringLiteral(" in ") + root->objectName());
    return nullptr;
}

QAction *Shooter::action(QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (QAction *found = kit::testing::findControl<QAction>(root, name))
        return found;
    fail(QStringLiteral("no action ") + name + QStringLiteral(" in ") + root->objectName());
    return nullptr;
}

void Shooter::click(QWidget *root, const QString &name)
{
    // The cast of a null stays null, so a missing control leaves two problems: one from find() and
    // one from here.
    auto *button = qobject_cast<QAbstractButton *>(find(root, name));
    if (!button) {
        fail(QStringLiteral("not a button: ") + name);
        return;
    }
    // click() runs the connected slots before it returns. If one of them opens a dialog with
    // exec(), this call blocks until the dialog closes, so such clicks belong inside shotModal().
    button->click();
}

void Shooter::trigger(QWidget *root, const QString &actionName)
{
    if (QAction *a = action(root, actionName))
        a->trigger();
}

void Shooter::type(QWidget *root, const QString &name, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(find(root, name));
    if (!edit) {
        fail(QStringLiteral("not a line edit: ") + name);
        return;
    }
    // setText() emits textChanged but not textEdited, unlike real typing.
    edit->setText(text);
}

void Shooter::check(QWidget *root, const QString &name, bool checked)
{
    // Casting to the common button base lets radio buttons and checkable push buttons pass as well
    // as check boxes.
    auto *box = qobject_cast<QAbstractButton *>(find(root, name));
    if (!box) {
        fail(QStringLiteral("not a check box: ") + name);
        return;
    }
    box->setChecked(checked);
}

void Shooter::hover(QWidget *root, const QString &name)
{
    if (QWidget *control = find(root, name))
        hoverAt(control, control->rect().center());
}

void Shooter::hoverAt(QWidget *widget, const QPoint &point)
{
    if (!widget) {
        fail(QStringLiteral("nothing to point at"));
        return;
    }
    // The offscreen pointer enters the first window that holds the point:
    // the window pointed into must not lie under another one.
    QTest::mouseMove(widget, point);
    // Waiting handles events, so the enter event can arrive; after 5 seconds without it the
    // problem is recorded and the run goes on.
    if (!QTest::qWaitFor([&] { return widget->underMouse(); }, 5000))
        fail(QStringLiteral("never under the pointer: ") + widget->objectName());
    QApplication::processEvents();
}

void Shooter::shot(QWidget *widget, const QString &file)
{
    if (!widget) {
        fail(QStringLiteral("nothing to save as ") + file);
        return;
    }
    const QString path = QDir(m_folder).filePath(file + QStringLiteral(".png"));
    // grab() renders the widget itself instead of copying the screen, so a hidden or covered
    // widget can be saved too.
    if (!widget->grab().save(path))
        fail(QStringLiteral("cannot write ") + path);
    else
        ++m_saved;
}

void Shooter::shotScreen(const QList<QWidget *> &windows, const QString &file)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        fail(QStringLiteral("no screen for ") + file);
        return;
    }
    QApplication::processEvents();
    QImage desktop(screen->geometry().size(), QImage::Format_RGB32);
    desktop.fill(QColor(0x2f, 0x4f, 0x6f));
    QPainter painter(&desktop);
    // Window positions are global, so the shift puts the screen's top left corner at the image's
    // 0,0 even if the screen starts elsewhere.
    painter.translate(-screen->geometry().topLeft());
    for (QWidget *window : windows) {
        if (!window || !window->isVisible()) {
            fail(QStringLiteral("a window missing from ") + file);
            continue;
        }
        // The frame's margins, dark, as a window manager's border.
        painter.fillRect(window->frameGeometry(), QColor(0x30, 0x30, 0x30));
        // geometry() leaves out the frame that frameGeometry() includes, so the dark fill stays
        // visible only around the edges.
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    painter.end();
    const QString path = QDir(m_folder).filePath(file + QStringLiteral(".png"));
    if (!desktop.save(path))
        fail(QStringLiteral("cannot write ") + path);
    else
        ++m_saved;
}

void Shooter::shotTabs(QWidget *window, const QString &tabsName, const QString &file)
{
    auto *tabs = qobject_cast<QTabWidget *>(window ? find(window, tabsName) : nullptr);
    if (!tabs) {
        shot(nullptr, file); // reports the missing window
        return;
    }
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        // File numbers start at 1: "journal" with two tabs gives journal-1 and journal-2, each
        // showing the whole window.
        shot(window, file + QStringLiteral("-%1").arg(tab + 1));
    }
    tabs->setCurrentIndex(0);
}

void Shooter::shotShown(QWidget *window, const QString &file)
{
    if (!window) {
        fail(QStringLiteral("nothing to save as ") + file);
        return;
    }
    const bool wasVisible = window->isVisible();
    window->show();
    shot(window, file);
    if (!wasVisible)
        window->hide();
}

void Shooter::shotMenus(QWidget *mainWindow, const QString &prefix)
{
    auto *main = qobject_cast<QMainWindow *>(mainWindow);
    if (!main) {
        fail(QStringLiteral("not a main window: ") + prefix);
        return;
    }
    int n = 0;
    for (QAction *entry : main->menuBar()->actions()) {
        QMenu *menu = entry->menu();
        if (!menu)
            continue;
        // Only entries with a menu are counted, so a plain action in the bar leaves no gap in the
        // numbers.
        ++n;
        // The menu is drawn without being popped up, so it has to be given a size that fits its
        // present actions.
        menu->adjustSize();
        shot(menu, prefix + QStringLiteral("-%1").arg(n));
    }
}

void Shooter::shotModal(const std::function<void()> &open, const QString &file, const Step &before,
                        const Step &after)
{
    bool seen = false;
    // In a nested call, made from a step of an outer one, the outer dialog is already modal and
    // must not be taken for the new one.
    QWidget *const already = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == already || !modal->isVisible() || seen)
            return;
        seen = true;
        // The waits and steps below handle events, so a running poll would fire again in the
        // middle of them.
        poll.stop();
        // Whether the text caret shows depends on the window being active.
        if (!QTest::qWaitForWindowActive(modal, 5000))
            fail(QStringLiteral("never active: ") + file);
        if (before)
            before(modal);
        if (!file.isEmpty())
            shot(modal, file);
        if (after)
            after(modal);
        // open() returns only once the dialog is gone, so one that the steps left open is closed
        // here.
        if (modal->isVisible())
            modal->close();
    });
    poll.start();
    // The former value is restored, not false, because an outer shotModal() may still have its
    // dialog up.
    const bool outer = m_expectingModal;
    m_expectingModal = true;
    open();
    m_expectingModal = outer;
    poll.stop();
    if (!seen)
        fail(QStringLiteral("no modal window for ") + file);
}

void Shooter::waitUntilStill(QWidget *widget, int quietMs, int timeoutMs)
{
    if (!widget)
        return;
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    QImage last = widget->grab().toImage();
    // Each change restarts the quiet period. With 300 ms asked for and a last change seen at 200
    // ms, the wait ends at about 500 ms.
    while (quiet.elapsed() < quietMs) {
        if (total.elapsed() > timeoutMs) {
            fail(QStringLiteral("still changing: ") + widget->objectName());
            return;
        }
        QTest::qWait(50);
        QImage now = widget->grab().toImage();
        if (now != last) {
            last = std::move(now);
            quiet.restart();
        }
    }
}

int Shooter::finish()
{
    // The count covers only files that were really written, since shot() and shotScreen() raise it
    // after a successful save.
    std::printf("%d pictures in %s\n", m_saved, qPrintable(m_folder));
    if (m_failures.isEmpty())
        return 0;
    std::fprintf(stderr, "%lld problems\n", static_cast<long long>(m_failures.size()));
    return 1;
}

} // namespace screens
