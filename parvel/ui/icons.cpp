/*
 * Draws the program's toolbar-style pictures and its window icon with vector calls instead of
 * loading image files. Each public function passes a drawing to painted(), which has the kit turn
 * it into a QIcon; the drawings capture nothing, so they depend on no caller's data. The shared
 * helpers leave their own pen and brush set on the painter, so a drawing must set its colours
 * again after calling one. Later shapes cover earlier ones, which makes the order of calls part of
 * each picture.
 */
#include "icons.h"

#include "kit/paintedicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace parvel::icons {

namespace {

// Every picture draws on a 32 x 32 canvas.
QIcon painted(kit::Drawing drawing)
{
    return kit::paintedIcon(std::move(drawing), 32);
}

const QColor ink(0x20, 0x30, 0x50);

// The outline cuts the top right corner from (20, 2) to (26, 8), and the triangle drawn last fills
// the fold inside that cut.
void sheet(QPainter &p, const QColor &paper)
{
    QPainterPath page;
    page.moveTo(6, 2);
    page.lineTo(20, 2);
    page.lineTo(26, 8);
    page.lineTo(26, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(paper);
    p.drawPath(page);
    p.setBrush(QColor(0xD0, 0xD8, 0xE8));
    p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));
}

// Odd lines stop 4 units short of right, giving a ragged edge: with right 22, top 12 and step 3.5,
// the first two end at (22, 12) and (18, 15.5).
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count, qreal step)
{
    p.setPen(QPen(QColor(0x50, 0x60, 0x80), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right - (i % 2) * 4, top + i * step));
}

// A blue disc with one white letter: help and information.
void badge(QPainter &p, const QString &letter, bool italic)
{
    // The gradient's centre sits up and left of the disc's, so the light seems to fall from there;
    // past radius 18 the dark end colour continues.
    QRadialGradient shade(QPointF(12, 10), 18);
    shade.setColorAt(0, QColor(0x70, 0xB0, 0xFF));
    shade.setColorAt(1, QColor(0x10, 0x50, 0xB0));
    p.setPen(QPen(QColor(0x08, 0x30, 0x80), 1.2));
    p.setBrush(shade);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(22);
    font.setBold(true);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(Qt::white);
    // This rectangle is the disc's bounding box, 16 - 14 = 2 to 30, so centring in it centres the
    // letter on the disc.
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, letter);
}

} // namespace

QIcon newReport()
{
    return painted([](QPainter &p) {
        sheet(p, Qt::white);
        textLines(p, 9, 22, 12, 5, 3.5);
        // A green plus: a fresh report from the template.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0xA0, 0x30));
        // Drawn after the text, the disc hides the ends of the lower lines.
        p.drawEllipse(QPointF(24, 24), 7, 7);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 20), QPointF(24, 28));
        p.drawLine(QPointF(20, 24), QPointF(28, 24));
    });
}

QIcon openReport()
{
    return painted([](QPainter &p) {
        p.setPen(QPen(QColor(0x8A, 0x60, 0x10), 1.2));
        p.setBrush(QColor(0xE8, 0xB8, 0x40));
        QPainterPath back;
        back.moveTo(2, 8);
        back.lineTo(11, 8);
        back.lineTo(14, 11);
        back.lineTo(28, 11);
        back.lineTo(28, 27);
        back.lineTo(2, 27);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 5, 16, 16));
        textLines(p, 10, 21, 9, 3, 3.5);
        // textLines() changed the pen, so the folder's brown is set again. The front flap comes
        // last to cover the paper from y = 15 down, including the third text line at y = 16.
        p.setPen(QPen(QColor(0x8A, 0x60, 0x10), 1.2));
        p.setBrush(QColor(0xF8, 0xD0, 0x60));
        p.drawPolygon(QPolygonF({QPointF(2, 27), QPointF(7, 15), QPointF(31, 15), QPointF(28, 27)}));
    });
}

