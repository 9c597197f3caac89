/*
 * Draws the students' cards into a PDF with one painter, four to a page in a two-by-two grid.
 * writeCards finds the page and the quarter from the student's index, and drawCard fills that
 * quarter from the top down. Positions are in device pixels and fixed lengths are millimetres
 * times one factor, so the layout keeps its size if the resolution changes.
 */
#include "cards.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace key {

namespace {

const char *const kFontFamily = "Liberation Sans";
constexpr double kCardMarginMm = 8;

QString text(const std::string &s) { return QString::fromStdString(s); }

// One card inside `r` (device pixels; `mm` pixels a millimetre).
void drawCard(QPainter &p, const QRectF &r, double mm, const std::string &workTitle,
              std::span<const DataField> fields, const StudentVariant &s)
{
    const QRectF inner = r.adjusted(kCardMarginMm * mm, kCardMarginMm * mm, -kCardMarginMm * mm, -kCardMarginMm * mm);
    double y = inner.top();
    // Draws one wrapped paragraph at y and moves y down by the height it took, so a long title or
    // name pushes the rest down instead of being overprinted.
    auto line = [&](const QString &t, const QFont &font, Qt::Alignment align = Qt::AlignLeft) {
        p.setFont(font);
        const QRectF box(inner.left(), y, inner.width(), inner.bottom() - y);
        const QRectF used = p.boundingRect(box, int(align) | Qt::TextWordWrap, t);
        p.drawText(box, int(align) | Qt::TextWordWrap, t);
        y += used.height();
    };
    QFont small(kFontFamily, 8), normal(kFontFamily, 10), bold(kFontFamily, 11, QFont::Bold);
    line(QStringLiteral("Лабораторная работа"), small, Qt::AlignHCenter);
    line(QStringLiteral("«%1»").arg(text(workTitle)), bold, Qt::AlignHCenter);
    y += 3 * mm;
    line(QStringLiteral("Студент: %1").arg(text(s.student)), bold);
    y += 2 * mm;
    line(QStringLiteral("Данные варианта – введите их в окне «Выбор варианта» в точности так:"), small);
    y += 2 * mm;

    // Label on the left, value on the right, as in the dialog.
    p.setFont(normal);
    const QFontMetricsF fm(normal, p.device());
    const double rowHeight = fm.height() * 1.35;
    const double valueWidth = 22 * mm;
    // Labels and values pair up by index; the loop ends with the shorter list, so neither is read
    // past its end.
    for (std::size_t i = 0; i < fields.size() && i < s.texts.size(); ++i) {
        const QRectF label(inner.left(), y, inner.width() - valueWidth - 2 * mm, rowHeight * 2);
        const QRectF used = p.boundingRect(label, Qt::AlignLeft | Qt::TextWordWrap, text(fields[i].label));
        // A one-line label gives about 1.35 line heights, the same as rowHeight; a label wrapped
        // onto two lines needs about 2.35, and the next row starts lower.
        const double h = std::max(rowHeight, used.height() + 0.35 * fm.height());
        p.drawText(label, Qt::AlignLeft | Qt::TextWordWrap, text(fields[i].label));
        const QRectF value(inner.right() - valueWidth, y - 0.15 * fm.height(), valueWidth, rowHeight);
        // Keeps the bold value font from leaking into the measuring of the next label.
        p.save();
        p.setFont(QFont(kFontFamily, 11, QFont::Bold));
        p.drawRect(value);
        p.drawText(value, Qt::AlignCenter, text(s.texts[i]));
        p.restore();
        y += h;
    }
}

} // namespace

int writeCards(const std::string &workTitle, std::span<const DataField> fields,
               const std::vector<StudentVariant> &students, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Карточки вариантов: %1").arg(text(workTitle)));
    writer.setCreator(QStringLiteral("relaylab-key"));
    const double mm = writer.resolution() / 25.4;
    const QRectF page = writer.pageLayout().fullRectPixels(writer.resolution());
    const double w = page.width() / 2, h = page.height() / 2;

    QPainter p(&writer);
    p.setPen(QPen(Qt::black, 0.3 * mm));
    int sheets = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const int place = static_cast<int>(i % kCardsPerSheet);
        if (place == 0) {
            // QPdfWriter starts with a page already open, so a new one is needed from the second
            // sheet on; asking for it at the first card would leave a blank sheet in front.
            if (i > 0)
                writer.newPage();
            ++sheets;
            // Cut lines between the four A6 cards.
            p.save();
            p.setPen(QPen(Qt::gray, 0.2 * mm, Qt::DashLine));
            p.drawLine(QPointF(w, 0), QPointF(w, page.height()));
            p.drawLine(QPointF(0, h), QPointF(page.width(), h));
            p.restore();
        }
        // The remainder picks the column and the quotient the row: student index 6 has place 2,
        // the bottom left card of the second sheet.
        const QRectF card((place % 2) * w, (place / 2) * h, w, h);
        drawCard(p, card, mm, workTitle, fields, students[i]);
    }
    p.end();
    return sheets;
}

} // namespace key
