/*
 * Paints the journal's icon as vector shapes in coordinates below 24, the size handed to the icon
 * helper along with the drawing function. Shapes painted later cover earlier ones, so the sheet
 * comes first, then its rows, then the clock over the lower right corner.
 */
#include "journalicon.h"

#include "kit/paintedicon.h"

#include <QPainter>
#include <QPainterPath>

namespace kit::journal {

namespace {

void drawJournal(QPainter &painter, QIcon::Mode mode)
{
    const bool off = mode == QIcon::Disabled;
    const QColor ink = off ? QColor(0x80, 0x80, 0x80) : QColor(0x00, 0x00, 0x80);
    const QColor rule = off ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x40, 0x70, 0xB0);
    const QColor hand = off ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0x00, 0x00);

    // The sheet with a folded corner.
    QPainterPath sheet;
    sheet.moveTo(4, 2);
    sheet.lineTo(15, 2);
    sheet.lineTo(19, 6);
    sheet.lineTo(19, 21);
    sheet.lineTo(4, 21);
    sheet.closeSubpath();
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 6), QPointF(19, 6)}));

    // The rows of the record.
    painter.setPen(QPen(rule, 1.2, Qt::SolidLine, Qt::RoundCap));
    // The first row ends at 13, clear of the fold that starts at x = 15; the others run to 16.5.
    for (double y : {7.0, 10.0, 13.0})
        painter.drawLine(QPointF(6.5, y), QPointF(y < 8 ? 13.0 : 16.5, y));
    // Ends at 11 because the clock's left edge is at 17 - 5 = 12.
    painter.drawLine(QPointF(6.5, 16), QPointF(11, 16));

    // The clock: each row has its time.
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(QColor(0xFF, 0xFF, 0xE0));
    painter.drawEllipse(QPointF(17, 17), 5, 5);
    painter.setPen(QPen(hand, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(17, 17), QPointF(17, 13.8));
    painter.drawLine(QPointF(17, 17), QPointF(19.4, 17));
}

} // namespace

QIcon journalIcon() { return kit::paintedIconPerMode(drawJournal, 24); }

} // namespace kit::journal
