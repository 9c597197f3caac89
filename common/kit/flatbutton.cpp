/*
 * Implements a tool button that is painted either by the Qt style or by its own edged drawing,
 * plus the latch groups, hover colours and accessibility interface that go with it. A click
 * reaches nextCheckState(), which hands the decision to the button's LatchGroup if it has one; the
 * group sets the checked states, and the clicked signal that follows is passed on as idClicked.
 * Screen readers take the same path through click(). In the edged look the checked, down and
 * hovered states choose the edges, and the shaped caption is cached between repaints.
 */
#include "flatbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace kit {

namespace {

// Screen readers and the accessibility bus press a flat button the way a
// click does, so its group and its handler behave the same; Qt's own button
// interface would only flip the checked state of a latching button.
class FlatButtonAccessible : public QAccessibleWidget {
public:
    explicit FlatButtonAccessible(FlatButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // A button may join its latch group after a screen reader first asked.
    QAccessible::Role role() const override
    {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        // The constructor copies the caption into the accessible name, so this serves a button
        // whose name was left empty or cleared later.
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
        // Both action names work whatever the mode, so a client that read "press" before the
        // button joined a group can still use it.
        if ((actionName == pressAction() || actionName == toggleAction()) && widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    FlatButton *button() const { return static_cast<FlatButton *>(widget()); }
};

// Qt tries the class names up the inheritance chain, so a subclass of FlatButton arrives here
// under this name as well. Returning null leaves the object to other factories.
QAccessibleInterface *flatButtonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(FlatButton::staticMetaObject.className()) && object->isWidgetType())
        return new FlatButtonAccessible(static_cast<FlatButton *>(object));
    return nullptr;
}

} // namespace

// ---- FlatButton ------------------------------------------------------------

FlatButton::FlatButton(const QString &caption, QWidget *parent, Look look)
    : QToolButton(parent)
    , m_look(look)
{
    setText(caption);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, and Tab passes the button by.
    setFocusPolicy(Qt::NoFocus);
    if (look == Look::Styled) {
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The initializer of a static local runs once, so the factory is installed with the first
    // button and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(flatButtonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void FlatButton::setCaptionColor(const QColor &color)
{
    if (m_look == Look::Styled) {
        // The style draws the caption, in every colour group alike: an
        // explicit colour holds even while the button is disabled.
        m_captionColor = color;
        QPalette pal = palette();
        pal.setColor(QPalette::ButtonText, color);
        pal.setColor(QPalette::WindowText, color);
        setPalette(pal);
        return;
    }
    // The cached layout holds no colour, so a new one needs just a repaint, and the same one needs
    // nothing.
    if (m_captionColor == color)
        return;
    m_captionColor = color;
    update();
}

void FlatButton::setCaptionBold(bool bold)
{
    QFont f = font();
    // Skipping an unchanged weight matters because a new font makes captionLayout() shape the text
    // again.
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    setFont(f);
}

void FlatButton::setFace(const QColor &color)
{
    // In the edged look an invalid colour means no face: paintEdged() then leaves the background
    // as it is.
    m_face = color;
    if (m_look == Look::Styled) {
        QPalette pal = palette();
        pal.setColor(QPalette::Button, color);
        setPalette(pal);
        return;
    }
    update();
}

void FlatButton::setReportsMouseMoves(bool on)
{
    m_reportsMouseMoves = on;
    // Without tracking, move events would arrive only while a mouse button is held.
    setMouseTracking(on);
}

QSize FlatButton::sizeHint() const
{
    if (m_look == Look::Styled)
        return QToolButton::sizeHint();
    const QFontMetrics fm(font());
    // A caption measuring 40 by 14 gives 48 by 20; a 16 pixel icon widens that to 68, with the
    // same 4 pixel gap that paintEdged() leaves.
    QSize size = fm.size(Qt::TextShowMnemonic, text()) + QSize(8, 6);
    if (!icon().isNull())
        size.rwidth() += iconSize().width() + 4;
    return size;
}

// Qt calls this during a click, before it emits clicked(), so the group's states are settled by
// the time idClicked goes out.
void FlatButton::nextCheckState()
{
    if (m_group)
        m_group->clicked(this);
    else
        QToolButton::nextCheckState();
}

void FlatButton::checkStateSet()
{
    QToolButton::checkStateSet();
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // The flag says which state changed, not its new value; the reader fetches that from
        // state().
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
    if (!m_reportsMouseMoves)
        return;
    // This has to follow the base call, which ignores a move made with no button pressed; an
    // ignored move would go on to the parent.
    event->accept();
    emit mouseMoved();
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    // Kept in both looks, but only paintEdged() reads it, so the styled look needs no repaint
    // here.
    m_hovered = true;
    if (m_look == Look::Edged)
        update();
    QToolButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    if (m_look == Look::Edged)
        update();
    QToolButton::leaveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent *event)
{
    if (m_look == Look::Styled)
        QToolButton::paintEvent(event);
    else
        paintEdged();
}

// Paints from the back forward: face, pressed shade, edges, icon, caption. A later layer covers an
// earlier one, so the order matters.
void FlatButton::paintEdged()
{
    QPainter p(this);
    const QRect r = rect();
    // Qt sets this attribute on a widget disabled in its own right, not on one disabled through
    // its parent. The caption therefore keeps its colour inside a disabled panel, while the hover
    // edge below, which asks isEnabled(), disappears.
    const bool selfEnabled = !testAttribute(Qt::WA_ForceDisabled);
    const bool sunken = isChecked() || isDown();

    if (m_face.isValid())
        p.fillRect(r, sunken ? m_face.darker(115) : m_face);

    if (sunken) {
        // On a dark window a black veil would hardly show, so a translucent white one is used
        // below a lightness of 60. It stays one pixel inside the border, clear of the edges.
        QColor shade = palette().color(QPalette::Window).lightness() < 60 ? QColor(255, 255, 255, 40)
                                                                          : QColor(0, 0, 0, 24);
        p.fillRect(r.adjusted(1, 1, -1, -1), shade);
    }
    if (sunken || (m_hovered && isEnabled())) {
        const QColor dark(0x80, 0x80, 0x80);
        const QColor light(0xFF, 0xFF, 0xFF);
        // Raised is light at the top and left, sunken is dark there. The second pair of lines is
        // drawn over the shared top-right and bottom-left corners.
        p.setPen(sunken ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    const int shift = sunken ? 1 : 0;
    // A sunken button moves its content one pixel right and down without resizing it: in a 60 by
    // 28 button the 56 by 24 area goes from (2, 2) to (3, 3).
    QRect content = r.adjusted(2 + shift, 2 + shift, -2 + shift, -2 + shift);
    const QFontMetrics fm(font());
    const int textWidth = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const int gap = textWidth > 0 ? 4 : 0;
        const int total = is.width() + gap + textWidth;
        // Icon and caption are centred as one block. With 56 pixels from x = 2, a 16 pixel icon,
        // the gap of 4 and a 20 pixel caption make 40, so the icon starts at 10 and the caption at
        // 30. A block that is too wide starts at the left edge.
        const int x = content.left() + std::max(0, (content.width() - total) / 2);
        const QRect iconRect(x, content.top() + (content.height() - is.height()) / 2, is.width(), is.height());
        icon().paint(&p, iconRect, Qt::AlignCenter, selfEnabled ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(iconRect.right() + 1 + gap);
        content.setWidth(textWidth + 1);
    }
    if (text().isEmpty())
        return;
    p.setFont(font());
    const QTextLayout *layout = captionLayout();
    if (selfEnabled) {
        p.setPen(m_captionColor);
        if (layout)
            drawCaption(p, content, *layout);
        else
            p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    } else {
        // The embossed grey of a button that cannot be pressed.
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        if (layout)
            drawCaption(p, content.translated(1, 1), *layout);
        else
            p.drawText(content.translated(1, 1), Qt::AlignCenter, text());
        // The grey copy goes over the white one, which leaves a white rim showing at the lower
        // right.
        p.setPen(QColor(0x80, 0x80, 0x80));
        if (layout)
            drawCaption(p, content, *layout);
        else
            p.drawText(content, Qt::AlignCenter, text());
    }
}

const QTextLayout *FlatButton::captionLayout()
{
    // Shaping the caption is most of a repaint's cost, and a window repaints
    // dozens of buttons whose captions never change.
    if (m_layoutValid && m_layoutText == text() && m_layoutFont == font() && m_layoutDirection == layoutDirection())
        return m_captionLayout.get();
    // Set before the text is examined, so that a null result is remembered too and such a caption
    // is not scanned again on the next repaint.
    m_layoutValid = true;
    m_layoutText = text();
    m_layoutFont = font();
    m_layoutDirection = layoutDirection();
    m_captionLayout.reset();
    // A mnemonic, a line break or a tab takes the painter's own text path.
    for (const QChar c : m_layoutText) {
        if (c == u'&' || c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return nullptr;
    }
    // Laid out as the painter lays out one unwrapped line.
    auto layout = std::make_unique<QTextLayout>(m_layoutText, m_layoutFont, this);
    QTextOption option;
    option.setTextDirection(m_layoutDirection);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    // Qt otherwise drops most of the shaping data at endLayout(), and drawing would have to redo
    // it.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        // Wide enough to keep the caption from wrapping.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    // The second createLine() must find no text left, and it has to come before endLayout(). If it
    // does find some, the pointer stays null and the painter draws the caption.
    const bool oneLine = line.isValid() && !layout->createLine().isValid();
    layout->endLayout();
    if (oneLine)
        m_captionLayout = std::move(layout);
    return m_captionLayout.get();
}

void FlatButton::drawCaption(QPainter &p, const QRect &rect, const QTextLayout &layout)
{
    // The same placement as QPainter::drawText with Qt::AlignCenter.
    const QRectF r(rect);
    // Relies on captionLayout() handing out layouts of exactly one line.
    const QTextLine line = layout.lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const qreal yoff = (r.height() - height) / 2;
    const qreal width = line.naturalTextWidth();
    const qreal boundsX = r.x() + (r.width() - width) / 2;
    // Clipping costs a save and restore of the painter, so it is set up only when the text sticks
    // out of its rectangle.
    const bool clip = !r.contains(QRectF(boundsX, r.y() + yoff, width, height));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&p, QPointF(r.x() + (r.width() - line.horizontalAdvance()) / 2, r.y() + yoff));
    if (clip)
        p.restore();
}

// ---- LatchGroup ------------------------------------------------------------

LatchGroup::LatchGroup(Release release, QObject *parent)
    : QObject(parent)
    , m_release(release)
{
}

void LatchGroup::addButton(FlatButton *button, int id)
{
    m_buttons.append(button);
    // The button is already appended, so a negative id becomes its index: the third button gets 2.
    // The two lists run in parallel and must grow together.
    m_ids.append(id < 0 ? int(m_buttons.size()) - 1 : id);
    button->setCheckable(true);
    button->m_group = this;
    connect(button, &FlatButton::clicked, this, [this, button] { emit idClicked(this->id(button)); });
}

int LatchGroup::id(const FlatButton *button) const
{
    const qsizetype at = m_buttons.indexOf(const_cast<FlatButton *>(button));
    // A button outside the group has the id -1.
    return at < 0 ? -1 : m_ids.at(at);
}

void LatchGroup::setDown(FlatButton *button)
{
    // Passing null raises them all. Buttons change in list order, so a toggled handler can run
    // while the new button is down and a later one is not yet raised.
    for (FlatButton *b : m_buttons)
        b->setChecked(b == button);
}

void LatchGroup::raiseAll()
{
    for (FlatButton *b : m_buttons)
        b->setChecked(false);
}

void LatchGroup::clicked(FlatButton *button)
{
    // The buttons then stay as they are and the program sets them, but idClicked is still emitted,
    // because it hangs on the clicked signal.
    if (!m_followsClicks)
        return;
    // With AllowAllUp, clicking the button that is down raises it; otherwise setDown() keeps it
    // down.
    if (button->isChecked() && m_release == Release::AllowAllUp)
        button->setChecked(false);
    else
        setDown(button);
}

// ---- hover colours ---------------------------------------------------------

namespace {

// An event filter that recolours its button as the pointer enters and leaves. It is installed on
// that one button, which is why the cast of the watched object holds.
class HoverColors : public QObject {
public:
    HoverColors(FlatButton *button, QColor over, QColor rest, bool boldOver)
        : QObject(button)
        , m_over(over)
        , m_rest(rest)
        , m_boldOver(boldOver)
    {
        button->setCaptionColor(rest);
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = static_cast<FlatButton *>(watched);
        if (event->type() == QEvent::Enter) {
            button->setCaptionColor(m_over);
            if (m_boldOver)
                button->setCaptionBold(true);
        } else if (event->type() == QEvent::Leave) {
            button->setCaptionColor(m_rest);
            if (m_boldOver)
                button->setCaptionBold(false);
        }
        // The event must go on to the button, whose own enter and leave handlers track hovering
        // for the edges.
        return false;
    }

private:
    QColor m_over;
    QColor m_rest;
    bool m_boldOver;
};

} // namespace

void addHoverColors(FlatButton *button, const QColor &over, const QColor &rest, bool boldOver)
{
    // The button owns the filter as its child and deletes it. A second call adds another filter
    // instead of replacing the first; Qt runs the newest first, so the older colours would be set
    // last.
    new HoverColors(button, over, rest, boldOver);
}

} // namespace kit
