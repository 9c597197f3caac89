#include "gradingpicture.h"

#include "appsetup.h"
#include "numtext.h"
#include "texttable.h"
#include "vocabulary.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrum {

namespace {

// Wider than this the picture is laid out at this width and scaled up (a
// page of 300 dpi), so its texts keep their proportion to the drawing.
constexpr double kWidestPx = 1200;
// The delay scale's steps, s: never finer than the grading step.
constexpr std::array kTickSteps{0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0};
QString q(const std::string &s) { return QString::fromStdString(s); }

StepClip clipOf(double s)
{
    if (std::isnan(s) || s > kGradingScaleLimitS)
        return StepClip::Above;
    return s < 0 ? StepClip::Below : StepClip::None;
}

// The delay as the student set it, worded as the journal and the check word
// it; bounded in length, so a mistyped huge value never widens a label.
QString secondsText(double s) { return q(kit::check::secondsText(s)); }

// "РЗ 3  1,5 с", "РЗ 7 (t1)  1 с", "РЗ 3 (выведена)  1,5 с", "РЗ 7 (t1, выведена)  1 с".
QString stepText(const check::GradingStep &s, bool load)
{
    QStringList notes;
    if (load)
        notes << QStringLiteral("t%1").arg(s.relay - 6);
    if (!s.inService)
        notes << QStringLiteral("выведена");
    QString name = QStringLiteral("РЗ %1").arg(s.relay);
    if (!notes.isEmpty())
        name += QStringLiteral(" (%1)").arg(notes.join(QStringLiteral(", ")));
    return name + QStringLiteral("  ") + secondsText(s.delayS);
}

const QString kNoDirectional = QStringLiteral("нет органа направления");

// The 1–2–5 step whose ticks fit the height with a gap between labels; the
// top tick lies above the highest delay drawn to scale.
struct Scale {
    double step = 0.5;
    double top = 1;
};

Scale scaleFor(double highest, double height, double labelHeight)
{
    Scale scale;
    for (double step : kTickSteps) {
        scale = {step, (std::floor(highest / step) + 1) * step};
        if (height / (scale.top / step) >= labelHeight * 1.2)
            break;
    }
    return scale;
}

double highestToScale(const check::GradingChain &chain)
{
    double highest = 0;
    for (const auto *list : {&chain.steps, &chain.loadSteps})
        for (const check::GradingStep &s : *list)
            if (clipOf(s.delayS) == StepClip::None)
                highest = std::max(highest, s.delayS);
    return highest;
}

bool anyClipped(const check::GradingChain &chain, StepClip clip)
{
    for (const auto *list : {&chain.steps, &chain.loadSteps})
        for (const check::GradingStep &s : *list)
            if (clipOf(s.delayS) == clip)
                return true;
    return false;
}

class Placer {
public:
    explicit Placer(GradingLayout &layout)
        : m_layout(layout) {}

    bool free(const QRectF &box) const
    {
        return std::none_of(m_layout.labels.begin(), m_layout.labels.end(),
                            [&](const GradingLabel &l) { return l.box.intersects(box); });
    }
    void add(GradingLabel label) { m_layout.labels.push_back(std::move(label)); }
    // The first of the candidate boxes that touches no label and stays in
    // `bounds`; false when none does.
    bool place(GradingLabel label, const std::vector<QRectF> &candidates, const QRectF &bounds)
    {
        for (const QRectF &box : candidates) {
            if (bounds.contains(box) && free(box)) {
                label.box = box;
                add(std::move(label));
                return true;
            }
        }
        return false;
    }

private:
    GradingLayout &m_layout;
};

struct ChartFrame {
    GradingChart chart;
    double y(double s) const { return chart.plot.bottom() - chart.plot.height() * s / chart.topS; }
};

} // namespace

QColor gradingStepColour(const StepShape &shape)
{
    if (shape.outOfService)
        return QColor(0x98, 0x98, 0x98);
    if (shape.violates)
        return QColor(0xd0, 0x00, 0x00);
    return shape.load ? QColor(0x50, 0x50, 0x50) : QColor(0x00, 0x40, 0x90);
}

QColor gradingWarningColour() { return QColor(0xb0, 0x50, 0x00); }

