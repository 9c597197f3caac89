#pragma once

// The borderless input-error message: "О ш и б к а", a first line saying
// which step found an empty field, and the field's name on the second line.

#include "widgets.h"

#include "kit/inputerror.h"

class QLabel;

namespace parvel {

// "Сообщение об ошибке" (design name TFault): the input-error dialog in this trainer's
// borderless look.
class InputErrorDialog : public kit::InputErrorDialog {
    Q_OBJECT
public:
    explicit InputErrorDialog(QWidget *parent = nullptr);

    static QString variantLine() { return QStringLiteral("При выборе варианта задания не заполнено поле"); }
    static QString settingsLine() { return QStringLiteral("При настройке защиты не заполнено поле"); }

    // Writes both lines and shows the message modally over the field's
    // window, then gives the keyboard back to the field.
    void report(const QString &firstLine, const QString &fieldName, QWidget *field);

public slots:
    void closeClicked();

private:
    QLabel *m_firstLine = nullptr;       // Label2
    QLabel *m_fieldLine = nullptr;       // Label3: the field's name
    FlatButton *m_closeButton = nullptr; // "Закрыть"
};

} // namespace parvel
