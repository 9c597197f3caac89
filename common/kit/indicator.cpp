/*
 * Paints a circle or rectangle filled with one state colour and repeats that colour's name in the
 * accessible description, so the constructor and setColor() both write the two together.
 */
#include "indicator.h"

#include <QPainter>

namespace kit {

Indicator::Indicator(const QString &designName, const Outline &outline, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_outline(outline)
    , m_color(color)
{
    setObjectName(designName);
    setAccessibleName(designName);
    setAccessibleDescription(color.name());
}

void Indicator::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    setAccessibleDescription(color.name());
    update();
}

void Indicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_outline.edge, m_outline.width));
    p.setBrush(m_color);
    const qreal in = m_outline.inset;
    // An inset of 0.5 on a 16-pixel widget gives 0.5 to 15.5, so a pen of width 1 stays wholly
    // inside.
    const QRectF r = QRectF(rect()).adjusted(in, in, -in, -in);
    if (m_outline.form == Outline::Form::Round)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

} // namespace kit