GradingLayout layoutGrading(const check::Result &result, const QSizeF &size)
{
    GradingLayout layout;
    const double fontPx = std::clamp(std::min(size.width() / 70, size.height() / 36),
                                     double(kGradingMinimumFontPx), 14.0);
    layout.font = QFont(common::sansFamily());
    layout.font.setPixelSize(int(std::lround(fontPx)));
    layout.boldFont = layout.font;
    layout.boldFont.setBold(true);
    const QFontMetricsF fm(layout.font), bm(layout.boldFont);
    const double textH = fm.height();
    const double rowH = std::ceil(textH * 1.25);
    const double ringKm = result.ringKm[3] > 0 ? result.ringKm[3] : 1;
    const double chartGap = rowH * 0.6;
    const double chartH = std::max((size.height() - chartGap) / 2, rowH * 4);
    const double ticksRoom = fm.horizontalAdvance(QStringLiteral("> 100")) + 10;
    const double left = std::max(ticksRoom, fm.horizontalAdvance(QStringLiteral("t, с")) + 10);
    const double right = fm.horizontalAdvance(QStringLiteral("A")) + 10;
    const char *const busNames[] = {"A", "B", "C", "A"};
    Placer placer(layout);

    for (int c = 0; c < 2; ++c) {
        const check::GradingChain &chain = result.chains[c];
        const QRectF bounds(0, c * (chartH + chartGap), size.width(), chartH);
        ChartFrame f;
        GradingChart &chart = f.chart;

        // Across: the buses and the lines' names between them, a line's
        // name a row lower where it would touch a bus's.
        const double plotLeft = bounds.left() + left, plotRight = bounds.right() - right;
        auto xOf = [&](double km) { return plotLeft + (plotRight - plotLeft) * km / ringKm; };
        std::vector<GradingLabel> below;
        for (int bus = 0; bus < 4; ++bus) {
            const double x = xOf(result.ringKm[bus]);
            chart.busXs.push_back(x);
            const double w = fm.horizontalAdvance(QString::fromUtf8(busNames[bus])) + 4;
            below.push_back({GradingLabel::Bus, c, QRectF(x - w / 2, 0, w, textH), QString::fromUtf8(busNames[bus]),
                             Qt::AlignCenter, false, -1});
        }
        bool secondRow = false;
        for (int line = 0; line < 3; ++line) {
            const QString name = QStringLiteral("Л%1").arg(line + 1);
            const double x = (xOf(result.ringKm[line]) + xOf(result.ringKm[line + 1])) / 2;
            const double w = fm.horizontalAdvance(name) + 4;
            GradingLabel label{GradingLabel::Line, c, QRectF(x - w / 2, 0, w, textH), name, Qt::AlignCenter, false, -1};
            for (int bus = 0; bus < 4; ++bus)
                if (below[size_t(bus)].box.intersects(label.box)) {
                    label.box.translate(0, rowH);
                    secondRow = true;
                    break;
                }
            below.push_back(label);
        }

        // Upwards: the title row, the band of clipped steps, the plot, the
        // rows of buses and lines.
        const bool clippedAbove = anyClipped(chain, StepClip::Above);
        const double bandH = clippedAbove ? rowH * 1.6 : 0;
        const double plotTop = bounds.top() + rowH + bandH + textH * 0.8;
        const double plotBottom = std::max(bounds.bottom() - rowH * (secondRow ? 2 : 1), plotTop + 1);
        chart.plot = QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
        if (clippedAbove)
            chart.clipBand = QRectF(plotLeft, plotTop - textH * 0.3 - bandH, plotRight - plotLeft, bandH);
        const Scale scale = scaleFor(highestToScale(chain), chart.plot.height(), textH);
        chart.topS = scale.top;
        for (GradingLabel &label : below) {
            label.box.translate(0, plotBottom + 2);
            placer.add(label);
        }

        // The title with the direction's arrow after it.
        const double arrowLength = std::max(rowH * 2.5, 24.0);
        const double titleWidth = std::max(plotRight - plotLeft - arrowLength - 16, 10.0);
        const QString title = bm.elidedText(q(chain.title), Qt::ElideRight, titleWidth);
        const double titleEnd = plotLeft + bm.horizontalAdvance(title) + 2;
        placer.add({GradingLabel::Title, c, QRectF(plotLeft, bounds.top(), titleEnd - plotLeft, rowH), title,
                    Qt::AlignLeft | Qt::AlignVCenter, true, -1});
        const double arrowY = bounds.top() + rowH / 2;
        chart.arrow = c == 0 ? QLineF(titleEnd + 10, arrowY, titleEnd + 10 + arrowLength, arrowY)
                             : QLineF(titleEnd + 10 + arrowLength, arrowY, titleEnd + 10, arrowY);
        placer.add({GradingLabel::AxisName, c, QRectF(bounds.left(), bounds.top(), left - 8, rowH),
                    QStringLiteral("t, с"), Qt::AlignRight | Qt::AlignVCenter, false, -1});

        // The delay scale; a label that would touch the one below is left out.
        const int ticks = int(std::lround(scale.top / scale.step));
        for (int i = 0; i <= ticks; ++i) {
            const double t = i * scale.step;
            const double y = f.y(t);
            chart.tickYs.push_back(y);
            const QRectF box(bounds.left(), y - textH / 2, left - 8, textH);
            if (placer.free(box))
                placer.add({GradingLabel::Tick, c, box, q(kit::tables::fixed(t, scale.step < 1 ? 1 : 0)),
                            Qt::AlignRight | Qt::AlignVCenter, false, -1});
        }
        if (clippedAbove) {
            const QRectF box(bounds.left(), chart.clipBand.center().y() - textH / 2, left - 8, textH);
            if (placer.free(box))
                placer.add({GradingLabel::Tick, c, box, QStringLiteral("> %1").arg(int(kGradingScaleLimitS)),
                            Qt::AlignRight | Qt::AlignVCenter, false, -1});
        }

        auto yOf = [&](double s, StepClip clip) {
            switch (clip) {
            case StepClip::Above: return chart.clipBand.center().y() + textH * 0.3;
            case StepClip::Below: return chart.plot.bottom();
            case StepClip::None: break;
            }
            return f.y(s);
        };

        // The relays' steps, then the loads' beside them: a load step level
        // with the relay step starting at its bus is drawn just under it (over
        // it on the axis).
        const size_t firstStep = layout.steps.size();
        for (const check::GradingStep &s : chain.steps) {
            const StepClip clip = clipOf(s.delayS);
            const double y = yOf(s.delayS, clip);
            // clang-format off
            layout.steps.push_back({c, s.relay, QLineF(xOf(s.fromKm), y, xOf(s.toKm), y), false,
                                    s.inService && s.violates, !s.inService, s.directionalMissing(), clip, {}});
            // clang-format on
        }
        const size_t firstLoad = layout.steps.size();
        for (const check::GradingStep &s : chain.loadSteps) {
            const StepClip clip = clipOf(s.delayS);
            double y = yOf(s.delayS, clip);
            const double x = xOf(s.fromKm);
            for (size_t i = firstStep; i < firstLoad; ++i) {
                const QLineF &relay = layout.steps[i].line;
                if (std::fabs(relay.x1() - x) < 1 && std::fabs(relay.y1() - y) < 5)
                    y = relay.y1() + 6 <= chart.plot.bottom() ? relay.y1() + 6 : relay.y1() - 6;
            }
            const double length = std::max(chart.plot.width() * 0.07, 24.0);
            // clang-format off
            layout.steps.push_back({c, s.relay,
                                    c == 0 ? QLineF(x, y, x + length, y) : QLineF(x, y, x - length, y), true, false,
                                    !s.inService, false, clip, {}});
            // clang-format on
        }

        // Each step's label at the first free place of a few round it, on
        // the side it prefers first (a relay's above its step, a feeder's
        // under it), then a row or two further out.
        const QRectF labelBounds(bounds.left() + left - 4, bounds.top() + rowH, bounds.width() - left + 4,
                                 plotBottom - bounds.top() - rowH + 1);
        auto placesRound = [&](const StepShape &shape, double w, bool underFirst, int rows) {
            const double lx = std::min(shape.line.x1(), shape.line.x2());
            const double rx = std::max(shape.line.x1(), shape.line.x2());
            const double y = shape.line.y1();
            const double cx = (lx + rx) / 2;
            std::vector<QRectF> candidates;
            for (int row = 0; row < rows; ++row) {
                const double lift = row * textH;
                for (double x : {cx - w / 2, lx, rx - w, lx - w / 2, rx - w / 2}) {
                    const QRectF above(x, y - 3 - textH - lift, w, textH), under(x, y + 4 + lift, w, textH);
                    candidates.push_back(underFirst ? under : above);
                    candidates.push_back(underFirst ? above : under);
                }
            }
            return candidates;
        };
        for (size_t i = firstStep; i < layout.steps.size(); ++i) {
            const StepShape &shape = layout.steps[i];
            const auto &list = shape.load ? chain.loadSteps : chain.steps;
            const check::GradingStep &s = list[shape.load ? i - firstLoad : i - firstStep];
            const QFontMetricsF &m = shape.violates ? bm : fm;
            const QString text = stepText(s, shape.load);
            placer.place({GradingLabel::Step, c, {}, text, Qt::AlignCenter, shape.violates, int(i)},
                         placesRound(shape, m.horizontalAdvance(text) + 4, shape.load, 3), labelBounds);
        }
        // The warnings after every step is named, on the side its name left
        // free, a mark's square before the words.
        for (size_t i = firstStep; i < firstLoad; ++i) {
            const StepShape &shape = layout.steps[i];
            if (!shape.directionalMissing)
                continue;
            placer.place({GradingLabel::Warning, c, {}, kNoDirectional, Qt::AlignLeft | Qt::AlignVCenter, false, int(i)},
                         placesRound(shape, textH + 2 + fm.horizontalAdvance(kNoDirectional) + 4, true, 3),
                         labelBounds);
        }
        // A clipped step's mark a little way in from its start.
        for (size_t i = firstStep; i < layout.steps.size(); ++i) {
            StepShape &shape = layout.steps[i];
            const QLineF along = shape.line.unitVector();
            shape.mark = shape.line.p1() + (along.p2() - along.p1()) * std::min(textH, shape.line.length() / 2);
        }
        layout.charts.push_back(chart);
    }
    return layout;
}

