#pragma once

#include <QColor>
#include <QDialog>

#include <span>

class QLabel;
class QToolButton;
class QRect;

namespace tobrel {

// A line of text placed on a dialog.
struct TextLine {
    const char *text;
    int x, y;
    int pixels;
    bool bold;
    QRgb colour;
};

// The calculator's small white dialogs, each closed by its one button.
class SmallDialog : public QDialog {
    Q_OBJECT
public:
    SmallDialog(const char *name, const QString &title, QWidget *parent);
public slots:
    void closeClicked(); // SpeedButton1Click
protected:
    void addLines(std::span<const TextLine> lines);
    QToolButton *addCloseButton(const QString &caption, const QRect &geometry, const QColor &colour);
};

// "Ошибка ввода данных" (design name TForm2): a required field is empty.
// Names no field.
class InputErrorDialog : public SmallDialog {
    Q_OBJECT
public:
    explicit InputErrorDialog(QWidget *parent = nullptr);
    QLabel *message() const { return m_message; }

private:
    QLabel *m_message;
};

// "О программе" (design name TForm5).
class AboutDialog : public SmallDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

// "Назначение программы" (design name TForm6).
class PurposeDialog : public SmallDialog {
    Q_OBJECT
public:
    explicit PurposeDialog(QWidget *parent = nullptr);
};

} // namespace tobrel
