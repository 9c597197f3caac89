/*
 * Builds the calculator's small dialogs on a common base. SmallDialog sets name, title, font and
 * white background; each derived constructor then fixes its size, places its text and adds the one
 * button, whose click ends in closeClicked. Text and button sit at fixed pixel positions without a
 * layout, so a longer text needs new numbers. The dialog owns them as its children.
 */
#include "dialogs.h"

#include "appsetup.h"

#include <QLabel>
#include <QRect>
#include <QToolButton>

namespace tobrel {

namespace {

const QColor kGrey(0x80, 0x80, 0x80);
// QRgb is a plain integer in the order alpha, red, green, blue, which constexpr tables can hold;
// the leading FF makes the colour opaque.
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kBlack = 0xFF000000;

constexpr TextLine kAboutLines[] = {
    {"Калькулятор параметров", 12, 8, 13, true, kMaroon},
    {"схем замещения. Версия 1.0", 12, 25, 13, true, kMaroon},
    {"Лабораторный практикум по релейной", 12, 50, 11, false, kBlack},
    {"защите электрических сетей", 12, 65, 11, false, kBlack},
    {"Кафедра электроэнергетических систем", 12, 80, 11, false, kBlack},
};

constexpr TextLine kPurposeLines[] = {
    {"Назначение", 16, 8, 16, false, kMaroon},
    {"Программа позволяет рассчитать параметры схемы замещения ", 16, 40, 13, false, kBlack},
    {"в именнованных единицах", 16, 60, 13, false, kBlack},
};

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
    // Follows setFont, because the label's size depends on the font.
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

SmallDialog::SmallDialog(const char *name, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(common::sansFont(11));
    paintWhite(this);
}

void SmallDialog::addLines(std::span<const TextLine> lines)
{
    for (const TextLine &line : lines)
        label(this, QString::fromUtf8(line.text), line.x, line.y, common::sansFont(line.pixels, line.bold),
              QColor::fromRgb(line.colour));
}

// Returns the button so that a caller can adjust it further, as two of the dialogs do with the
// cursor.
QToolButton *SmallDialog::addCloseButton(const QString &caption, const QRect &geometry, const QColor &colour)
{
    auto *button = flatButton(this, caption, geometry, common::sansFont(11, true), colour);
    button->setObjectName("SpeedButton1");
    connect(button, &QToolButton::clicked, this, &SmallDialog::closeClicked);
    return button;
}

void SmallDialog::closeClicked()
{
    // Only hides the dialog and ends its exec(); the object remains and can be opened again.
    close();
}

InputErrorDialog::InputErrorDialog(QWidget *parent)
    : SmallDialog("TForm2", "Ошибка ввода данных", parent)
{
    resize(317, 78); // outer 325 x 108 with a sizeable frame
    m_message = label(this, "Данные не введены!", 0, 12, common::sansFont(13, true), Qt::red);
    // Replaces the tight size that label() gave with the dialog's full width, so that centring
    // applies to the whole dialog.
    m_message->setGeometry(0, 12, 317, 20);
    m_message->setAlignment(Qt::AlignHCenter);
    // (317 - 75) / 2 = 121 centres the button.
    addCloseButton("Ok", QRect(121, 42, 75, 25), Qt::blue);
}

AboutDialog::AboutDialog(QWidget *parent)
    : SmallDialog("TForm5", "О программе", parent)
{
    setFixedSize(278, 122);
    addLines(kAboutLines);
    // The button ends at 186 + 80 = 266, which leaves 12 pixels on the right, as much as the lines
    // have on the left.
    addCloseButton("Закрыть", QRect(186, 96, 80, 22), kGrey)->setCursor(Qt::PointingHandCursor);
}

PurposeDialog::PurposeDialog(QWidget *parent)
    : SmallDialog("TForm6", "Назначение программы", parent)
{
    setFixedSize(475, 122);
    addLines(kPurposeLines);
    addCloseButton("Закрыть", QRect(376, 90, 89, 24), kGrey)->setCursor(Qt::PointingHandCursor);
}

} // namespace tobrel
