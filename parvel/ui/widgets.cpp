#include "widgets.h"

#include "appsetup.h"

#include <QEvent>
#include <QPainter>

namespace parvel {

SpeedButton::SpeedButton(const QString &caption, QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setAccessibleName(caption);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::makeGroup(const QList<SpeedButton *> &buttons)
{
    for (SpeedButton *button : buttons) {
        button->setCheckable(true);
        button->m_group.clear();
        for (SpeedButton *other : buttons)
            if (other != button)
                button->m_group.append(other);
    }
}

void SpeedButton::nextCheckState()
{
    if (!m_selfToggling)
        return;
    setChecked(!isChecked());
    if (isChecked())
        for (const auto &other : std::as_const(m_group))
            if (other)
                other->setChecked(false);
}

void SpeedButton::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, color);
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void SpeedButton::setCaptionBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

namespace {

class HoverColors : public QObject
{
public:
    HoverColors(SpeedButton *button, QColor over, QColor rest, bool boldOver)
        : QObject(button), m_over(over), m_rest(rest), m_boldOver(boldOver)
    {
        button->setCaptionColor(rest);
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = static_cast<SpeedButton *>(watched);
        if (event->type() == QEvent::Enter) {
            button->setCaptionColor(m_over);
            if (m_boldOver)
                button->setCaptionBold(true);
        } else if (event->type() == QEvent::Leave) {
            button->setCaptionColor(m_rest);
            if (m_boldOver)
                button->setCaptionBold(false);
        }
        return false;
    }

private:
    QColor m_over;
    QColor m_rest;
    bool m_boldOver;
};

} // namespace

void addHoverColors(SpeedButton *button, const QColor &over, const QColor &rest, bool boldOver)
{
    new HoverColors(button, over, rest, boldOver);
}

Indicator::Indicator(const QString &name, Shape shape, const QColor &color, QWidget *parent)
    : QWidget(parent), m_shape(shape)
{
    setObjectName(name);
    setAccessibleName(name);
    if (shape == Shape::Breaker)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    setColor(color);
}

void Indicator::setColor(const QColor &color)
{
    m_color = color;
    setAccessibleDescription(color.name());
    update();
}

void Indicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_color);
    switch (m_shape) {
    case Shape::RoundLamp:
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case Shape::SquareLamp:
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case Shape::Breaker:
        p.setPen(QPen(Qt::black, 1.5));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        break;
    }
}

CurrentDisplay::CurrentDisplay(const QString &name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setAccessibleDescription(name);
    setAlignment(Qt::AlignCenter);
    setFont(common::sansFont(pt(10), true));
    setAutoFillBackground(true);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, colors::navy);
        pal.setColor(group, QPalette::WindowText, colors::lime);
    }
    setPalette(pal);
    showText(QStringLiteral("0"));
}

void CurrentDisplay::showText(const QString &text)
{
    setText(text);
}

void setupWindow(QWidget *window, const QString &name, const QString &title, QSize client,
                 const QColor &background)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setFixedSize(client);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background);
    window->setPalette(pal);
}

void showOver(QWidget *window, QWidget *owner)
{
    if (!window->isVisible() && owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

QLabel *makeLabel(const QString &text, QWidget *parent, const QColor &color, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFont serifFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace parvel
