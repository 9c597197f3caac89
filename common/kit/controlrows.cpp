/*
 * Turns the rows of a window design into Qt widgets. makeRowControl() has makeBare() create the
 * widget for the row's kind and then applies what the kinds share: name, font, text colour, place,
 * cursor and visibility. ControlBuilder does this row by row and remembers the named controls, so
 * a row can sit only in a control built before it. It also remembers a text until the next row, to
 * tie it to an edit that follows directly.
 */
#include "controlrows.h"

#include "appsetup.h"
#include "numericedit.h"

#include <QIcon>
#include <QLabel>
#include <QRadioButton>

namespace kit {

namespace {

using Kind = ControlRow::Kind;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool isText(Kind kind)
{
    return kind == Kind::Label || kind == Kind::Caption;
}

QWidget *makeBare(const ControlRow &row, QWidget *parent, const MakeDisplay &makeDisplay)
{
    const QString name = text(row.name);
    const QString caption = text(row.caption);
    switch (row.kind) {
    case Kind::Label:
    case Kind::Caption: {
        auto *label = new QLabel(caption, parent);
        if (row.kind == Kind::Caption)
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // No alignment in the row leaves the label's default in force.
        if (row.align)
            label->setAlignment(row.align);
        return label;
    }
    case Kind::Panel:
        return makeFrame(name, QFrame::Panel | QFrame::Raised, row.colour, parent);
    case Kind::SunkenPanel:
        return makeFrame(name, QFrame::StyledPanel | QFrame::Sunken, row.colour, parent);
    case Kind::Bevel:
        return makeFrame(name, QFrame::Panel | QFrame::Sunken, row.colour, parent);
    case Kind::Radio:
        return new QRadioButton(caption, parent);
    case Kind::FlatButton: {
        auto *button = new FlatButton(caption, parent);
        if (row.colour.isValid())
            button->setCaptionColor(row.colour);
        return button;
    }
    case Kind::EdgedButton: {
        FlatButton *button = makeEdgedButton(name, caption, parent);
        if (row.colour.isValid())
            button->setCaptionColor(row.colour);
        return button;
    }
    case Kind::ToolButton:
    case Kind::AutoRaiseButton: {
        auto *button = new QToolButton(parent);
        button->setText(caption);
        button->setAutoRaise(row.kind == Kind::AutoRaiseButton);
        if (row.icon) {
            button->setIcon(QIcon(text(row.icon)));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        return button;
    }
    case Kind::Edit: {
        auto *edit = new common::NumericEdit(parent);
        edit->setAccessibleName(caption);
        edit->setAccessibleDescription(name);
        return edit;
    }
    case Kind::Display:
        // A table with a Display row must come with a MakeDisplay; the default is an empty
        // function, which cannot be called.
        Q_ASSERT(makeDisplay);
        return makeDisplay(row, parent);
    }
    // Each kind returns from the switch. It has no default, so the compiler can warn when a new
    // kind is not handled.
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace

FlatButton *makeEdgedButton(const QString &designName, const QString &caption, QWidget *parent)
{
    auto *button = new FlatButton(caption, parent, FlatButton::Look::Edged);
    button->setObjectName(designName);
    if (caption.isEmpty())
        button->setAccessibleName(designName);
    button->setReportsMouseMoves(true);
    return button;
}

QFrame *makeFrame(const QString &designName, int frameStyle, const QColor &background, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(designName);
    frame->setAccessibleName(designName);
    frame->setFrameStyle(frameStyle);
    if (background.isValid()) {
        // A child widget does not paint its palette's window colour by itself; without this the
        // background set below would not show.
        frame->setAutoFillBackground(true);
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, background);
        frame->setPalette(pal);
    }
    return frame;
}

QWidget *makeRowControl(const ControlRow &row, QWidget *parent, const MakeDisplay &makeDisplay)
{
    QWidget *control = makeBare(row, parent, makeDisplay);
    if (*row.name)
        control->setObjectName(text(row.name));
    // Must follow makeBare(), which gives panels and edged buttons an accessible name that is
    // emptied here.
    if (row.flags & ControlRow::Unannounced)
        control->setAccessibleName({});
    // Set before the placing below, because adjustSize() measures the caption in the current font.
    if (row.font.given())
        control->setFont(common::sansFont(row.font.pixels(), row.flags & ControlRow::Bold));
    // Panels and the kit's buttons already took the row's colour in makeBare().
    if (isText(row.kind) && row.colour.isValid())
        setTextColor(control, row.colour);
    // A text without a width is as wide and high as its caption in its font.
    if (row.place.width() > 0) {
        control->setGeometry(row.place);
    } else {
        control->move(row.place.topLeft());
        control->adjustSize();
    }
    if (row.flags & ControlRow::HandCursor)
        control->setCursor(Qt::PointingHandCursor);
    // An explicit hide() lasts when the parent is shown later; a child merely not shown yet would
    // appear with it.
    if (row.flags & ControlRow::Hidden)
        control->hide();
    return control;
}

ControlBuilder::ControlBuilder(QWidget *root, MakeDisplay makeDisplay)
    : m_root(root)
    , m_makeDisplay(std::move(makeDisplay))
{
}

QWidget *ControlBuilder::add(const ControlRow &row)
{
    // A name not built yet, or misspelt, gives null here and trips the assertion.
    QWidget *parent = *row.parent ? m_named.value(text(row.parent)) : m_root;
    Q_ASSERT(parent);
    QWidget *control = makeRowControl(row, parent, m_makeDisplay);
    // A repeated name replaces the earlier entry, so later rows naming it as parent go into the
    // newer control.
    if (*row.name)
        m_named.insert(text(row.name), control);
    if (row.kind == Kind::Edit && m_lastText)
        m_lastText->setBuddy(control);
    // Any other kind of row clears it, so in the order label, panel, edit the edit gets no buddy.
    // The cast holds because both text kinds are made as QLabel.
    m_lastText = isText(row.kind) ? static_cast<QLabel *>(control) : nullptr;
    return control;
}

void ControlBuilder::add(std::span<const ControlRow> rows)
{
    for (const ControlRow &row : rows)
        add(row);
}

QHash<QString, QWidget *> buildControls(QWidget *root, std::span<const ControlRow> rows, MakeDisplay makeDisplay)
{
    ControlBuilder builder(root, std::move(makeDisplay));
    builder.add(rows);
    return builder.named();
}

} // namespace kit
