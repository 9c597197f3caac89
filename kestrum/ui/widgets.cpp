/*
 * Lamps and breaker symbols both come from one private factory and differ in the outline form
 * alone; the mouse-transparent attribute lets pointer events reach the widget underneath.
 */
#include "widgets.h"

namespace kestrum {

namespace {

Indicator *makeMark(const QString &designName, kit::Outline::Form form, QWidget *parent)
{
    auto *mark = new Indicator(designName, {form, palette::black, 1, 0.5}, palette::silver, parent);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

} // namespace

Indicator *makeLamp(const QString &designName, QWidget *parent)
{
    return makeMark(designName, kit::Outline::Form::Round, parent);
}

Indicator *makeBreakerSymbol(const QString &designName, QWidget *parent)
{
    return makeMark(designName, kit::Outline::Form::Square, parent);
}

} // namespace kestrum