QIcon assignment()
{
    return painted([](QPainter &p) {
        p.setPen(QPen(QColor(0x6A, 0x40, 0x10), 1.2));
        p.setBrush(QColor(0xC8, 0x8C, 0x48));
        p.drawRoundedRect(QRectF(5, 4, 22, 27), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 7, 16, 21));
        p.setBrush(QColor(0xA0, 0xA8, 0xB0));
        p.drawRoundedRect(QRectF(11, 1.5, 10, 5), 1.5, 1.5);
        // Numbered steps of the work.
        p.setPen(QPen(QColor(0x20, 0x70, 0xC0), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(11, 11 + i * 4.5));
        // Top 11 and step 4.5 must match the dots above, so that both fall on rows 11, 15.5, 20
        // and 24.5.
        textLines(p, 14, 22, 11, 4, 4.5);
    });
}

QIcon variant()
{
    return painted([](QPainter &p) {
        // A row of numbered keys, one pressed: picking the variant.
        const QColor key(0xF0, 0xF0, 0xF0);
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the column and the integer quotient the row: key 3 lands at (17,
            // 17) and ends at 30.
            const QRectF r(2 + (i % 2) * 15, 2 + (i / 2) * 15, 13, 13);
            const bool pressed = i == 3;
            p.setPen(QPen(ink, 1));
            p.setBrush(pressed ? QColor(0x30, 0x70, 0xD0) : key);
            p.drawRoundedRect(r, 2, 2);
            p.setPen(pressed ? Qt::white : ink);
            p.drawText(r, Qt::AlignCenter, QString::number(i));
        }
    });
}

QIcon settings()
{
    return painted([](QPainter &p) {
        // A gear: setting up the protection sets.
        QPainterPath gear;
        const QPointF c(16, 16);
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal r = (i % 2 == 0) ? 14 : 10.5;
            const qreal a1 = (i - 0.5) * std::numbers::pi / teeth;
            // Each step spans 22.5 degrees centred on i, and its end angle is the next step's
            // start. Step 0 runs from -11.25 to 11.25 at radius 14, step 1 on to 33.75 at 10.5, so
            // the joining edges are radial.
            const qreal a2 = (i + 0.5) * std::numbers::pi / teeth;
            const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
            const QPointF p2 = c + QPointF(r * std::cos(a2), r * std::sin(a2));
            if (i == 0)
                gear.moveTo(p1);
            else
                gear.lineTo(p1);
            gear.lineTo(p2);
        }
        gear.closeSubpath();
        // Under the path's default odd-even fill, this inner circle becomes a hole, not a painted
        // disc.
        gear.addEllipse(c, 4.5, 4.5);
        p.setPen(QPen(QColor(0x30, 0x38, 0x48), 1.2));
        p.setBrush(QColor(0x90, 0xA0, 0xB8));
        p.drawPath(gear);
    });
}

QIcon help()
{
    return painted([](QPainter &p) { badge(p, QStringLiteral("?"), false); });
}

QIcon about()
{
    return painted([](QPainter &p) { badge(p, QStringLiteral("i"), true); });
}

QIcon application()
{
    return painted([](QPainter &p) {
        // Two parallel lines between two buses: the trainer's network.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xA6, 0xCA, 0xF0));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 6), QPointF(7, 26));
        p.drawLine(QPointF(25, 6), QPointF(25, 26));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(7, 11), QPointF(25, 11));
        p.drawLine(QPointF(7, 21), QPointF(25, 21));
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0x00, 0x80, 0x00));
        // The boxes follow the lines to cover them, each centred on its line: 8.5 + 2.5 = 11 and
        // 18.5 + 2.5 = 21.
        p.drawRect(QRectF(10, 8.5, 5, 5));
        p.drawRect(QRectF(10, 18.5, 5, 5));
        p.setBrush(QColor(0xFF, 0x00, 0x00));
        p.drawRect(QRectF(18, 8.5, 5, 5));
        p.setBrush(QColor(0x00, 0x80, 0x00));
        p.drawRect(QRectF(18, 18.5, 5, 5));
    });
}

} // namespace parvel::icons
