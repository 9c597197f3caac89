#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace kestrum {

// ---- SpeedGroup ------------------------------------------------------------

SpeedGroup::SpeedGroup(bool allowAllUp, QObject *parent)
    : QObject(parent)
    , m_allowAllUp(allowAllUp)
{
}

void SpeedGroup::add(SpeedButton *button)
{
    m_buttons.append(button);
    button->setCheckable(true);
    button->m_group = this;
}

void SpeedGroup::setDown(SpeedButton *button)
{
    for (SpeedButton *b : m_buttons)
        b->setChecked(b == button);
}

void SpeedGroup::raiseAll()
{
    for (SpeedButton *b : m_buttons)
        b->setChecked(false);
}

SpeedButton *SpeedGroup::downButton() const
{
    for (SpeedButton *b : m_buttons) {
        if (b->isChecked())
            return b;
    }
    return nullptr;
}

void SpeedGroup::clicked(SpeedButton *button)
{
    if (button->isChecked() && m_allowAllUp)
        button->setChecked(false);
    else
        setDown(button);
}

// ---- SpeedButton -----------------------------------------------------------

namespace {

// Screen readers and the accessibility bus press a speed button the way a
// click does, so its group and its handler behave the same; Qt's own button
// interface would only flip the checked state of a latching button.
class SpeedButtonAccessible : public QAccessibleWidget
{
public:
    explicit SpeedButtonAccessible(SpeedButton *button)
        : QAccessibleWidget(button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        return {button()->isCheckable() ? toggleAction() : pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if ((actionName == pressAction() || actionName == toggleAction()) && widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    SpeedButton *button() const { return static_cast<SpeedButton *>(widget()); }
};

QAccessibleInterface *speedButtonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(SpeedButton::staticMetaObject.className()) && object->isWidgetType())
        return new SpeedButtonAccessible(static_cast<SpeedButton *>(object));
    return nullptr;
}

} // namespace

SpeedButton::SpeedButton(const QString &objectName, const QString &caption, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setAccessibleName(caption.isEmpty() ? objectName : caption);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    static const bool installed = [] {
        QAccessible::installFactory(speedButtonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void SpeedButton::setCaptionColor(const QColor &color)
{
    if (m_captionColor == color)
        return;
    m_captionColor = color;
    update();
}

void SpeedButton::setCaptionBold(bool bold)
{
    QFont f = font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    setFont(f);
}

void SpeedButton::setCaptionFont(const QFont &font)
{
    setFont(font);
}

void SpeedButton::setFace(const QColor &color)
{
    m_face = color;
    update();
}

void SpeedButton::setLatched(bool down)
{
    if (m_group && down)
        m_group->setDown(this);
    else
        setChecked(down);
}

QSize SpeedButton::sizeHint() const
{
    const QFontMetrics fm(font());
    QSize size = fm.size(Qt::TextShowMnemonic, text()) + QSize(8, 6);
    if (!icon().isNull())
        size.rwidth() += iconSize().width() + 4;
    return size;
}

void SpeedButton::nextCheckState()
{
    if (m_group)
        m_group->clicked(this);
    else
        QAbstractButton::nextCheckState();
}

void SpeedButton::checkStateSet()
{
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
    emit mouseMoved();
}

void SpeedButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool selfEnabled = !testAttribute(Qt::WA_ForceDisabled);
    const bool sunken = isChecked() || isDown();

    if (m_face.isValid())
        p.fillRect(r, sunken ? m_face.darker(115) : m_face);

    if (sunken) {
        QColor shade = palette().color(QPalette::Window).lightness() < 60 ? QColor(255, 255, 255, 40)
                                                                           : QColor(0, 0, 0, 24);
        p.fillRect(r.adjusted(1, 1, -1, -1), shade);
    }
    if (sunken || (m_hovered && isEnabled())) {
        const QColor dark(0x80, 0x80, 0x80);
        const QColor light(0xFF, 0xFF, 0xFF);
        p.setPen(sunken ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    const int shift = sunken ? 1 : 0;
    QRect content = r.adjusted(2 + shift, 2 + shift, -2 + shift, -2 + shift);
    const QFontMetrics fm(font());
    const int textWidth = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const int gap = textWidth > 0 ? 4 : 0;
        const int total = is.width() + gap + textWidth;
        const int x = content.left() + std::max(0, (content.width() - total) / 2);
        const QRect iconRect(x, content.top() + (content.height() - is.height()) / 2, is.width(), is.height());
        icon().paint(&p, iconRect, Qt::AlignCenter, selfEnabled ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(iconRect.right() + 1 + gap);
        content.setWidth(textWidth + 1);
    }
    if (text().isEmpty())
        return;
    p.setFont(font());
    if (selfEnabled) {
        p.setPen(m_captionColor);
        p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    } else {
        // The embossed grey of a button that cannot be pressed.
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawText(content.translated(1, 1), Qt::AlignCenter, text());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(content, Qt::AlignCenter, text());
    }
}

// ---- Shape -----------------------------------------------------------------

Shape::Shape(const QString &objectName, Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(objectName);
    setAccessibleName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBrushColor(const QColor &color)
{
    if (m_brush == color)
        return;
    m_brush = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_brush);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::Circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

// ---- Panel -----------------------------------------------------------------

Panel::Panel(const QString &objectName, const QColor &background, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setAccessibleName(objectName);
    setAutoFillBackground(true);
    setBackground(background);
    setAttribute(Qt::WA_NoMousePropagation);
}

void Panel::setBackground(const QColor &color)
{
    setBackgroundColor(this, color);
}

QColor Panel::background() const
{
    return backgroundColor(this);
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

// ---- colours ---------------------------------------------------------------

void setTextColor(QWidget *widget, const QColor &color)
{
    // The window repaints its views after every event; an unchanged colour
    // must not cost a palette change and a repaint.
    if (widget->palette().isBrushSet(QPalette::Active, QPalette::WindowText) && textColor(widget) == color)
        return;
    QPalette pal = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, color);
        pal.setColor(group, QPalette::Text, color);
        pal.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(pal);
}

QColor textColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    if (widget->palette().isBrushSet(QPalette::Active, QPalette::Window) && backgroundColor(widget) == color)
        return;
    QPalette pal = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, color);
        pal.setColor(group, QPalette::Button, color);
    }
    widget->setPalette(pal);
}

QColor backgroundColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent,
                  const QRect &geometry, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

} // namespace kestrum
