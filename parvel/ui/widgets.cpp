#include "widgets.h"

#include "appsetup.h"
#include "numericedit.h"

#include <QRadioButton>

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
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    return symbol;
}

QFrame *makePanel(QWidget *parent, const QString &designName, QFrame::Shape shape,
                  std::optional<QColor> background)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(designName);
    panel->setAccessibleName(designName);
    panel->setFrameShape(shape);
    if (shape == QFrame::Panel)
        panel->setFrameShadow(QFrame::Raised);
    if (background) {
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, *background);
        panel->setPalette(pal);
    }
    return panel;
}

QHash<QString, QWidget *> buildControls(QWidget *root, std::span<const ControlRow> rows)
{
    using Kind = ControlRow::Kind;
    QHash<QString, QWidget *> named;
    QLabel *lastCaption = nullptr;
    for (const ControlRow &row : rows) {
        QWidget *parent = *row.parent ? named.value(QString::fromLatin1(row.parent)) : root;
        Q_ASSERT(parent);
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        const QFont font = common::sansFont(pt(row.points), row.bold);
        QWidget *control = nullptr;
        switch (row.kind) {
        case Kind::Caption: {
            QLabel *label = makeCaption(caption, parent, row.colour, font);
            if (row.align)
                label->setAlignment(row.align);
            lastCaption = label;
            control = label;
            break;
        }
        case Kind::Panel:
            control = makePanel(parent, name, QFrame::Panel);
            break;
        case Kind::SunkenPanel: {
            QFrame *panel = makePanel(parent, name, QFrame::StyledPanel);
            panel->setFrameShadow(QFrame::Sunken);
            control = panel;
            break;
        }
        case Kind::Radio:
            control = new QRadioButton(caption, parent);
            control->setFont(font);
            break;
        case Kind::Button:
            control = new FlatButton(caption, parent);
            control->setFont(font);
            break;
        case Kind::Edit: {
            auto *edit = new common::NumericEdit(parent);
            edit->setAccessibleName(caption);
            edit->setAccessibleDescription(name);
            if (lastCaption)
                lastCaption->setBuddy(edit);
            control = edit;
            break;
        }
        case Kind::Display:
            control = new CurrentDisplay(name, parent);
            break;
        }
        if (row.kind != Kind::Caption)
            lastCaption = nullptr;
        control->setGeometry(row.place);
        if (!name.isEmpty()) {
            control->setObjectName(name);
            named.insert(name, control);
        }
    }
    return named;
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
        pal.setColor(group, QPalette::Window, palette::navy);
        pal.setColor(group, QPalette::WindowText, palette::lime);
    }
    setPalette(pal);
    showText(QStringLiteral("0"));
}

void CurrentDisplay::showText(const QString &text)
{
    setText(text);
}

} // namespace parvel
