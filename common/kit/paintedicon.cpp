/*
 * Wraps a drawing function in a Qt icon engine, so one picture serves whatever size is asked for.
 * Direct painting scales the drawing's canvas to the target rectangle; pixmap requests go through
 * the same painting once and are then answered from a cache. The plain kind of drawing is adapted
 * to the per-mode kind, so both end in the same engine.
 */
#include "paintedicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace kit {

namespace {

class PaintedIconEngine : public QIconEngine {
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
        // A 24-unit canvas in a 48 x 48 rectangle is scaled by 2. A rectangle that is not square
        // stretches the picture, and the canvas size must not be zero.
        painter->scale(rect.width() / m_canvas, rect.height() / m_canvas);
        m_drawing(*painter, mode);
        painter->restore();
    }

    // Painted once per size and mode: the window system asks for the window
    // icon at several sizes each time a window is made, and tool buttons ask
    // on every repaint.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const Key key{size.width(), size.height(), mode, state};
        // Entries are not dropped, so a drawing must give the same picture each time for a given
        // mode; later changes in anything else it reads would not show here.
        for (const Painted &done : m_painted)
            if (done.key == key)
                return done.pixmap;
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is copied into the cache.
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        m_painted.push_back({key, pm});
        return pm;
    }

    // The copy gets the drawing and canvas size but starts with an empty cache.
    QIconEngine *clone() const override { return new PaintedIconEngine(m_drawing, m_canvas); }

private:
    struct Key {
        int width;
        int height;
        QIcon::Mode mode;
        QIcon::State state;
        bool operator==(const Key &) const = default;
    };
    struct Painted {
        Key key;
        QPixmap pixmap;
    };

    ModeDrawing m_drawing;
    qreal m_canvas;
    std::vector<Painted> m_painted; // a handful: the sizes and modes in use
};

} // namespace

QIcon paintedIcon(Drawing drawing, qreal canvasSize)
{
    return paintedIconPerMode(
        [drawing = std::move(drawing)](QPainter &painter, QIcon::Mode mode) {
            // A drawing that sets its own opacity replaces this one. The engine restores the
            // painter afterwards.
            if (mode == QIcon::Disabled)
                painter.setOpacity(0.35);
            drawing(painter);
        },
        canvasSize);
}

QIcon paintedIconPerMode(ModeDrawing drawing, qreal canvasSize)
{
    // QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(std::move(drawing), canvasSize));
}

} // namespace kit
