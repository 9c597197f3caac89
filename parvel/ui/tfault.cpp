/*
 * Shows an error as two lines of text in a frameless window that blocks its caller until it is
 * closed. The constructor lays out the labels and wires the button once; each report only replaces
 * the two texts, so one instance can serve many errors. The button's handler ends the modal loop,
 * and the report then returns without passing on a result.
 */
#include "tfault.h"

#include "appsetup.h"
#include "widgets.h"

namespace parvel {

TFault::TFault(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupWindow(this, QStringLiteral("Fault"), QStringLiteral("Сообщение об ошибке"), QSize(345, 201),
                colors::gray);

    auto *title = makeLabel(QStringLiteral("О ш и б к а"), this, colors::yellow, serifFont(pt(24)));
    place(title, 0, 14, 345, 40)->setAlignment(Qt::AlignCenter);

    Label2 = makeLabel(variantLine(), this, Qt::white, common::sansFont(pt(10)));
    place(Label2, 8, 70, 329, 22)->setAlignment(Qt::AlignCenter);
    Label2->setObjectName(QStringLiteral("Label2"));

    Label3 = makeLabel(QString(), this, colors::navy, common::sansFont(pt(11)));
    place(Label3, 40, 100, 265, 26)->setAlignment(Qt::AlignCenter);
    Label3->setObjectName(QStringLiteral("Label3"));
    // A label leaves its background unpainted by default, so the white Window colour set below
    // needs this to show.
    Label3->setAutoFillBackground(true);
    QPalette white = Label3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label3->setPalette(white);

    SpeedButton1 = place(new SpeedButton(QStringLiteral("Закрыть"), this), 122, 150, 101, 30);
    SpeedButton1->setFont(common::sansFont(pt(10), true));
    addHoverColors(SpeedButton1, colors::lime, colors::silver);
    connect(SpeedButton1, &SpeedButton::clicked, this, &TFault::SpeedButton1Click);
}

void TFault::report(const QString &firstLine, const QString &fieldName, QWidget *over)
{
    Label2->setText(firstLine);
    Label3->setText(fieldName);
    Label3->setAccessibleName(fieldName);
    // With null the position is left alone. A 345 by 201 dialog has its centre at (172, 100), so
    // over a centre of (600, 400) it moves to (428, 300).
    if (over)
        move(over->frameGeometry().center() - rect().center());
    exec();
}

void TFault::SpeedButton1Click()
{
    accept();
}

} // namespace parvel
