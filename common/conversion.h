#pragma once

#include <QString>

#include <optional>

class QWidget;
class QLineEdit;

namespace common {

std::optional<double> toNumber(const QString &text);

// The text of the conversion error, quoting what the student typed.
QString conversionErrorText(const QString &text);

// Shows the conversion error modally over parent.
void showConversionError(QWidget *parent, const QString &text);

// Converts the field's text; on failure shows the conversion error and
// returns nullopt, so the caller stops where it is and keeps what it had
// already done.
std::optional<double> readNumber(const QLineEdit *field, QWidget *parent);

// The same for a text that is not in a field (a line read from a file).
std::optional<double> readNumber(const QString &text, QWidget *parent);

} // namespace common
