/*
 * Paints the trainer's icons and picture widgets with QPainter from coordinates held in the code.
 * The icon functions draw in a 24 x 24 box; pictureIcon() chooses one and passes it with the box
 * size to kit::paintedIcon(), and naturalSizeIcon() wraps a finished icon in an engine that keeps
 * to one fixed side. The widgets repaint in full on each paint event: DiagramView in window
 * coordinates shifted by its origin, FaultMarker and AboutPicture in a design box scaled to their
 * current size.
 */
#include "artwork.h"

#include "kit/paintedicon.h"

#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace kestrum {

namespace {

// Every picture draws into a 24 x 24 box.
constexpr qreal kCanvas = 24;

void drawPage(QPainter &p)
{
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(15, 2);
    page.lineTo(20, 7);
    page.lineTo(20, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x60), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The triangle shares the cut edge from (15, 2) to (20, 7) with the outline, so it reads as a
    // folded corner; move one and the other must follow.
    p.setBrush(QColor(0xD8, 0xD8, 0xE8));
    p.drawPolygon(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
    p.setPen(QPen(QColor(0x30, 0x50, 0xA0), 1.2));
    for (int y = 10; y <= 19; y += 3)
        p.drawLine(QPointF(8, y), QPointF(17, y));
}

void drawNewReport(QPainter &p)
{
    drawPage(p);
    QPainterPath star;
    const QPointF c(18, 5);
    // Ten corners, 36 degrees apart, alternate between radius 5 and 2.2, starting straight up
    // because y grows downwards. Corner 0 is at (18, 0), corner 1 near (19.3, 3.2).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 5.0 : 2.2;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(0xB0, 0x70, 0x00), 0.8));
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawPath(star);
}

void drawOpenReport(QPainter &p)
{
    p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1.2));
    p.setBrush(QColor(0xF0, 0xC0, 0x50));
    p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8),
                             QPointF(20, 20), QPointF(2, 20)}));
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
}

void drawAssignment(QPainter &p)
{
    p.setPen(QPen(QColor(0x50, 0x40, 0x20), 1.2));
    p.setBrush(QColor(0xC8, 0x9A, 0x60));
    // Painted from back to front: board, sheet, then the clip, which overlaps the board's top edge
    // at y = 3 and ends at 5, above the sheet.
    p.drawRoundedRect(QRectF(4, 3, 16, 20), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 6, 12, 15));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRoundedRect(QRectF(8.5, 1.5, 7, 3.5), 1, 1);
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1.6));
    for (int y = 10; y <= 18; y += 4) {
        p.drawLine(QPointF(7.5, y), QPointF(8.8, y + 1.2));
        p.drawLine(QPointF(8.8, y + 1.2), QPointF(10.5, y - 1));
    }
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    for (int y = 10; y <= 18; y += 4)
        p.drawLine(QPointF(12, y), QPointF(16.5, y));
}

void drawVariant(QPainter &p)
{
    p.setPen(QPen(QColor(0x00, 0x00, 0x60), 1.2));
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (QPointF c : {QPointF(8, 8), QPointF(16, 8), QPointF(12, 12), QPointF(8, 16), QPointF(16, 16)})
        p.drawEllipse(c, 1.7, 1.7);
}

void drawSetup(QPainter &p)
{
    // A relay dial: a scale with a pointer and a setting knob.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.setBrush(QColor(0xE8, 0xE8, 0xE0));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    // Seven marks, 39.6 degrees apart, from 153 to about 391 degrees. With y downwards they run
    // from the lower left over the top to the lower right, leaving the scale open at the bottom.
    for (int i = 0; i <= 6; ++i) {
        const double a = M_PI * (0.85 + i * 0.22);
        p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)),
                   QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
    }
    p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(17.5, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(12, 12), 2, 2);
}

