#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace velgor {

// The window's pictures, drawn as vectors so they stay crisp at any scale.
void paintStrip(QPainter &painter, const QRectF &area);
void paintRoundButton(QPainter &painter, const QRectF &area, bool highlighted);

// A picture on the form: the strip, a round button or its highlighted form.
class Picture : public QWidget {
public:
    enum class Kind { Strip, RoundButton, HighlightedButton };

    Picture(Kind kind, QWidget *parent);
    Kind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
};

} // namespace velgor
