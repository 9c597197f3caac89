/*
 * Runs the empty-field message as a blocking dialog, then returns the keyboard to the field;
 * without a field line it names nothing but still runs.
 */
#include "inputerror.h"

#include <QLabel>

namespace kit {

InputErrorDialog::InputErrorDialog(QWidget *parent, Qt::WindowFlags flags)
    : TrainerDialog(parent, flags, Escape::Closes, Showing::AsDialog)
{
}

QString InputErrorDialog::fieldName() const
{
    return m_fieldLine ? m_fieldLine->text() : QString();
}

void InputErrorDialog::reportEmpty(const QString &fieldName, QWidget *field)
{
    if (m_fieldLine) {
        m_fieldLine->setText(fieldName);
        m_fieldLine->setAccessibleName(fieldName);
    }
    // Blocks until the dialog closes, so the focus moves only afterwards.
    exec();
    if (!field)
        return;
    if (m_activatesFieldWindow)
        field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace kit