void drawHelp(QPainter &p)
{
    p.setPen(QPen(QColor(0x00, 0x40, 0x90), 1.2));
    p.setBrush(QColor(0x20, 0x70, 0xD0));
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QFont f(QStringLiteral("Liberation Sans"));
    // A pixel size counts in the painter's units, so the question mark grows with the box; a point
    // size would also depend on the device's resolution.
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

void drawAccept(QPainter &p)
{
    p.setPen(QPen(QColor(0x00, 0x90, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
}

void drawCancel(QPainter &p)
{
    p.setPen(QPen(QColor(0xD0, 0x00, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

} // namespace

namespace {

// Shows an icon m_side pixels square whatever size is asked for. Painting, pixmaps and the
// reported size all ignore the request and must go on agreeing with each other.
class NaturalSizeEngine : public QIconEngine {
public:
    NaturalSizeEngine(QIcon icon, int side)
        : m_icon(std::move(icon))
        , m_side(side)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Only the centre comes from the rectangle, so the square may reach beyond it: a side of
        // 24 in a 16 x 16 rectangle at the origin runs from -4 to 19, four pixels over on each
        // side.
        QRect square(0, 0, m_side, m_side);
        square.moveCenter(rect.center());
        m_icon.paint(painter, square, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.pixmap(QSize(m_side, m_side), 1.0, mode, state);
    }

    QSize actualSize(const QSize &, QIcon::Mode, QIcon::State) override { return {m_side, m_side}; }

    // The new engine belongs to the caller.
    QIconEngine *clone() const override { return new NaturalSizeEngine(m_icon, m_side); }

private:
    QIcon m_icon;
    int m_side;
};

} // namespace

QIcon naturalSizeIcon(const QIcon &icon, int side)
{
    // The QIcon takes ownership of the engine and deletes it with its last copy.
    return QIcon(new NaturalSizeEngine(icon, side));
}

QIcon pictureIcon(Picture picture)
{
    // Empty until a case sets it, so each Picture value needs its case. With no default, a
    // compiler's switch warning can point to a value that lacks one.
    kit::Drawing drawing;
    switch (picture) {
    case Picture::NewReport: drawing = drawNewReport; break;
    case Picture::OpenReport: drawing = drawOpenReport; break;
    case Picture::Assignment: drawing = drawAssignment; break;
    case Picture::Variant: drawing = drawVariant; break;
    case Picture::Setup: drawing = drawSetup; break;
    case Picture::Help: drawing = drawHelp; break;
    case Picture::Accept: drawing = drawAccept; break;
    case Picture::Cancel: drawing = drawCancel; break;
    }
    return kit::paintedIcon(std::move(drawing), kCanvas);
}

QIcon windowIcon()
{
    return pictureIcon(Picture::Setup);
}

// ---- DiagramView -----------------------------------------------------------

namespace {

// Where the diagram sits in the window; everything below is drawn in window
// coordinates so it matches the breakers and panels placed over it.
constexpr QPoint kDiagramOrigin(79, 48);

constexpr int kBusA = 140;  // x of bus "A"
constexpr int kBusBC = 562; // x of buses "B" and "C"
constexpr int kRingRight = 706;
constexpr int kLoadEnd = 714;

void drawLoad(QPainter &p, int y)
{
    p.drawLine(QPoint(kLoadEnd - 8, y), QPoint(kLoadEnd, y));
    // The black fill is for the arrow alone; restore() gives the caller its empty brush back.
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(kLoadEnd + 5, y), QPointF(kLoadEnd - 3, y - 4.5),
                             QPointF(kLoadEnd - 3, y + 4.5)}));
    p.restore();
}

} // namespace

DiagramView::DiagramView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAccessibleName(QStringLiteral("Image1"));
    setAccessibleDescription(QStringLiteral("Однолинейная схема кольцевой сети"));
    // Covers x from 79 to 719 in the window. The load arrows point to kLoadEnd + 5 = 719, so there
    // is no room to spare on the right.
    setGeometry(QRect(kDiagramOrigin, QSize(641, 441)));
    // Without tracking, moves arrive only while a mouse button is held, and mouseMoved() would
    // miss plain hovering.
    setMouseTracking(true);
}

void DiagramView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void DiagramView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Takes the origin off again: window point (140, 280) lands at (61, 232) in the widget.
    p.translate(-kDiagramOrigin);

    const QPen line(QColor(0x10, 0x10, 0x10), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);

    // Source "С" feeding bus "A".
    p.drawEllipse(QPointF(100, 280), 15, 15);
    QPainterPath wave;
    wave.moveTo(91, 280);
    wave.cubicTo(94, 272, 97, 272, 100, 280);
    wave.cubicTo(103, 288, 106, 288, 109, 280);
    p.drawPath(wave);
    p.drawLine(115, 280, kBusA, 280);

    // Line "Л1": bus "A" - Q1 - ... - Q2 - bus "B".
    p.drawLine(kBusA, 143, 182, 143);
    p.drawLine(207, 143, 518, 143);
    p.drawLine(543, 143, kBusBC, 143);

    // Load feeder "Н1" through Q7.
    p.drawLine(kBusBC, 85, 583, 85);
    p.drawLine(608, 85, kLoadEnd, 85);
    drawLoad(p, 85);

    // Line "Л2": bus "B" - Q3 - around the right edge - Q4 - bus "C".
    p.drawLine(kBusBC, 187, 582, 187);
    p.drawPolyline(QPolygon({QPoint(607, 187), QPoint(kRingRight, 187), QPoint(kRingRight, 362),
                             QPoint(607, 362)}));
    p.drawLine(582, 362, kBusBC, 362);

    // Line "Л3": bus "C" - Q5 - ... - Q6 - bus "A".
    p.drawLine(kBusBC, 417, 542, 417);
    p.drawLine(517, 417, 209, 417);
    p.drawLine(184, 417, kBusA, 417);

    // Load feeder "Н2" through Q8.
    p.drawLine(kBusBC, 464, 589, 464);
    p.drawLine(614, 464, kLoadEnd, 464);
    drawLoad(p, 464);

    // Bus bars last, so the lines end on them.
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 6, Qt::SolidLine, Qt::FlatCap));
    // Each bar has to span the lines that meet it: bus "A", from 118 to 442, takes those at 143,
    // 280 and 417.
    p.drawLine(kBusA, 118, kBusA, 442);
    p.drawLine(kBusBC, 70, kBusBC, 200);
    p.drawLine(kBusBC, 345, kBusBC, 479);
}

