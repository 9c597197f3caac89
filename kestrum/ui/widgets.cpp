#include "widgets.h"

#include "appsetup.h"

#include <QLabel>

namespace kestrum {

namespace {

Indicator *makeMark(const QString &designName, kit::Outline::Form form, QWidget *parent)
{
    auto *mark = new Indicator(designName, {form, palette::black, 1, 0.5}, palette::silver, parent);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

} // namespace

FlatButton *makeFlatButton(const QString &designName, const QString &caption, QWidget *parent)
{
    auto *button = new FlatButton(caption, parent, FlatButton::Look::Edged);
    button->setObjectName(designName);
    if (caption.isEmpty())
        button->setAccessibleName(designName);
    button->setReportsMouseMoves(true);
    return button;
}

QLabel *makeLabel(const ControlRow &row, QWidget *parent)
{
    return kit::makeLabel(QString::fromUtf8(row.name), QString::fromUtf8(row.caption), parent, row.place,
                          common::sansFont(row.fontPixels, row.bold), row.colour ? *row.colour : palette::black);
}

FlatButton *makeFlatButton(const ControlRow &row, QWidget *parent)
{
    FlatButton *button = makeFlatButton(QString::fromUtf8(row.name), QString::fromUtf8(row.caption), parent);
    button->setGeometry(row.place);
    button->setFont(common::sansFont(row.fontPixels, row.bold));
    if (row.colour)
        button->setCaptionColor(*row.colour);
    return button;
}

Indicator *makeLamp(const QString &designName, QWidget *parent)
{
    return makeMark(designName, kit::Outline::Form::Round, parent);
}

Indicator *makeBreakerSymbol(const QString &designName, QWidget *parent)
{
    return makeMark(designName, kit::Outline::Form::Square, parent);
}

} // namespace kestrum
