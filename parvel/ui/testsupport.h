#pragma once

// Helpers for the window tests beside the kit's test kit: the answer that
// reads and closes the trainer's messages.

#include "documents.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include "kit/testkit.h"
#include "numericedit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QToolBar>

#include <array>

namespace parvel::testing {

using kit::testing::control;
using kit::testing::ModalAnswerer;
using kit::testing::RecordingDesktop;

// Typed shorthands for a window's controls by design name.
inline common::NumericEdit *field(const QObject *w, const QString &name) { return control<common::NumericEdit>(w, name); }
inline QCheckBox *checkBox(const QObject *w, const QString &name) { return control<QCheckBox>(w, name); }
inline QLabel *label(const QObject *w, const QString &name) { return control<QLabel>(w, name); }
inline QFrame *panel(const QObject *w, const QString &name) { return control<QFrame>(w, name); }
inline FlatButton *flatButton(const QObject *w, const QString &name) { return control<FlatButton>(w, name); }

// The variant dialog's fields Unom, Xs, L, Iload (Edit1 … Edit4).
inline std::array<common::NumericEdit *, 4> variantFields(const QObject *variantDialog)
{
    return {field(variantDialog, QStringLiteral("Edit1")), field(variantDialog, QStringLiteral("Edit2")),
            field(variantDialog, QStringLiteral("Edit3")), field(variantDialog, QStringLiteral("Edit4"))};
}

// The variant dialog's button "0" … "9". Their design names follow the order
// they were drawn in, not their digits, so the button is found by its digit.
inline FlatButton *variantButton(const QObject *variantDialog, int variant)
{
    for (FlatButton *button : panel(variantDialog, QStringLiteral("Panelvar"))->findChildren<FlatButton *>())
        if (button->text() == QString::number(variant))
            return button;
    qFatal("no variant button %d", variant);
    return nullptr;
}

// The dialogs' buttons "Вариант выбран", "Отмена", "Защиты настроены", "Сброс",
// "Понятно" and "Закрыть", named for what they do.
inline FlatButton *variantAcceptButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton2")); }
inline FlatButton *variantCancelButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton12")); }
inline FlatButton *settingsAcceptButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton1")); }
inline FlatButton *settingsResetButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton2")); }
inline FlatButton *understoodButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton1")); }
inline FlatButton *errorCloseButton(const QObject *w) { return flatButton(w, QStringLiteral("SpeedButton1")); }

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
            seen.append(label(fault, QStringLiteral("Label2"))->text() + QLatin1Char('|') +
                        label(fault, QStringLiteral("Label3"))->text());
            errorCloseButton(fault)->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->text());
            box->accept();
        }
    };
}

} // namespace parvel::testing
