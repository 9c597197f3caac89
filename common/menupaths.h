#pragma once

// For tests of texts that send the student into the menus: the paths such a
// text names, written "Menu → Item" in bold, and whether the main window's
// menu bar really has each of them.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringList>

namespace common::testing {

// Every "<b …>Menu → Item</b>" of a rich text, as "Menu → Item", in order.
inline QStringList menuPathsIn(const QString &html)
{
    static const QRegularExpression bold(QStringLiteral("<b[^>]*>([^<>]+ → [^<>]+)</b>"));
    QStringList paths;
    for (auto it = bold.globalMatch(html); it.hasNext();)
        paths << it.next().captured(1);
    return paths;
}

// Whether the bar has a menu captioned `menu` with an item captioned `item`,
// visible or not yet (items appear as the work goes on).
inline bool menuBarHas(const QMenuBar &bar, const QString &path)
{
    const QStringList parts = path.split(QStringLiteral(" → "));
    if (parts.size() != 2)
        return false;
    for (const QAction *top : bar.actions()) {
        if (!top->menu() || top->text() != parts[0])
            continue;
        for (const QAction *item : top->menu()->actions()) {
            if (!item->isSeparator() && item->text() == parts[1])
                return true;
        }
    }
    return false;
}

} // namespace common::testing
