#pragma once

// Screenshots of a program's windows in chosen states, so that a change meant
// to leave the look alone can be checked pixel by pixel (compare.sh).
//
// Controls are found only by object name, accessible name or caption, so a
// renamed class costs the shooting programs at most the line that builds the
// windows.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QPoint;
class QWidget;

namespace screens {

class Shooter {
public:
    // argv[1] is the folder the pictures go to; it is created if need be.
    Shooter(int argc, char **argv);

    // A top-level window by its object name.
    QWidget *window(const QString &objectName);
    // A widget below root by object name, else by accessible name or caption.
    QWidget *find(QWidget *root, const QString &name);
    // A menu or tool-bar action below root by object name, else by its text.
    QAction *action(QWidget *root, const QString &name);

    // Clicks a button (without moving the pointer, so no hover colours).
    void click(QWidget *root, const QString &name);
    void trigger(QWidget *root, const QString &actionName);
    // Replaces the text of a line edit.
    void type(QWidget *root, const QString &name, const QString &text);
    void check(QWidget *root, const QString &name, bool checked);
    // Moves the pointer onto the control's middle, as a person pointing at it.
    void hover(QWidget *root, const QString &name);
    // Moves the pointer to a point of widget, e.g. onto its bare background.
    void hoverAt(QWidget *widget, const QPoint &point);

    // Saves what the widget shows as <file>.png.
    void shot(QWidget *widget, const QString &file);
    // Saves the primary screen as the student would see it: the windows,
    // each with its frame, where they stand on it, the later ones over the
    // earlier ones, on a plain desktop.
    void shotScreen(const QList<QWidget *> &windows, const QString &file);
    // Shows a hidden window, saves it and hides it again.
    void shotShown(QWidget *window, const QString &file);
    // Saves each tab of the tab widget tabsName below window in turn, as
    // <file>-<n>.png, and turns back to the first tab.
    void shotTabs(QWidget *window, const QString &tabsName, const QString &file);
    // Saves every menu of a main window, opened, as <prefix>-<n>.png.
    void shotMenus(QWidget *mainWindow, const QString &prefix);
    // Runs open, which shows a modal window and waits for it; once the window
    // is up, before (if any) acts on it, it is saved as <file>.png (unless
    // file is empty), after (if
    // any) acts on it, and if it is still shown it is closed.
    using Step = std::function<void(QWidget *)>;
    void shotModal(const std::function<void()> &open, const QString &file, const Step &before = {},
                   const Step &after = {});

    // Handles events until the widget has looked the same for quietMs (the
    // relay timers have run their course), at most timeoutMs.
    void waitUntilStill(QWidget *widget, int quietMs, int timeoutMs);

    // Prints what went wrong; the process's exit code.
    int finish();

private:
    void fail(const QString &what);
    void closeUnexpectedModal();

    QString m_folder;
    QStringList m_failures;
    int m_saved = 0;
    bool m_expectingModal = false;
};

} // namespace screens
