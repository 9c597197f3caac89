/*
 * Sorts key presses in order: Enter follows the focus chain, Backspace and keys without text go to
 * QLineEdit, and the rest must pass admits().
 */
#include "numericedit.h"

#include <QKeyEvent>

namespace common {

NumericEdit::NumericEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

bool NumericEdit::admits(const QString &typed)
{
    if (typed.size() != 1)
        return false;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u',' || c == QChar(8);
}

void NumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The QPointer turns null once the next widget is destroyed; Enter then just emits the
        // signal.
        if (m_next) {
            m_next->setFocus(Qt::OtherFocusReason);
            if (auto *edit = qobject_cast<QLineEdit *>(m_next.data()))
                edit->selectAll();
        }
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // With Ctrl held, even an empty text goes on to admits(), which refuses it for its length.
    if (typed.isEmpty() && !event->modifiers().testFlag(Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event); // navigation keys type nothing
        return;
    }
    if (!admits(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace common
