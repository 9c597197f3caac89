#pragma once

#include <QDialog>

class QLabel;
class QToolButton;
class QRect;
class QColor;

namespace tobrel {

// The calculator's small white dialogs, each closed by its one button.
class SmallDialog : public QDialog
{
    Q_OBJECT
public:
    SmallDialog(const char *name, const QString &title, QWidget *parent);
public slots:
    void SpeedButton1Click();
protected:
    QToolButton *addCloseButton(const QString &caption, const QRect &geometry, const QColor &colour);
};

// "Ошибка ввода данных": a required field is empty. Names no field.
class TForm2 : public SmallDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    QLabel *message() const { return m_message; }
private:
    QLabel *m_message;
};

// "О программе".
class TForm5 : public SmallDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
};

// "Назначение программы".
class TForm6 : public SmallDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
};

} // namespace tobrel
