#include "paintedicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace kit {

namespace {

class PaintedIconEngine : public QIconEngine
{
public:
    PaintedIconEngine(ModeDrawing drawing, qreal canvasSize)
        : m_drawing(std::move(drawing))
        , m_canvas(canvasSize)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / m_canvas, rect.height() / m_canvas);
        m_drawing(*painter, mode);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new PaintedIconEngine(m_drawing, m_canvas); }

private:
    ModeDrawing m_drawing;
    qreal m_canvas;
};

} // namespace

QIcon paintedIcon(Drawing drawing, qreal canvasSize)
{
    return paintedIconPerMode(
        [drawing = std::move(drawing)](QPainter &painter, QIcon::Mode mode) {
            if (mode == QIcon::Disabled)
                painter.setOpacity(0.35);
            drawing(painter);
        },
        canvasSize);
}

QIcon paintedIconPerMode(ModeDrawing drawing, qreal canvasSize)
{
    return QIcon(new PaintedIconEngine(std::move(drawing), canvasSize));
}

} // namespace kit
