#pragma once

// A filled mark whose colour tells a state: the lamps beside the breaker
// buttons and on the relay panels, and the breakers' symbols on the diagram.
// Its design name is its object and accessible name, its colour its
// accessible description.

#include <QColor>
#include <QWidget>

namespace kit {

// How a trainer draws a kind of mark.
struct Outline {
    enum class Form { Round, Square };
    Form form = Form::Round;
    QColor edge;       // the pen
    qreal width = 1;   // of the pen
    qreal inset = 0.5; // from the widget's edge to the pen's middle
};

class Indicator : public QWidget {
    Q_OBJECT
public:
    Indicator(const QString &designName, const Outline &outline, const QColor &color, QWidget *parent);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Outline m_outline;
    QColor m_color;
};

} // namespace kit
