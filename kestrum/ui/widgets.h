#pragma once

// The small controls the trainer's windows are made of: flat buttons that
// latch in groups, round lamps and square breaker symbols, and panels that
// report mouse moves for the hover feedback.

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QObject>

class QLabel;

namespace kestrum {

class SpeedButton;

// Buttons that latch together: at most one is down. With allowAllUp a down
// button comes up when it is clicked again; without it the clicked button
// always stays down (the mode buttons).
class SpeedGroup : public QObject
{
    Q_OBJECT
public:
    explicit SpeedGroup(bool allowAllUp, QObject *parent = nullptr);

    void add(SpeedButton *button);
    const QList<SpeedButton *> &buttons() const { return m_buttons; }
    bool allowAllUp() const { return m_allowAllUp; }

    // Sets one button down and the others up, running no click handler.
    void setDown(SpeedButton *button);
    void raiseAll();
    SpeedButton *downButton() const;

private:
    friend class SpeedButton;
    void clicked(SpeedButton *button);

    bool m_allowAllUp;
    QList<SpeedButton *> m_buttons;
};

// A flat button with a coloured caption and an optional picture. Its down
// state is the checked state of the button, so screen readers announce it;
// the handlers connected to clicked() never read it.
class SpeedButton : public QAbstractButton
{
    Q_OBJECT
public:
    SpeedButton(const QString &objectName, const QString &caption, QWidget *parent);

    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionBold(bool bold);
    bool captionBold() const { return font().bold(); }
    void setCaptionFont(const QFont &font);
    // A button face of its own instead of the parent's background.
    void setFace(const QColor &color);

    bool isLatched() const { return isChecked(); }
    void setLatched(bool down);

    SpeedGroup *group() const { return m_group; }

    QSize sizeHint() const override;

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void nextCheckState() override;
    void checkStateSet() override;

private:
    friend class SpeedGroup;
    QColor m_captionColor{Qt::black};
    QColor m_face;
    SpeedGroup *m_group = nullptr;
    bool m_hovered = false;
};

// A filled circle (lamps) or square (breaker symbols) with a thin black edge.
class Shape : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Circle, Square };
    Shape(const QString &objectName, Kind kind, QWidget *parent);

    void setBrushColor(const QColor &color);
    QColor brushColor() const { return m_brush; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_brush{0xC0, 0xC0, 0xC0};
};

// A panel with a background colour that reports mouse moves over itself when
// it has a hover handler and otherwise keeps them from the window behind.
class Panel : public QFrame
{
    Q_OBJECT
public:
    Panel(const QString &objectName, const QColor &background, QWidget *parent);

    void setBackground(const QColor &color);
    QColor background() const;

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

// Colours of texts and backgrounds that hold whether or not the parent is
// enabled, the way fixed window designs paint them.
void setTextColor(QWidget *widget, const QColor &color);
QColor textColor(const QWidget *widget);
void setBackgroundColor(QWidget *widget, const QColor &color);
QColor backgroundColor(const QWidget *widget);

// A label placed at a fixed spot with its own font and colours.
QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent,
                  const QRect &geometry, const QFont &font, const QColor &color);

} // namespace kestrum
