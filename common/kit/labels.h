#pragma once

// Texts, colours and panels of the fixed window designs: colours that hold
// whether or not the parent is enabled, captions placed at design
// coordinates, and panels that keep mouse moves from the window behind.

#include <QColor>
#include <QFont>
#include <QFrame>

class QLabel;

namespace kit {

// Pixel sizes of the design's point sizes at 96 dots per inch.
constexpr int pt(int points) { return (points * 96 + 36) / 72; }

// The serif family standing in for Times New Roman.
QFont serifFont(int pixelSize, bool bold = false);

void setTextColor(QWidget *widget, const QColor &color);
QColor textColor(const QWidget *widget);
void setBackgroundColor(QWidget *widget, const QColor &color);
QColor backgroundColor(const QWidget *widget);

// A label with its design name at a fixed spot, with its own font and colour.
QLabel *makeLabel(const QString &designName, const QString &text, QWidget *parent, const QRect &geometry,
                  const QFont &font, const QColor &color);

// Rich text that is parsed and laid out only when the label is first shown:
// until then the label keeps it as plain, unlaid text, so text() already
// returns it and a hidden window costs nothing at start-up.
void setRichTextWhenShown(QLabel *label, const QString &html);

// A caption that the pointer passes through to what lies under it.
QLabel *makeCaption(const QString &text, QWidget *parent, const QColor &color, const QFont &font);

// A panel with a background colour that reports mouse moves over itself when
// it has a hover handler and otherwise keeps them from the window behind.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(const QString &designName, const QColor &background, QWidget *parent);

    void setBackground(const QColor &color);
    QColor background() const;

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace kit
