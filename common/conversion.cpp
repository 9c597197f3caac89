/*
 * Turns typed text into a number and reports a failure in a modal box, whose caption is the title
 * stored by setupApplication, so that call has to come first.
 */
#include "conversion.h"

#include "appsetup.h"
#include "numtext.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace common {

std::optional<double> toNumber(const QString &text)
{
    return parseNumber(text.toStdString());
}

QString conversionErrorText(const QString &text)
{
    return QStringLiteral("\"%1\" не является числом").arg(text);
}

void showConversionError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(),
                    conversionErrorText(text), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("conversionError"));
    // exec() returns only when the box is closed, so the box can live on the stack and readNumber
    // goes on after the answer.
    box.exec();
}

std::optional<double> readNumber(const QString &text, QWidget *parent)
{
    const auto value = toNumber(text);
    // This tests for a missing value, not for zero: a parsed 0 is returned without an error.
    if (!value)
        showConversionError(parent, text);
    return value;
}

std::optional<double> readNumber(const QLineEdit *field, QWidget *parent)
{
    return readNumber(field->text(), parent);
}

} // namespace common
