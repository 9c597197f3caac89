/*
 * Builds a breaker's panel from a table of names and a look, then keeps it in step with the model.
 * Clicks go out as signals carrying the breaker number, and the lamps and buttons change only when
 * render is called with a new view. Until the first render both lamps are silver.
 */
#include "breakerpanel.h"

#include "palette.h"

#include <QMouseEvent>

namespace kit {

namespace {

Indicator *makeLamp(const QString &name, const QRect &place, const BreakerPanelLook &look, QWidget *parent)
{
    auto *lamp = new Indicator(name, look.lampOutline, palette::silver, parent);
    lamp->setGeometry(place);
    // Without this a click on a lamp would go to the lamp first, not to the panel under it.
    if (look.lampsPassPointer)
        lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    return lamp;
}

FlatButton *makeButton(const QString &name, const QString &caption, const QRect &place,
                       const BreakerPanelLook &look, QWidget *parent)
{
    auto *button = new FlatButton(caption, parent, look.buttonLook);
    button->setObjectName(name);
    if (look.buttonsReportMouseMoves)
        button->setReportsMouseMoves(true);
    button->setGeometry(place);
    if (look.buttonsDescribed)
        button->setAccessibleDescription(name);
    button->setFont(look.buttonFont);
    // With no colour given, the button keeps the caption colour it was made with.
    if (look.captionColor)
        button->setCaptionColor(*look.captionColor);
    return button;
}

} // namespace

BreakerPanel::BreakerPanel(int breaker, const BreakerPanelNames &names, const BreakerPanelLook &look,
                           QWidget *parent)
    : QFrame(parent)
    , m_breaker(breaker)
    , m_keepsMouse(look.keepsMouse)
{
    setObjectName(names.panel);
    setAccessibleName(names.panel);
    setAutoFillBackground(true);
    if (look.backgroundForButtons) {
        setBackgroundColor(this, look.background);
    } else {
        // Only the Window role changes, on a copy of the current palette; the other roles stay as
        // they were.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, look.background);
        setPalette(pal);
    }
    // Stops mouse events that the panel leaves unhandled from going on to its parent.
    if (m_keepsMouse)
        setAttribute(Qt::WA_NoMousePropagation);
    resize(look.size);
    // The colours first, then the parts that inherit them.
    m_closeLamp = makeLamp(names.closeLamp, look.closeLamp, look, this);
    m_openLamp = makeLamp(names.openLamp, look.openLamp, look, this);
    m_close = makeButton(names.closeButton, QStringLiteral("В"), look.closeButton, look, this);
    m_open = makeButton(names.openButton, QStringLiteral("О"), look.openButton, look, this);
    // Both buttons must be able to stand up at once, since BreakerCommand::None checks neither.
    auto *position = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    position->addButton(m_close);
    position->addButton(m_open);
    // The group must not latch the clicked button: which one is down is decided by render alone.
    position->setFollowsClicks(false);
    connect(m_close, &FlatButton::clicked, this, [this] { emit closeClicked(m_breaker); });
    connect(m_open, &FlatButton::clicked, this, [this] { emit openClicked(m_breaker); });
}

// An accepted move ends here. The base class ignores it, which lets Qt offer it to the parent
// widget.
void BreakerPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_keepsMouse)
        event->accept();
    else
        QFrame::mouseMoveEvent(event);
}

void BreakerPanel::render(const BreakerPanelView &view)
{
    m_closeLamp->setColor(view.closeLampLit ? palette::lime : palette::silver);
    m_openLamp->setColor(view.openLampLit ? palette::red : palette::silver);
    // None equals neither On nor Off, so both buttons come up.
    m_close->setChecked(view.command == BreakerCommand::On);
    m_open->setChecked(view.command == BreakerCommand::Off);
    // Disabling the panel disables its child buttons too, so they stop sending clicks.
    setEnabled(view.enabled);
}

} // namespace kit
