/*
 * Gives the kit's lamps, breaker squares and frames their fixed edges and shadows, so callers
 * choose only name, colour and parent. The current display is a label that sets its own look when
 * constructed and afterwards changes only its text. The row-based factory takes nothing but the
 * name from its row.
 */
#include "widgets.h"

#include "appsetup.h"

namespace parvel {

namespace {

const QColor kLampEdge(0x40, 0x40, 0x40);

} // namespace

Indicator *makeSquareLamp(const QString &designName, const QColor &color, QWidget *parent)
{
    return new Indicator(designName, {kit::Outline::Form::Square, kLampEdge, 1, 0.5}, color, parent);
}

Indicator *makeBreakerSymbol(const QString &designName, const QColor &color, QWidget *parent)
{
    auto *symbol = new Indicator(designName, {kit::Outline::Form::Square, palette::black, 1.5, 1}, color, parent);
    // Clicks and hovering reach the widget beneath the symbol.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    return symbol;
}

QFrame *makePanel(QWidget *parent, const QString &designName, QFrame::Shape shape,
                  std::optional<QColor> background)
{
    const QFrame::Shadow shadow = shape == QFrame::Panel ? QFrame::Raised : QFrame::Plain;
    // Without a background an invalid QColor is passed, which stands for no colour.
    return kit::makeFrame(designName, shape | shadow, background.value_or(QColor()), parent);
}

QWidget *makeCurrentDisplay(const ControlRow &row, QWidget *parent)
{
    return new CurrentDisplay(QString::fromLatin1(row.name), parent);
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
    // All three groups are set so that the display looks the same when its window loses focus or
    // it is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, palette::navy);
        pal.setColor(group, QPalette::WindowText, palette::lime);
    }
    setPalette(pal);
    // Shows a zero reading until the first value is written.
    showText(QStringLiteral("0"));
}

void CurrentDisplay::showText(const QString &text)
{
    setText(text);
}

} // namespace parvel
