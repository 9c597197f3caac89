/*
 * Paints the one-line diagram and the marks of its fault points, all laid out in the diagram
 * panel's coordinates. Picture draws the fixed network in one pass. Marker, Lead and FaultSign are
 * separate small widgets that take their geometry from one table through faultPlace(), start
 * hidden and let the mouse through, so showing a mark never changes the picture below it.
 */
#include "diagram.h"

#include "appsetup.h"
#include "trainer.h"
#include "widgets.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>

namespace parvel::diagram {

namespace {

// Top-left corner of the picture inside the diagram panel.
constexpr QPoint pictureOrigin(22, 32);

// By fault point.
constexpr auto places = std::to_array<FaultPlace>({
    {{200, 62}, {210, line1Y}, true},
    {{280, 62}, {290, line1Y}, true},
    {{360, 62}, {370, line1Y}, true},
    {{200, 153}, {210, line2Y}, false},
    {{280, 153}, {290, line2Y}, false},
    {{360, 153}, {370, line2Y}, false},
    {{536, 108}, {546, feederY}, true},
});
// std::to_array takes its size from the list, so without this check a missing row would compile
// and show up only when at() throws.
static_assert(places.size() == kFaultPointCount, "a place for every fault point");

// Setup shared by the three kinds of mark. A child hidden explicitly stays hidden when its parent
// is shown, and the mouse attribute keeps a mark from taking hover and clicks away from what lies
// beneath it.
void hideUntilShown(QWidget *w, const QString &name)
{
    w->setObjectName(name);
    w->setAccessibleName(name);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
}

// Current transformer: a ring around the conductor.
void transformer(QPainter &p, QPointF at)
{
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 5.5, 5.5);
}

// Pen and brush are restored, so a dot can be added in the middle of other drawing without
// changing the caller's style.
void dot(QPainter &p, QPointF at)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(at, 2.2, 2.2);
    p.restore();
}

// Secondary wiring of one set: the two transformers' windings joined with a
// crossing (they are connected against each other, so the set sees the
// difference of the line currents) and tapped for the set's panel.
void setWiring(QPainter &p, int leftX, int rightX, int crossTop, int crossBottom,
               int tapLeftY, int tapRightY, int panelEdgeX)
{
    // One-pixel wires on whole coordinates would fall between two pixel
    // rows and come out as a grey double line; centre them on the pixels.
    p.save();
    p.translate(0.5, 0.5);
    QPainterPath left;
    left.moveTo(leftX, line1Y + 5);
    left.lineTo(leftX, crossTop);
    left.lineTo(rightX, crossBottom);
    left.lineTo(rightX, line2Y - 5);
    QPainterPath right;
    right.moveTo(rightX, line1Y + 5);
    right.lineTo(rightX, crossTop);
    right.lineTo(leftX, crossBottom);
    right.lineTo(leftX, line2Y - 5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(left);
    p.drawPath(right);

    // Each tap has to meet its own path, which has changed column below the crossing. In the first
    // call the taps at 88 and 98 lie above 112 and use x = 160 and 170; in the second, 117 and 127
    // lie below the crossing, so the columns swap to 423 and 413. A tap height between crossTop
    // and crossBottom would touch neither wire.
    const int tapLeftWire = tapLeftY < crossTop ? leftX : rightX;
    const int tapRightWire = tapRightY < crossTop ? rightX : leftX;
    p.drawLine(QPointF(tapLeftWire, tapLeftY), QPointF(panelEdgeX, tapLeftY));
    p.drawLine(QPointF(tapRightWire, tapRightY), QPointF(panelEdgeX, tapRightY));
    // The dots tell a joint from a mere crossing, as a tap can pass over the other wire on its way
    // to the panel edge.
    dot(p, QPointF(tapLeftWire, tapLeftY));
    dot(p, QPointF(tapRightWire, tapRightY));
    p.restore();
}

} // namespace