// ---- FaultMarker -----------------------------------------------------------

FaultMarker::FaultMarker(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageKZ"));
    setAccessibleName(QStringLiteral("ImageKZ"));
    // Clicks and moves pass to whatever widget lies beneath the marker.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(33, 52);
}

void FaultMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The numbers below belong to a 33 x 52 box; the decimal divisors keep the scale from being
    // cut to a whole number.
    p.scale(width() / 33.0, height() / 52.0);
    const QColor red(0xFF, 0x00, 0x00);
    // The lightning zigzag, ending in an arrow head just above the dot.
    QPainterPath bolt;
    bolt.moveTo(22, 1);
    bolt.lineTo(9, 17);
    bolt.lineTo(19, 19);
    bolt.lineTo(9, 33);
    bolt.lineTo(14, 34);
    bolt.lineTo(14, 34);
    p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bolt);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPolygon(QPolygonF({QPointF(16.5, 43), QPointF(8.5, 32.5), QPointF(19, 32)}));
    p.drawEllipse(QPointF(16.5, 47), 4.5, 4.5);
}

// ---- AboutPicture ----------------------------------------------------------

AboutPicture::AboutPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAccessibleName(QStringLiteral("Image1"));
}

void AboutPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 145 x 225 box, the size AboutDialog gives the picture, so there the scale is 1.
    p.scale(width() / 145.0, height() / 225.0);

    QLinearGradient sky(0, 0, 0, 225);
    sky.setColorAt(0, QColor(0x9C, 0xC8, 0xF0));
    sky.setColorAt(1, QColor(0xF4, 0xF8, 0xFC));
    p.fillRect(QRectF(0, 0, 145, 225), sky);
    p.fillRect(QRectF(0, 190, 145, 35), QColor(0x7A, 0xA8, 0x5A));

    // Two pylons and the line between them.
    const QPen steel(QColor(0x50, 0x50, 0x58), 1.6);
    p.setPen(steel);
    for (double x : {35.0, 115.0}) {
        p.drawLine(QPointF(x - 14, 192), QPointF(x, 40));
        p.drawLine(QPointF(x + 14, 192), QPointF(x, 40));
        p.drawLine(QPointF(x - 22, 70), QPointF(x + 22, 70));
        p.drawLine(QPointF(x - 17, 100), QPointF(x + 17, 100));
        // Cross braces start at y = 110, 130, 150 and 170. At height y a leg stands 14 * (y - 40)
        // / 152 from the axis, so the first pair goes from 6.4 out to 8.3 and its ends meet the
        // legs.
        for (double y = 110; y < 190; y += 20) {
            const double w = 14 * (y - 40) / 152;
            const double w2 = 14 * (y + 20 - 40) / 152;
            p.drawLine(QPointF(x - w, y), QPointF(x + w2, y + 20));
            p.drawLine(QPointF(x + w, y), QPointF(x - w2, y + 20));
        }
    }
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    // drawPath() fills open curves as well, so a brush would colour in the sag of the wires.
    p.setBrush(Qt::NoBrush);
    for (double y : {70.0, 100.0}) {
        // A wire enters at x = -10 and leaves at 155, cut off by the widget's edges. Between the
        // pylons the control point at y + 18 makes it hang by 8: for y = 70, from 72 at the ends
        // to 80 in the middle.
        for (double dx : {-20.0, 20.0}) {
            QPainterPath wire;
            wire.moveTo(-10, y + 6);
            wire.quadTo(0, y + 10, 35 + dx, y + 2);
            wire.moveTo(35 + dx, y + 2);
            wire.quadTo(75 + dx / 2, y + 18, 115 + dx, y + 2);
            wire.moveTo(115 + dx, y + 2);
            wire.quadTo(140, y + 10, 155, y + 6);
            p.drawPath(wire);
        }
    }

    // A bolt striking a line, the event the protection is there for.
    QPainterPath bolt;
    bolt.moveTo(82, 8);
    bolt.lineTo(68, 40);
    bolt.lineTo(78, 42);
    bolt.lineTo(66, 78);
    p.setPen(QPen(QColor(0xF0, 0xB0, 0x00), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bolt);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.0));
    p.setBrush(QColor(0xFF, 0x40, 0x20));
    // The spark sits on an upper wire, which passes close to y = 80 at x = 66, so it has to move
    // with the wires.
    p.drawEllipse(QPointF(66, 80), 3.5, 3.5);
}

} // namespace kestrum
