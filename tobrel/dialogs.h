#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

namespace tobrel {

// "Ошибка ввода данных": a required field is empty. Names no field.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    QLabel *message() const { return m_message; }
private slots:
    void SpeedButton1Click();
private:
    QLabel *m_message;
};

// "О программе".
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
private slots:
    void SpeedButton1Click();
};

// "Назначение программы".
class TForm6 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
private slots:
    void SpeedButton1Click();
};

} // namespace tobrel
