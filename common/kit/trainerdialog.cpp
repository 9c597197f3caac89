#include "trainerdialog.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace kit {

TrainerDialog::TrainerDialog(QWidget *parent, Qt::WindowFlags flags, Escape escape, Showing showing)
    : QDialog(parent, flags)
    , m_escape(escape)
    , m_showing(showing)
{
}

void TrainerDialog::setVisible(bool visible)
{
    // A dialog being shown hands its last focused field a Tab focus, which
    // selects the field's text; a window shown as a plain window does not.
    // Hiding still goes through QDialog, which ends a modal run.
    if (visible && m_showing == Showing::AsWindow) {
        QWidget::setVisible(true);
        return;
    }
    QDialog::setVisible(visible);
}

void TrainerDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        if (m_escape == Escape::Closes)
            reject();
        else
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TrainerDialog::showEvent(QShowEvent *event)
{
    if (m_showing == Showing::AsWindow)
        QWidget::showEvent(event);
    else
        QDialog::showEvent(event);
}

} // namespace kit
