#pragma once

// The input-error dialog: a small modal window naming the required field
// that was left empty. What it does is shared; each trainer gives it its
// own look and says which of its lines shows the field's name.

#include "trainerdialog.h"

class QLabel;

namespace kit {

class InputErrorDialog : public TrainerDialog {
    Q_OBJECT
public:
    QString fieldName() const;

    // Writes the field's name, shows the dialog modally and afterwards gives
    // the keyboard back to the field. Without a field only the message is
    // shown.
    void reportEmpty(const QString &fieldName, QWidget *field = nullptr);

protected:
    InputErrorDialog(QWidget *parent, Qt::WindowFlags flags);

    // The line of the look that shows the field's name; set while building.
    void setFieldLine(QLabel *line) { m_fieldLine = line; }
    // A trainer whose windows lose the activation to the message (a
    // borderless one, which no window manager hands back) activates the
    // field's window itself before giving the field the keyboard.
    void setActivatesFieldWindow(bool on) { m_activatesFieldWindow = on; }

private:
    QLabel *m_fieldLine = nullptr;
    bool m_activatesFieldWindow = false;
};

} // namespace kit
