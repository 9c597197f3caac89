#pragma once

// Helpers for the window tests beside the kit's test kit: the answer that
// reads and closes the trainer's messages.

#include "documents.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include "kit/testkit.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QToolBar>

namespace parvel::testing {

using kit::testing::ModalAnswerer;
using kit::testing::RecordingDesktop;

// The control with this object name (its design name) under root. A missing
// one ends the test run at once: every later step would only meet a null.
template <class T = QWidget>
T *control(const QObject *root, const QString &name)
{
    T *found = root->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

// A menu item by its path "Menu → Item", as the student finds it.
inline QAction *menuItem(const QMainWindow &window, const QString &path)
{
    const QStringList parts = path.split(QStringLiteral(" → "));
    for (QAction *top : window.menuBar()->actions()) {
        if (!top->menu() || top->text() != parts.value(0))
            continue;
        for (QAction *item : top->menu()->actions())
            if (!item->isSeparator() && item->text() == parts.value(1))
                return item;
    }
    qFatal("no menu item %s", qPrintable(path));
    return nullptr;
}

// A tool button's action by its hint.
inline QAction *toolButton(const QMainWindow &window, const QString &hint)
{
    for (QAction *action : control<QToolBar>(&window, QStringLiteral("ToolBar1"))->actions())
        if (!action->isSeparator() && action->toolTip() == hint)
            return action;
    qFatal("no tool button %s", qPrintable(hint));
    return nullptr;
}

// Closes the input-error message by its "Закрыть" and a message box by its
// default button, keeping what each showed in seen: "Label2|Label3" for the
// error message, the text for a message box.
inline ModalAnswerer::Answer readMessage(QStringList &seen)
{
    return [&seen](QWidget *modal) {
        if (auto *fault = qobject_cast<InputErrorDialog *>(modal)) {
            seen.append(fault->Label2->text() + QLatin1Char('|') + fault->Label3->text());
            fault->closeButton->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->text());
            box->accept();
        }
    };
}

} // namespace parvel::testing
