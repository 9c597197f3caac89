#include "gradingpicture.h"

#include "appsetup.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// The picture is laid out on a page 1000 units wide; the height follows the
// area, so texts keep their proportions at any size.
constexpr double kWidth = 1000;
constexpr double kLeft = 70, kRight = 40, kTop = 34, kBottom = 34, kGap = 40;

struct Frame {
    QRectF plot;     // the axes' inner rectangle, in page units
    double maxT = 1; // s at the top
    double ringKm = 1;
    double x(double km) const { return plot.left() + plot.width() * km / ringKm; }
    double y(double s) const { return plot.bottom() - plot.height() * s / maxT; }
};

double topDelay(const check::Result &r)
{
    double top = 0;
    for (const check::GradingChain &chain : r.chains) {
        for (const check::GradingStep &s : chain.steps)
            top = std::max({top, s.delayS, s.requiredS});
        for (const check::GradingStep &s : chain.loadSteps)
            top = std::max(top, s.delayS);
    }
    return std::ceil((top + 0.25) / check::kGradingStepS) * check::kGradingStepS;
}

Frame frameOf(const check::Result &r, double pageHeight, int chain)
{
    Frame f;
    const double each = (pageHeight - 2 * kTop - kBottom - kGap) / 2;
    const double top = kTop + chain * (each + kGap + kTop);
    f.plot = QRectF(kLeft, top + kTop / 2, kWidth - kLeft - kRight, std::max(each - kTop / 2, 10.0));
    f.maxT = std::max(topDelay(r), check::kGradingStepS);
    f.ringKm = r.ringKm[3] > 0 ? r.ringKm[3] : 1;
    return f;
}

// A load feeder's step: a short stretch from its bus in the chain's direction.
QLineF loadLine(const Frame &f, const check::GradingStep &s, int chain)
{
    const double length = f.plot.width() * 0.07;
    const double x = f.x(s.fromKm);
    const double y = f.y(s.delayS);
    return chain == 0 ? QLineF(x, y, x + length, y) : QLineF(x - length, y, x, y);
}

} // namespace

QColor gradingStepColour(const StepShape &shape)
{
    if (shape.violates)
        return QColor(0xd0, 0x00, 0x00);
    return shape.load ? QColor(0x50, 0x50, 0x50) : QColor(0x00, 0x40, 0x90);
}

std::vector<StepShape> gradingShapes(const check::Result &result, const QRectF &area)
{
    const double scale = area.width() / kWidth;
    const double pageHeight = area.height() / scale;
    std::vector<StepShape> shapes;
    for (int chain = 0; chain < 2; ++chain) {
        const Frame f = frameOf(result, pageHeight, chain);
        for (const check::GradingStep &s : result.chains[chain].steps)
            shapes.push_back({chain, s.relay,
                              QLineF(f.x(s.fromKm), f.y(s.delayS), f.x(s.toKm), f.y(s.delayS)), false, s.violates});
        for (const check::GradingStep &s : result.chains[chain].loadSteps)
            shapes.push_back({chain, s.relay, loadLine(f, s, chain), true, false});
    }
    for (StepShape &shape : shapes)
        shape.line = QLineF(area.topLeft() + shape.line.p1() * scale, area.topLeft() + shape.line.p2() * scale);
    return shapes;
}

void paintGrading(QPainter &painter, const QRectF &area, const check::Result &result)
{
    const double scale = area.width() / kWidth;
    if (scale <= 0 || area.height() <= 0)
        return;
    const double pageHeight = area.height() / scale;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    painter.scale(scale, scale);

    QFont font(common::sansFamily());
    font.setPixelSize(13);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(15);

    const char *const busNames[] = {"A", "B", "C", "A"};
    for (int chain = 0; chain < 2; ++chain) {
        const Frame f = frameOf(result, pageHeight, chain);
        const check::GradingChain &c = result.chains[chain];

        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(kLeft, f.plot.top() - kTop, f.plot.width(), kTop * 0.8),
                         Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(c.title));

        // Axes, grid of Δt and the buses.
        painter.setFont(font);
        painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 1));
        for (double t = check::kGradingStepS; t <= f.maxT + 1e-9; t += check::kGradingStepS)
            painter.drawLine(QPointF(f.plot.left(), f.y(t)), QPointF(f.plot.right(), f.y(t)));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(f.plot.bottomLeft(), f.plot.bottomRight());
        painter.drawLine(f.plot.bottomLeft(), f.plot.topLeft());
        for (double t = 0; t <= f.maxT + 1e-9; t += check::kGradingStepS)
            painter.drawText(QRectF(0, f.y(t) - 9, kLeft - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(t, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
        painter.drawText(QRectF(0, f.plot.top() - 22, kLeft - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("t, с"));
        for (int bus = 0; bus < 4; ++bus) {
            const double x = f.x(result.ringKm[bus]);
            painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
            painter.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x - 30, f.plot.bottom() + 2, 60, 18), Qt::AlignCenter,
                             QString::fromUtf8(busNames[bus]));
        }
    }

    // The steps, with their labels above them.
    const std::vector<StepShape> shapes = gradingShapes(result, QRectF(0, 0, kWidth, pageHeight));
    for (const StepShape &shape : shapes) {
        const check::GradingChain &c = result.chains[shape.chain];
        const auto &list = shape.load ? c.loadSteps : c.steps;
        const auto it = std::find_if(list.begin(), list.end(), [&](const check::GradingStep &s) {
            return s.relay == shape.relay;
        });
        const QColor colour = gradingStepColour(shape);
        painter.setPen(QPen(colour, shape.load ? 2.5 : 4, shape.load ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(shape.line);
        if (!shape.load) {
            // The riser from the axis at the relay's place.
            const double startX = shape.line.x1(); // the relay stands where its zone begins
            painter.setPen(QPen(colour, 1.5, Qt::DotLine));
            painter.drawLine(QPointF(startX, shape.line.y1()),
                             QPointF(startX, frameOf(result, pageHeight, shape.chain).plot.bottom()));
        }
        QString label = QStringLiteral("РЗ %1  %2 с").arg(shape.relay).arg(
            QString::number(it != list.end() ? it->delayS : 0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        if (shape.load)
            label = QStringLiteral("РЗ %1 (t%2)").arg(shape.relay).arg(shape.relay - 6);
        painter.setPen(colour);
        painter.setFont(shape.violates ? bold : font);
        // Load labels go under their dashes, clear of the relay steps' labels.
        const QRectF box(std::min(shape.line.x1(), shape.line.x2()), shape.load ? shape.line.y1() + 2 : shape.line.y1() - 20,
                         std::max(std::fabs(shape.line.dx()), 90.0), 18);
        painter.drawText(box, shape.load ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignBottom, label);
    }
    painter.restore();
}

} // namespace kestrum
