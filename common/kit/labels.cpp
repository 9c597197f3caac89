/*
 * Sets fonts and colours on widgets, and builds labels and panels from them. Colours live in each
 * widget's own palette, written alike to the active, inactive and disabled groups, so reading back
 * the active group is enough. Labels can put off rich-text layout until they are shown, through a
 * helper object that watches for the show event. Panels fill themselves with their palette colour
 * and stop mouse events from reaching the parent.
 */
#include "labels.h"

#include <QLabel>
#include <QMouseEvent>

namespace kit {

QFont serifFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Serif"));
    // Guides Qt's choice of a substitute when the named family is not installed.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Windows repaint their views after every event; an unchanged colour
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
    // As for the text colour, one active entry stands for all those set below, and a colour that
    // merely matches without having been set does not count.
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

namespace {

// Switches one label to rich text at its first show event. It is the label's child, so it goes
// with the label if that is never shown.
class RichTextOnShow : public QObject {
public:
    explicit RichTextOnShow(QLabel *label)
        : QObject(label)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            static_cast<QLabel *>(watched)->setTextFormat(Qt::RichText);
            // Deferred, because this object is still running its own filter call.
            deleteLater();
        }
        // The label must still handle the event itself.
        return false;
    }
};

} // namespace

void setRichTextWhenShown(QLabel *label, const QString &html)
{
    // Set before the text: under the default automatic format, setText() would recognise the
    // markup and treat it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(html);
    if (label->isVisible())
        label->setTextFormat(Qt::RichText);
    else
        new RichTextOnShow(label);
}

QLabel *makeLabel(const QString &designName, const QString &text, QWidget *parent, const QRect &geometry,
                  const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(designName);
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QLabel *makeCaption(const QString &text, QWidget *parent, const QColor &color, const QFont &font)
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

Panel::Panel(const QString &designName, const QColor &background, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(designName);
    setAccessibleName(designName);
    // Without this Qt would not paint the palette's background colour for a child widget.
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
    // Qt sends moves without a pressed button only while mouse tracking is on, which the
    // constructor leaves to the caller.
    event->accept();
    emit mouseMoved();
}

} // namespace kit
