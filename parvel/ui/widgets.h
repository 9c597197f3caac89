#pragma once

// Small widgets the trainer's windows are built from: flat buttons with the
// "one group, at most one down" behaviour, lamps, breaker symbols and the
// navy current displays.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace parvel {

// Flat button with a caption and a hand cursor. Buttons sharing a group show
// at most one of them down; clicking the one that is down raises it. The
// down state changes before clicked() is emitted, so handlers see the new
// state. A button in a group whose state belongs to a model can be made
// passive (setSelfToggling(false)): it then never changes its own state and
// the window renders it from the model after the handler.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(const QString &caption, QWidget *parent = nullptr);

    // Join every button of the list into one group.
    static void makeGroup(const QList<SpeedButton *> &buttons);

    void setSelfToggling(bool on) { m_selfToggling = on; }

    // Caption colour and weight, as the hover feedback switches them.
    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionBold(bool bold);

protected:
    void nextCheckState() override;

private:
    QList<QPointer<SpeedButton>> m_group;
    bool m_selfToggling = true;
    QColor m_captionColor = Qt::black;
};

// Swaps a button's caption colour (and weight) while the mouse is over it and
// restores the resting look when it leaves.
void addHoverColors(SpeedButton *button, const QColor &over, const QColor &rest,
                    bool boldOver = false);

// A filled mark whose colour tells a state: the round lamps beside the
// breaker buttons, the square ones on the protection-set panels, and the
// breakers' squares on the diagram. Its design name is its accessible name,
// its colour its description.
class Indicator : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { RoundLamp, SquareLamp, Breaker };
    Indicator(const QString &name, Shape shape, const QColor &color, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Shape m_shape;
    QColor m_color;
};

// A current display: navy background, bold lime text, centred. Screen readers
// find it by its design name (its description) and read its text.
class CurrentDisplay : public QLabel
{
    Q_OBJECT
public:
    CurrentDisplay(const QString &name, QWidget *parent = nullptr);
    void showText(const QString &text);
};

// Colour names used on the diagram and the lamps.
namespace colors {
inline const QColor silver{0xC0, 0xC0, 0xC0};
inline const QColor green{0x00, 0x80, 0x00};
inline const QColor red{0xFF, 0x00, 0x00};
inline const QColor lime{0x00, 0xFF, 0x00};
inline const QColor gray{0x80, 0x80, 0x80};
inline const QColor yellow{0xFF, 0xFF, 0x00};
inline const QColor navy{0x00, 0x00, 0x80};
inline const QColor maroon{0x80, 0x00, 0x00};
} // namespace colors

// Pixel sizes of the design's point sizes at 96 dots per inch.
constexpr int pt(int points) { return (points * 96 + 36) / 72; }

// Places a widget at the design's left, top, width, height.
template <class W>
W *place(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Names a window, fixes its client size and fills it with its colour.
void setupWindow(QWidget *window, const QString &name, const QString &title, QSize client,
                 const QColor &background);

// Shows a window without blocking its owner, centred on the owner the first
// time it appears after being hidden, and brings it to the front.
void showOver(QWidget *window, QWidget *owner);

// A plain caption label with the design's colour and font.
QLabel *makeLabel(const QString &text, QWidget *parent, const QColor &color, const QFont &font);

// The serif family standing in for Times New Roman.
QFont serifFont(int pixelSize, bool bold = false);

} // namespace parvel
