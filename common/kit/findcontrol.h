#pragma once

// How every test and tool that drives a window finds one of its controls:
// by design name, the way an outside tool sees the window. Qt only, header
// only, so the screenshot tools and the benchmarks use it too.

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <QString>
#include <QWidget>

namespace kit::testing {

// The control of type T below root whose object name is name; failing that,
// the first whose accessible name or caption (a button's or an action's
// text) is name. Null when there is none.
template <class T = QWidget>
T *findControl(const QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (T *byObjectName = root->findChild<T *>(name))
        return byObjectName;
    for (T *candidate : root->findChildren<T *>()) {
        QObject *object = candidate;
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->accessibleName() == name)
            return candidate;
        if (auto *button = qobject_cast<QAbstractButton *>(object); button && button->text() == name)
            return candidate;
        if (auto *action = qobject_cast<QAction *>(object); action && action->text() == name)
            return candidate;
    }
    return nullptr;
}

// The same, for a control the test cannot go on without: a missing one ends
// the run at once, naming it, since every later step would only meet a null.
template <class T = QWidget>
T *control(const QObject *root, const QString &name)
{
    T *found = findControl<T>(root, name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

} // namespace kit::testing
