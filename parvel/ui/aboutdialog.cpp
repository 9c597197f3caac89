/*
 * Builds the about window at a fixed 348 x 261 pixels. The constructor places the centred captions
 * as child widgets, while paintEvent() draws the icon and the dividing line on the window itself.
 * A left click released inside the window goes through closeClicked().
 */
#include "aboutdialog.h"

#include "appsetup.h"
#include "icons.h"
#include "widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace parvel {

AboutDialog::AboutDialog(QWidget *parent)
    : TrainerDialog(parent, FixedSize | Qt::WindowSystemMenuHint, Escape::Ignored, Showing::AsWindow)
{
    setupWindow(this, QStringLiteral("frmAbout"), QStringLiteral("О программе"), QSize(348, 261),
                Qt::white);
    setCursor(Qt::PointingHandCursor);

    const QStringList title{QStringLiteral("Поперечная"), QStringLiteral("дифференциальная защита"),
                            QStringLiteral("л и н и й")};
    // Rows of 28 pixels from y = 56 put the third line at 112 to 140, just above the dividing
    // line.
    for (int i = 0; i < title.size(); ++i)
        place(makeCaption(title[i], this, palette::grey, serifFont(pt(16))), 0, 56 + i * 28, 348, 28)
            ->setAlignment(Qt::AlignCenter);

    const QStringList credits{
        QStringLiteral("Лабораторный тренажёр по курсу"),
        QStringLiteral("«Релейная защита электрических сетей»"),
        QStringLiteral("Учебная программа лабораторного практикума"),
    };
    for (int i = 0; i < credits.size(); ++i)
        place(makeCaption(credits[i], this, QColor(0x30, 0x30, 0x30), common::sansFont(pt(8))), 0,
              160 + i * 18, 348, 18)
            ->setAlignment(Qt::AlignCenter);
    place(makeCaption(QStringLiteral("Щёлкните, чтобы закрыть"), this, palette::grey,
                      common::sansFont(pt(8))),
          0, 232, 348, 18)
        ->setAlignment(Qt::AlignCenter);
}

void AboutDialog::closeClicked()
{
    close();
}

void AboutDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // The rect() check leaves the window open when the mouse is dragged outside before the button
    // is released.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        closeClicked();
}

void AboutDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    icons::application().paint(&p, QRect(158, 12, 32, 32));
    // At y = 147.5 the one-pixel line fills a single pixel row; on a whole coordinate antialiasing
    // would spread it over two.
    p.setPen(QPen(palette::grey, 1));
    p.drawLine(QPointF(40, 147.5), QPointF(308, 147.5));
}

} // namespace parvel