namespace {

double scaleOf(const QRectF &area) { return area.width() > kWidestPx ? area.width() / kWidestPx : 1.0; }

} // namespace

std::vector<StepShape> gradingShapes(const check::Result &result, const QRectF &area)
{
    const double scale = scaleOf(area);
    std::vector<StepShape> shapes = layoutGrading(result, area.size() / scale).steps;
    for (StepShape &shape : shapes)
        shape.line = QLineF(area.topLeft() + shape.line.p1() * scale, area.topLeft() + shape.line.p2() * scale);
    return shapes;
}

namespace {

void paintArrow(QPainter &painter, const QLineF &line, double head)
{
    painter.drawLine(line);
    const QLineF back = QLineF(line.p2(), line.p1()).unitVector();
    const QPointF d = (back.p2() - back.p1()) * head;
    const QPointF n(-d.y() / 2, d.x() / 2);
    QPainterPath tip;
    tip.moveTo(line.p2());
    tip.lineTo(line.p2() + d + n);
    tip.lineTo(line.p2() + d - n);
    tip.closeSubpath();
    painter.fillPath(tip, painter.pen().color());
}

// The mark of a clipped step: a small triangle pointing the way the value
// lies off the scale.
void paintClipMark(QPainter &painter, const StepShape &shape, double size)
{
    const QPointF at = shape.mark;
    const double dir = shape.clip == StepClip::Above ? -1 : 1;
    QPainterPath tip;
    tip.moveTo(at + QPointF(0, dir * size * 1.2));
    tip.lineTo(at + QPointF(-size * 0.7, 0));
    tip.lineTo(at + QPointF(size * 0.7, 0));
    tip.closeSubpath();
    painter.fillPath(tip, gradingStepColour(shape));
}

// The warning sign: an exclamation mark in a triangle.
void paintWarningMark(QPainter &painter, const QRectF &square)
{
    const QRectF r = square.adjusted(1, 1, -1, -1);
    QPainterPath triangle;
    triangle.moveTo(r.center().x(), r.top());
    triangle.lineTo(r.bottomRight());
    triangle.lineTo(r.bottomLeft());
    triangle.closeSubpath();
    painter.fillPath(triangle, gradingWarningColour());
    const double x = r.center().x(), w = std::max(r.width() / 9, 1.0);
    painter.fillRect(QRectF(x - w / 2, r.top() + r.height() * 0.35, w, r.height() * 0.35), Qt::white);
    painter.fillRect(QRectF(x - w / 2, r.bottom() - r.height() * 0.2, w, w), Qt::white);
}

} // namespace