const FaultPlace &faultPlace(int point)
{
    // Points count from 1 and the array from 0. Point 0, which means no fault, wraps to a huge
    // index, and at() throws std::out_of_range.
    return places.at(static_cast<std::size_t>(point - 1));
}

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(pictureOrigin, QSize(561, 169)));
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves panel point (22, 32) to the widget's corner, so everything below is drawn in panel
    // coordinates.
    p.translate(-pictureOrigin);

    const QPen wire(Qt::black, 1.6);
    // A flat cap ends the buses exactly at 54 and 181; the default square cap would add two pixels
    // at each end.
    const QPen bus(Qt::black, 4, Qt::SolidLine, Qt::FlatCap);
    const QPen thin(Qt::black, 1);

    // Power system "С" feeding bus "А".
    p.setPen(wire);
    p.setBrush(Qt::white);
    const QPointF source(44, feederY);
    p.drawEllipse(source, 14, 14);
    QPainterPath wave;
    wave.moveTo(source + QPointF(-8, 0));
    wave.cubicTo(source + QPointF(-4, -8), source + QPointF(0, -8), source);
    wave.cubicTo(source + QPointF(0, 8), source + QPointF(4, 8), source + QPointF(8, 0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.drawLine(QPointF(58, feederY), QPointF(busAX, feederY));

    // Buses.
    p.setPen(bus);
    p.drawLine(QPointF(busAX, 54), QPointF(busAX, 181));
    p.drawLine(QPointF(busBX, 54), QPointF(busBX, 181));

    // The two parallel lines and the load feeder with its arrow.
    p.setPen(wire);
    p.drawLine(QPointF(busAX, line1Y), QPointF(busBX, line1Y));
    p.drawLine(QPointF(busAX, line2Y), QPointF(busBX, line2Y));
    p.drawLine(QPointF(busBX, feederY), QPointF(566, feederY));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(566, feederY - 6), QPointF(582, feederY), QPointF(566, feederY + 6)}));

    // Current transformers beside the line breakers, wired to the sets.
    p.setPen(QPen(Qt::black, 1.2));
    // The x values lie midway between the wiring columns used below: 165 between 160 and 170, 418
    // between 413 and 423.
    for (const QPointF at : {QPointF(165, line1Y), QPointF(165, line2Y), QPointF(418, line1Y),
                             QPointF(418, line2Y)})
        transformer(p, at);
    p.setPen(thin);
    setWiring(p, 160, 170, 112, 140, 88, 98, 184);
    setWiring(p, 413, 423, 82, 104, 117, 127, 393);

    // Names.
    p.setPen(Qt::black);
    p.setFont(common::sansFont(pt(10), true));
    p.drawText(QRectF(34, 86, 20, 16), Qt::AlignCenter, QStringLiteral("С"));
    p.drawText(QRectF(busAX - 10, 36, 20, 16), Qt::AlignCenter, QStringLiteral("А"));
    p.drawText(QRectF(busBX - 10, 36, 20, 16), Qt::AlignCenter, QStringLiteral("Б"));
    p.setFont(common::sansFont(pt(8)));
    p.drawText(QRectF(112, 84, 20, 12), Qt::AlignCenter, QStringLiteral("Q1"));
    p.drawText(QRectF(110, 139, 20, 12), Qt::AlignCenter, QStringLiteral("Q2"));
    p.drawText(QRectF(440, 84, 20, 12), Qt::AlignCenter, QStringLiteral("Q3"));
    p.drawText(QRectF(440, 139, 20, 12), Qt::AlignCenter, QStringLiteral("Q4"));
    p.drawText(QRectF(502, 93, 20, 12), Qt::AlignCenter, QStringLiteral("Q5"));
    p.drawText(QRectF(544, 124, 40, 14), Qt::AlignCenter, QStringLiteral("нагр."));
}

Marker::Marker(int point, QWidget *parent)
    : QWidget(parent)
    , m_point(point)
{
    hideUntilShown(this, QStringLiteral("K%1").arg(point));
    setGeometry(QRect(faultPlace(point).marker, markerSize));
}

void Marker::paintEvent(QPaintEvent *)
{
    // The name stands across the conductor; a white halo keeps it legible.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = common::sansFont(pt(9), true);
    QPainterPath name;
    const QString text = QStringLiteral("K%1").arg(m_point);
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(text);
    // addText() takes the baseline, not the top of the letters. box.top() is negative, so
    // subtracting it moves the baseline down until the box is centred.
    name.addText(QPointF((width() - metrics.horizontalAdvance(text)) / 2,
                         (height() - box.height()) / 2 - box.top()),
                 font, text);
    // The outline is stroked first and the fill then covers its inner half, which leaves about 1.5
    // pixels of white around each letter.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::red);
    p.drawPath(name);
}

Lead::Lead(int point, QWidget *parent)
    : QWidget(parent)
    , m_conductorY(faultPlace(point).point.y() - faultPlace(point).marker.y())
{
    hideUntilShown(this, QStringLiteral("LK%1").arg(point));
    setGeometry(QRect(faultPlace(point).marker, markerSize));
}

void Lead::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(palette::red, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, m_conductorY), QPointF(width(), m_conductorY));
}

FaultSign::FaultSign(int point, QWidget *parent)
    : QWidget(parent)
    , m_above(faultPlace(point).above)
{
    hideUntilShown(this, QStringLiteral("Kz%1").arg(point));
    const FaultPlace &at = faultPlace(point);
    // The arrow's tip is drawn at (4, 20.5), so the box starts 4 pixels left of the point and, for
    // a sign above, 20 pixels higher: for point 1 the tip lands at (210, 72.5). A sign below
    // starts on the conductor itself.
    const int top = m_above ? at.point.y() - 20 : at.point.y();
    setGeometry(at.point.x() - 4, top, 18, 21);
}

void FaultSign::paintEvent(QPaintEvent *)
{
    // The zigzag arrow of a short circuit, its tip on the conductor.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Mirrors the drawing from top to bottom, y becoming 21 - y, so the tip of a sign below the
    // line sits at 0.5, on the conductor.
    if (!m_above) {
        p.translate(0, height());
        p.scale(1, -1);
    }
    QPainterPath bolt;
    bolt.moveTo(15, 1);
    bolt.lineTo(8, 9);
    bolt.lineTo(13, 10);
    bolt.lineTo(5.5, 18);
    p.setPen(QPen(palette::red, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bolt);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::red);
    p.drawPolygon(QPolygonF({QPointF(4, 20.5), QPointF(3.5, 14), QPointF(9, 17)}));
}

} // namespace parvel::diagram
