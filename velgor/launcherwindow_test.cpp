/*
 * Drives the launcher window with synthetic mouse events and checks two results: the ordered list
 * of requests a fake desktop receives, and the colours and highlights the controls end up with. Qt
 * Test calls init and cleanup around each test function and data row, so hover state and recorded
 * calls start fresh. A second class exercises the real desktop with a shell script in a temporary
 * directory. The main function runs both classes under one QApplication and joins their results.
 */
#include "desktop.h"
#include "launcherwindow.h"

#include "kit/testkit.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

using velgor::LauncherWindow;

namespace {

// Records what the window asked of the desktop, in order. The launcher's
// desktop minimises windows and starts programs, unlike the trainers' one.
class FakeDesktop final : public velgor::Desktop {
public:
    // Both kinds of request go into one list, so comparing it with an expected list also checks
    // their order.
    QStringList calls;
    void minimiseWindow(const QString &title) override { calls << QStringLiteral("minimise ") + title; }
    void startProgram(const QString &path) override { calls << QStringLiteral("start ") + path; }
};

// Builds the entry FakeDesktop records for a start request: startOf("Bramix") gives "start
// Perfomance/Bramix". The folder name is compared letter for letter with the path the window
// passes on.
QString startOf(const char *program)
{
    return QStringLiteral("start Perfomance/") + QLatin1String(program);
}

} // namespace

class LauncherWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        desktop = std::make_unique<FakeDesktop>();
        // The window keeps a reference to the desktop, so the desktop has to exist first and
        // outlive it.
        form = std::make_unique<LauncherWindow>(*desktop);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        // Park the pointer on a spot no test moves to: a move to the point
        // where the pointer already is would not be delivered.
        QTest::mouseMove(form.get(), QPoint(1, 1));
        // The window goes before the desktop it refers to.
        form.reset();
        desktop.reset();
    }

    void opensAsBorderlessWhiteWindow()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Ostrevna"));
        QCOMPARE(form->size(), QSize(688, 491));
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form->palette().color(QPalette::Window), kit::palette::white);
        // Building and showing the window must not ask the desktop for anything.
        QVERIFY(desktop->calls.isEmpty());
        // Geometry's right() is the last column a label covers. The window is 688 wide and the
        // maroon edge starts at x = 684, so a label may reach 683 at most.
        for (const auto &work : velgor::kWorks) {
            auto *label = child<QLabel>(work.label);
            QCOMPARE(label->palette().color(QPalette::WindowText), kit::palette::teal);
            QVERIFY(label->font().bold());
            // The longest caption must fit inside the maroon edge.
            QVERIFY2(label->geometry().right() < form->width() - 4,
                     qPrintable(label->text() + QStringLiteral(" ends at ") + QString::number(label->geometry().right())));
            QVERIFY(!child<QWidget>(work.highlight)->isVisible());
        }
    }

    // Label6 is absent because its row closes the launcher instead of starting a program;
    // exitClosesLauncherOnly covers it.
    void clickingLabelStartsItsWork_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("started");
        QTest::newRow("radial") << "Label1" << startOf("Bramix");
        QTest::newRow("ring") << "Label2" << startOf("Kestrum");
        QTest::newRow("parallel lines") << "Label3" << startOf("Parvel_start");
        QTest::newRow("transformer") << "Label4" << startOf("Fendro");
        QTest::newRow("reclosing") << "Label5" << startOf("Wultam");
        QTest::newRow("short circuit") << "Label11" << startOf("Sorvane");
    }
    void clickingLabelStartsItsWork()
    {
        QFETCH(QString, label);
        QFETCH(QString, started);
        // With no position given, the click lands in the middle of the label. Its press and
        // release pass through the window's event filter, which turns them into rowClicked.
        QTest::mouseClick(child<QWidget>(label), Qt::LeftButton);
        QCOMPARE(desktop->calls, (QStringList{QStringLiteral("minimise Velgor"), started}));
        QVERIFY(form->isVisible());

        // Every click starts one more copy.
        QTest::mouseClick(child<QWidget>(label), Qt::LeftButton);
        // A click makes two requests, one to minimise and one to start, so two clicks leave four
        // entries.
        QCOMPARE(desktop->calls.size(), 4);
        QCOMPARE(desktop->calls.last(), started);
    }

    void highlightedButtonCarriesTheClick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("started");
        // clang-format off
        QTest::newRow("ring") << "Image4" << "Image11" << startOf("Kestrum");
        QTest::newRow("parallel lines") << "Image5" << "Image12" << startOf("Parvel_start");
        QTest::newRow("short circuit") << "Image2" << "Image9" << startOf("Sorvane");
        // clang-format on
    }
    void highlightedButtonCarriesTheClick()
    {
        QFETCH(QString, button);
        QFETCH(QString, highlight);
        QFETCH(QString, started);
        auto *round = child<QWidget>(button);
        // The button is a direct child of the window, so its geometry is already in window
        // coordinates and can be used for mouseMove and childAt on the form.
        const QPoint centre = round->geometry().center();

        // The bare round button takes no click.
        QTest::mouseClick(round, Qt::LeftButton);
        // The event filter consumes presses and releases on a round button without passing them to
        // clickEvent.
        QVERIFY(desktop->calls.isEmpty());

        QTest::mouseMove(form.get(), centre);
        QVERIFY(child<QWidget>(highlight)->isVisible());
        // The highlight is 33 pixels wide and offset by 2 from the 30-pixel button, so it covers
        // the button entirely. Being created later, it also lies on top, and childAt finds it once
        // it is visible.
        QCOMPARE(form->childAt(centre), child<QWidget>(highlight));
        QTest::mouseClick(form->childAt(centre), Qt::LeftButton);
        QCOMPARE(desktop->calls, (QStringList{QStringLiteral("minimise Velgor"), started}));
    }

    void doubleClickStartsOnce()
    {
        // What the window system delivers for a double click: press,
        // release, then the second press as a double click, and its release.
        auto *label = child<QWidget>("Label2");
        const QPoint at = label->rect().center();
        QTest::mousePress(label, Qt::LeftButton, {}, at);
        QTest::mouseRelease(label, Qt::LeftButton, {}, at);
        // At this point the first release has already started the work and cleared pressed_. This
        // event clears it again instead of setting it, so the release that follows matches no
        // press.
        QMouseEvent second(QEvent::MouseButtonDblClick, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(label, &second);
        QTest::mouseRelease(label, Qt::LeftButton, {}, at);
        QCOMPARE(desktop->calls, (QStringList{QStringLiteral("minimise Velgor"), startOf("Kestrum")}));
    }

    void pressOutsideOrOtherButtonStartsNothing()
    {
        auto *label = child<QWidget>("Label3");
        // Pressed on the label but released beside it: no click.
        QTest::mousePress(label, Qt::LeftButton);
        // The release is still sent to the label, as it would be while the mouse is held, but its
        // position is 5 pixels past the label's width. It therefore fails the rect() check in
        // clickEvent.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, label->height() / 2));
        // Right button: no click either.
        QTest::mouseClick(label, Qt::RightButton);
        QVERIFY(desktop->calls.isEmpty());
    }

    void exitClosesLauncherOnly()
    {
        QTest::mouseClick(child<QWidget>("Label6"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        // The exit row bypasses startWork altogether, so even the minimise request is missing.
        QVERIFY(desktop->calls.isEmpty());
    }

    void highlightedExitButtonCloses()
    {
        // The highlight starts hidden, so the pointer has to cross the round button before there
        // is anything to click.
        QTest::mouseMove(form.get(), child<QWidget>("Image8")->geometry().center());
        QVERIFY(child<QWidget>("Image15")->isVisible());
        QTest::mouseClick(child<QWidget>("Image15"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QVERIFY(desktop->calls.isEmpty());
    }

    // Each path is a list of controls the mouse crosses ("form" is the
    // background); then the purple labels and the shown highlights.
    void hoverRules_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("purple");
        QTest::addColumn<QStringList>("highlighted");
        QTest::newRow("label turns purple") << QStringList{"Label3"} << QStringList{"Label3"} << QStringList{};
        // The path jumps from label to label without touching the background, so nothing resets
        // the first one.
        QTest::newRow("two labels stay purple")
            << QStringList{"Label1", "Label11"} << QStringList{"Label1", "Label11"} << QStringList{};
        QTest::newRow("background restores teal") << QStringList{"Label2", "Label6", "form"} << QStringList{}
                                                  << QStringList{};
        QTest::newRow("button shows highlight") << QStringList{"Image5"} << QStringList{} << QStringList{"Image12"};
        // Unlike purple labels, a highlight survives the move to the background.
        QTest::newRow("background keeps highlight")
            << QStringList{"Image5", "form"} << QStringList{} << QStringList{"Image12"};
        QTest::newRow("highlights accumulate") << QStringList{"Image3", "form", "Image8", "Label4"}
                                               << QStringList{"Label4"} << QStringList{"Image10", "Image15"};
        // The strip is the one place that clears highlights as well as purple labels.
        QTest::newRow("strip clears all")
            << QStringList{"Image5", "Image2", "Label5", "Image1"} << QStringList{} << QStringList{};
        QTest::newRow("highlight itself has no hover rule")
            << QStringList{"Image7", "Image14", "Label1"} << QStringList{"Label1"} << QStringList{"Image14"};
    }
    void hoverRules()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, purple);
        QFETCH(QStringList, highlighted);
        for (const QString &name : path) {
            // Move onto a free spot of the background, or onto the middle of
            // the control, the way the pointer would reach it.
            const QPoint at = name == QLatin1String("form") ? QPoint(400, 470)
                                                            : child<QWidget>(name)->geometry().center();
            // The move is given in window coordinates and reaches whichever control lies there.
            // Over bare background, the window's own mouseMoveEvent handles it.
            QTest::mouseMove(form.get(), at);
        }
        // All rows are checked, including those the path never touched, so an effect on the wrong
        // row fails too. The state is compared once, after the whole path.
        for (const auto &work : velgor::kWorks) {
            const QString label = QString::fromUtf8(work.label.data(), qsizetype(work.label.size()));
            const QString highlight = QString::fromUtf8(work.highlight.data(), qsizetype(work.highlight.size()));
            QCOMPARE(child<QLabel>(label)->palette().color(QPalette::WindowText),
                     purple.contains(label) ? kit::palette::purple : kit::palette::teal);
            QCOMPARE(child<QWidget>(highlight)->isVisible(), highlighted.contains(highlight));
        }
    }

private:
    // Serves the names in kWorks, which are string views; the length is passed along because a
    // view need not end in a null character.
    template <typename T = QWidget>
    T *child(std::string_view name)
    {
        return child<T>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    template <typename T = QWidget>
    T *child(const QString &name)
    {
        return kit::testing::control<T>(form.get(), name);
    }
    // A plain literal converts equally well to a string view and to a QString, so without this
    // overload such calls would be ambiguous.
    template <typename T = QWidget>
    T *child(const char *name)
    {
        return child<T>(QString::fromLatin1(name));
    }

    // Declared before the window, so it is destroyed after it even if cleanup did not run.
    std::unique_ptr<FakeDesktop> desktop;
    std::unique_ptr<LauncherWindow> form;
};

// The real desktop: a program under the working directory starts detached,
// with no arguments, in that directory.
class SystemDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void startsProgramInWorkingDirectory()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Perfomance")));
        const QString script = dir.filePath(QStringLiteral("Perfomance/Kestrum"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script writes its argument count and directory to a temporary name, then renames it.
        // The file "started" thus appears complete, and polling for it cannot catch half-written
        // text.
        file.write("#!/bin/sh\necho \"$# $(pwd)\" > started.part && mv started.part started\n");
        // Closing flushes the script to disk; a file still open for writing may also be refused
        // execution.
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        velgor::SystemDesktop desktop;
        desktop.startProgram(QStringLiteral("Perfomance/Kestrum"));
        desktop.startProgram(QStringLiteral("Perfomance/Missing")); // not reported, nothing happens
        // The working directory belongs to the whole process, so it is restored for later tests.
        // The program received its directory when it was started and is unaffected.
        QVERIFY(QDir::setCurrent(previous));

        QFile started(dir.filePath(QStringLiteral("started")));
        // A detached process leaves no handle to wait on, so the test polls for the result for up
        // to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(started.exists(), 10000);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // "0 " means no arguments were passed. The canonical path is used because the shell may
        // report the directory with symbolic links resolved.
        const QString expected = QStringLiteral("0 ") + QDir(dir.path()).canonicalPath() + QLatin1Char('\n');
        QCOMPARE(QString::fromLocal8Bit(started.readAll()), expected);
    }

    // Calls the free function directly, because SystemDesktop::minimiseWindow discards the count.
    void minimisingWithoutWindowSystemDoesNothing()
    {
        // The offscreen platform has no window manager to ask.
        QCOMPARE(velgor::minimisePlatformWindows(QStringLiteral("Velgor")), 0);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        LauncherWindowTest test;
        // Failure counts are combined by OR, so the exit status is zero only if both classes pass;
        // 2 and 1 give 3. The inner scope destroys the test object while the application still
        // exists.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        SystemDesktopTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "launcherwindow_test.moc"
