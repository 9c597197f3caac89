/*
 * Paints the launcher's pictures from gradients. The two free functions fill a rectangle through
 * whatever painter they are given, and Picture is the widget that chooses between them by its kind
 * on every repaint. The kind is fixed at construction.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace velgor {

void paintStrip(QPainter &painter, const QRectF &area)
{
    // Dusty rose at the top fading to the window's white at the bottom.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, QColor(0xC4, 0x8E, 0x98));
    gradient.setColorAt(0.55, QColor(0xE6, 0xC8, 0xCD));
    gradient.setColorAt(1.0, Qt::white);
    painter.fillRect(area, gradient);
}

void paintRoundButton(QPainter &painter, const QRectF &area, bool highlighted)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the outline, which straddles the ellipse's edge, inside the area: a 30-pixel
    // button gets a 28-pixel ball.
    const QRectF ball = area.adjusted(1, 1, -1, -1);

    // A glassy blue ball lit from the upper left; the highlighted form is
    // the same ball in deeper tones.
    const QColor light = highlighted ? QColor(0x4A, 0x7C, 0xD8) : QColor(0x9C, 0xC8, 0xFF);
    const QColor mid = highlighted ? QColor(0x12, 0x3C, 0xA8) : QColor(0x2F, 0x74, 0xE0);
    const QColor dark = highlighted ? QColor(0x06, 0x18, 0x58) : QColor(0x10, 0x3A, 0x9A);
    // For a 28-pixel ball the radius is 21, which is the distance from the off-centre light to the
    // far lower-right edge, so the darkest tone is reached only there.
    QRadialGradient body(ball.left() + ball.width() * 0.35, ball.top() + ball.height() * 0.3, ball.width() * 0.75);
    body.setColorAt(0.0, light);
    body.setColorAt(0.5, mid);
    body.setColorAt(1.0, dark);
    painter.setPen(QPen(dark, 1.0));
    painter.setBrush(body);
    painter.drawEllipse(ball);

    const QRectF shine(ball.left() + ball.width() * 0.22, ball.top() + ball.height() * 0.12, ball.width() * 0.5,
                       ball.height() * 0.32);
    QLinearGradient gloss(shine.topLeft(), shine.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, highlighted ? 150 : 200));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawEllipse(shine);
    painter.restore();
}

Picture::Picture(Kind kind, QWidget *parent)
    : QWidget(parent)
    , kind_(kind)
{
    // The ball leaves the corners of its square unpainted, and the form must show through there;
    // the strip covers its whole rectangle.
    setAttribute(Qt::WA_TranslucentBackground, kind != Kind::Strip);
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (kind_ == Kind::Strip)
        paintStrip(painter, rect());
    else
        paintRoundButton(painter, rect(), kind_ == Kind::HighlightedButton);
}

} // namespace velgor
