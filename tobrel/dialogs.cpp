#include "dialogs.h"

#include "appsetup.h"

#include <QLabel>
#include <QToolButton>

namespace tobrel {

namespace {

const QColor kGrey(0x80, 0x80, 0x80);

void paintWhite(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, const QFont &font, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QToolButton *flatButton(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font,
                        const QColor &colour)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFont(font);
    b->setGeometry(geometry);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, colour);
    b->setPalette(p);
    return b;
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TForm2");
    setWindowTitle("Ошибка ввода данных");
    setFont(common::sansFont(11));
    paintWhite(this);
    resize(317, 78); // outer 325 x 108 with a sizeable frame
    m_message = label(this, "Данные не введены!", 0, 12, common::sansFont(13, true), Qt::red);
    m_message->setGeometry(0, 12, 317, 20);
    m_message->setAlignment(Qt::AlignHCenter);
    auto *ok = flatButton(this, "Ok", QRect(121, 42, 75, 25), common::sansFont(11, true), Qt::blue);
    ok->setObjectName("SpeedButton1");
    connect(ok, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
}

void TForm2::SpeedButton1Click()
{
    close();
}

TForm5::TForm5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TForm5");
    setWindowTitle("О программе");
    setFont(common::sansFont(11));
    paintWhite(this);
    setFixedSize(278, 122);
    label(this, "Калькулятор параметров", 12, 8, common::sansFont(13, true), QColor(0x80, 0, 0));
    label(this, "схем замещения. Версия 1.0", 12, 25, common::sansFont(13, true), QColor(0x80, 0, 0));
    label(this, "Лабораторный практикум по релейной", 12, 50, common::sansFont(11), Qt::black);
    label(this, "защите электрических сетей", 12, 65, common::sansFont(11), Qt::black);
    label(this, "Кафедра электроэнергетических систем", 12, 80, common::sansFont(11), Qt::black);
    auto *close = flatButton(this, "Закрыть", QRect(186, 96, 80, 22), common::sansFont(11, true), kGrey);
    close->setObjectName("SpeedButton1");
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);
}

void TForm5::SpeedButton1Click()
{
    close();
}

TForm6::TForm6(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TForm6");
    setWindowTitle("Назначение программы");
    setFont(common::sansFont(11));
    paintWhite(this);
    setFixedSize(475, 122);
    label(this, "Назначение", 16, 8, common::sansFont(16), QColor(0x80, 0, 0));
    label(this, "Программа позволяет рассчитать параметры схемы замещения ", 16, 40, common::sansFont(13), Qt::black);
    label(this, "в именнованных единицах", 16, 60, common::sansFont(13), Qt::black);
    auto *close = flatButton(this, "Закрыть", QRect(376, 90, 89, 24), common::sansFont(11, true), kGrey);
    close->setObjectName("SpeedButton1");
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &TForm6::SpeedButton1Click);
}

void TForm6::SpeedButton1Click()
{
    close();
}

} // namespace tobrel