void paintGrading(QPainter &painter, const QRectF &area, const check::Result &result)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const double scale = scaleOf(area);
    const GradingLayout layout = layoutGrading(result, area.size() / scale);
    const double textH = QFontMetricsF(layout.font).height();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    painter.scale(scale, scale);

    for (const GradingChart &chart : layout.charts) {
        painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 1));
        for (double y : chart.tickYs)
            painter.drawLine(QPointF(chart.plot.left(), y), QPointF(chart.plot.right(), y));
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
        const double top = chart.clipBand.isEmpty() ? chart.plot.top() : chart.clipBand.top();
        for (double x : chart.busXs)
            painter.drawLine(QPointF(x, top), QPointF(x, chart.plot.bottom()));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(chart.plot.bottomLeft(), chart.plot.bottomRight());
        painter.drawLine(chart.plot.bottomLeft(), QPointF(chart.plot.left(), top));
        if (!chart.clipBand.isEmpty()) {
            // The axis is broken between the scale and the clipped steps.
            const double y = (chart.plot.top() + chart.clipBand.bottom()) / 2;
            const double x = chart.plot.left();
            painter.fillRect(QRectF(x - 6, y - 3, 12, 6), Qt::white);
            for (double dy : {-3.0, 3.0})
                painter.drawLine(QPointF(x - 6, y + dy + 2), QPointF(x + 6, y + dy - 2));
        }
        paintArrow(painter, chart.arrow, textH * 0.6);
    }

    for (const StepShape &shape : layout.steps) {
        const QColor colour = gradingStepColour(shape);
        if (!shape.load) {
            // The riser from the axis at the relay's place: it stands where its zone begins.
            painter.setPen(QPen(colour, 1.5, Qt::DotLine));
            const GradingChart &chart = layout.charts[size_t(shape.chain)];
            painter.drawLine(shape.line.p1(), QPointF(shape.line.x1(), chart.plot.bottom()));
        }
        // A relay out of service is drawn as a dashed step, a feeder's (always
        // dashed) as a dotted one.
        const Qt::PenStyle style = shape.load ? (shape.outOfService ? Qt::DotLine : Qt::DashLine)
                                              : (shape.outOfService ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(QPen(colour, shape.load || shape.outOfService ? 2.5 : 4, style, Qt::FlatCap));
        painter.drawLine(shape.line);
        if (shape.load) {
            // The feeder's own mark at its bus, seen even over a relay's step.
            const QPointF at = shape.line.p1();
            QPainterPath diamond;
            diamond.moveTo(at + QPointF(0, -4));
            diamond.lineTo(at + QPointF(4, 0));
            diamond.lineTo(at + QPointF(0, 4));
            diamond.lineTo(at + QPointF(-4, 0));
            diamond.closeSubpath();
            painter.fillPath(diamond, colour);
        }
        if (shape.clip != StepClip::None)
            paintClipMark(painter, shape, textH * 0.5);
    }

    for (const GradingLabel &label : layout.labels) {
        QColor colour = Qt::black;
        if (label.kind == GradingLabel::Warning)
            colour = gradingWarningColour();
        else if (label.shape >= 0)
            colour = gradingStepColour(layout.steps[size_t(label.shape)]);
        painter.setPen(colour);
        painter.setFont(label.bold ? layout.boldFont : layout.font);
        QRectF box = label.box;
        if (label.kind == GradingLabel::Warning) {
            paintWarningMark(painter, QRectF(box.topLeft(), QSizeF(box.height(), box.height())));
            box.setLeft(box.left() + box.height() + 2);
        }
        painter.drawText(box, label.flags, label.text);
    }
    painter.restore();
}

} // namespace kestrum
