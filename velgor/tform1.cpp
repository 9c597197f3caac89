/*
 * Builds a fixed-size frameless window and turns mouse events into hover colours and program
 * starts. The constructor creates a caption, a button and a highlight for each entry of kWorks and
 * makes the form the event filter of them and of the strip. eventFilter finds the row, passes
 * moves to the hover handlers, which change state_ and then call render, and passes presses and
 * releases to clickEvent. A completed click either closes the window or goes to desktop_. Frame,
 * connector and texts are painted on the form itself, beneath the child widgets.
 */
#include "tform1.h"

#include "appsetup.h"
#include "desktop.h"
#include "pictures.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace velgor {
namespace {

constexpr int kStripWidth = 137;
constexpr int kConnectorX = 141;   // the grey line the round buttons hang on
constexpr int kButtonX = 148;
constexpr int kButtonSize = 30;
constexpr int kHighlightSize = 33;
constexpr int kLabelX = 183;
constexpr int kFirstRowTop = 130;
constexpr int kRowPitch = 45;
constexpr int kContentLeft = kStripWidth;
constexpr int kContentRight = TForm1::kWidth - 4; // inside the maroon edge

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

// Texts of the title block and the footer: who gives the course, and where.
const char *const kOrganisation = "Кафедра электроэнергетических систем и сетей";
const char *const kTitle = "Релейная защита";
const char *const kSubtitle = "электрических сетей — лабораторный практикум";
const char *const kFooter = "Энергетический институт · 2026";

// Top of a row's button, shared by the constructor and paintEvent so that widgets and connector
// stubs line up. Row 6 gives 130 + 6 * 45 = 400, so the last button ends at 430, inside the height
// of 491.
int rowTop(std::size_t row)
{
    return kFirstRowTop + static_cast<int>(row) * kRowPitch;
}

QString text(std::string_view utf8)
{
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont serifFont(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Serif"));
    // The hint steers Qt to another serif face where the named font is not installed.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

TForm1::TForm1(Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), desktop_(desktop)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ostrevna"));
    setFixedSize(kWidth, kHeight);
    // Without tracking, moves arrive only while a button is held. Each child widget needs its own
    // setting too.
    setMouseTracking(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    strip_ = new Picture(Picture::Kind::Strip, this);
    strip_->setObjectName(QStringLiteral("Image1"));
    strip_->setAccessibleDescription(strip_->objectName());
    strip_->setGeometry(0, 0, kStripWidth, kHeight);

    const QFont labelFont = common::sansFont(16, true);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const Work &work = kWorks[row];
        Row &r = rows_[row];
        const int top = rowTop(row);

        r.button = new Picture(Picture::Kind::RoundButton, this);
        r.button->setObjectName(text(work.button));
        r.button->setGeometry(kButtonX, top, kButtonSize, kButtonSize);

        // Centred over the button, so it hides it completely while shown.
        const int inset = (kHighlightSize - kButtonSize + 1) / 2;
        // Created after the button, so it stacks above it and receives the mouse while it is
        // visible.
        r.highlight = new Picture(Picture::Kind::HighlightedButton, this);
        r.highlight->setObjectName(text(work.highlight));
        // The inset is (33 - 30 + 1) / 2 = 2, so the highlight spans x 146 to 179 over the
        // button's 148 to 178.
        r.highlight->setGeometry(kButtonX - inset, top - inset, kHighlightSize, kHighlightSize);

        r.label = new QLabel(text(work.caption), this);
        r.label->setObjectName(text(work.label));
        r.label->setFont(labelFont);
        r.label->adjustSize();
        // Centres the caption on the button, which needs the height that adjustSize has just set.
        r.label->move(kLabelX, top + (kButtonSize - r.label->height()) / 2);

        for (QWidget *w : std::initializer_list<QWidget *>{r.label, r.button, r.highlight}) {
            w->setCursor(Qt::PointingHandCursor);
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
        r.label->setAccessibleName(r.label->text());
        r.label->setAccessibleDescription(r.label->objectName());
        // Pictures carry their design names, so tests and screen readers
        // can tell them apart.
        r.button->setAccessibleDescription(r.button->objectName());
        r.highlight->setAccessibleDescription(r.highlight->objectName());
    }
    strip_->setMouseTracking(true);
    strip_->installEventFilter(this);

    // Brings the widgets in line with the initial state, which also hides the highlights before
    // the window is first shown.
    render();

    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

// Minimises first, then starts the program. The row must be a valid index, since at() throws
// otherwise, and click() keeps the exit row away because its program is empty.
void TForm1::startWork(std::size_t row)
{
    desktop_.minimiseWindow(text(kMinimisedTitle));
    desktop_.startProgram(text(kWorks.at(row).program));
}

void TForm1::Label6Click()
{
    // Only the launcher ends; the programs it started were detached.
    close();
}

void TForm1::click(std::size_t row)
{
    if (row == kExitRow)
        Label6Click();
    else
        startWork(row);
}

// Only adds purple and clears no other row: a pointer that jumps from caption 0 to caption 1
// leaves both purple until it moves over the background or the strip.
void TForm1::labelMouseMove(std::size_t row)
{
    state_.hoverLabel(row);
    render();
}

// Shows the highlight over the button, so later moves and clicks at this spot go to the highlight
// instead.
void TForm1::buttonMouseMove(std::size_t row)
{
    state_.hoverButton(row);
    render();
}

void TForm1::Image1MouseMove()
{
    state_.hoverStrip();
    render();
}

void TForm1::FormMouseMove()
{
    state_.hoverBackground();
    render();
}

// Copies the whole of state_ to the widgets, so it must follow every change of state_. Repeating
// it with the same state is harmless.
void TForm1::render()
{
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        QPalette p = rows_[row].label->palette();
        p.setColor(QPalette::WindowText, state_.isPurple(row) ? kPurple : kTeal);
        rows_[row].label->setPalette(p);
        rows_[row].highlight->setVisible(state_.isHighlighted(row));
    }
}

// Returning true stops an event before the watched widget sees it. Events other than mouse moves,
// presses, releases and double clicks take the default path, so painting and the like are
// untouched.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);

    if (watched == strip_) {
        // The strip reacts to moves but swallows clicks.
        if (type == QEvent::MouseMove)
            Image1MouseMove();
        return true;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const Row &r = rows_[row];
        if (watched != r.label && watched != r.button && watched != r.highlight)
            continue;
        if (type == QEvent::MouseMove) {
            if (watched == r.label)
                labelMouseMove(row);
            else if (watched == r.button)
                buttonMouseMove(row);
            // The highlighted picture has no hover rule of its own.
        } else if (watched != r.button) {
            // Reached for the caption and the highlight; a click on the plain button does nothing.
            // The event cast holds because the type test at the top lets only mouse events
            // through.
            clickEvent(row, static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        }
        // Consumed either way: a control's mouse events never reach the form.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::clickEvent(std::size_t row, QWidget *control, QMouseEvent *mouse)
{
    // A click is a left press and release on the same control. The second
    // press of a double click is no new click, so a student who
    // double-clicks a work starts it once.
    if (mouse->button() != Qt::LeftButton)
        return;
    // A double click arrives as press, release, double click, release. The first release starts
    // the work; the double click then clears pressed_, so the last release matches nothing.
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = control;
        break;
    case QEvent::MouseButtonDblClick:
        pressed_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        // Qt keeps sending the mouse to the pressed widget until release, so a release outside
        // still arrives here and the rectangle test is what rejects it.
        if (pressed_ == control && control->rect().contains(mouse->position().toPoint())) {
            // Cleared before the handler runs, so nothing it sets off finds a press still pending.
            pressed_ = nullptr;
            click(row);
        }
        pressed_ = nullptr;
        break;
    default:
        break;
    }
}

// Receives moves over the bare form only, since the filter consumes those over the pictures and
// captions.
void TForm1::mouseMoveEvent(QMouseEvent *)
{
    FormMouseMove();
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Frame lines: green along the top, a thin green one along the bottom,
    // maroon down the right edge.
    painter.fillRect(QRect(kStripWidth, 0, kWidth - kStripWidth, 5), kGreen);
    painter.fillRect(QRect(kStripWidth, kHeight - 2, kWidth - kStripWidth, 2), kGreen);
    // Painted after the green lines, so maroon covers their right ends in both corners.
    painter.fillRect(QRect(kWidth - 4, 0, 4, kHeight), kMaroon);

    // The connector line with a stub to each round button.
    painter.setPen(QPen(kGrey, 2));
    // Half a button below the row's top: the line runs from 130 + 15 = 145 to 400 + 15 = 415.
    const int firstCentre = rowTop(0) + kButtonSize / 2;
    const int lastCentre = rowTop(kWorks.size() - 1) + kButtonSize / 2;
    painter.drawLine(kConnectorX, firstCentre, kConnectorX, lastCentre);
    for (std::size_t row = 0; row < kWorks.size(); ++row) {
        const int y = rowTop(row) + kButtonSize / 2;
        painter.drawLine(kConnectorX, y, kButtonX, y);
    }

    // Texts are centred between the strip and the maroon edge, from x 137 to 684, not across the
    // whole window. The band starts at y 0, so the offsets below are plain window coordinates.
    const QRect band(kContentLeft, 0, kContentRight - kContentLeft, kHeight);
    painter.setPen(Qt::black);
    painter.setFont(common::sansFont(13));
    painter.drawText(band.adjusted(0, 14, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kOrganisation));
    painter.setPen(kMaroon);
    painter.setFont(serifFont(34));
    painter.drawText(band.adjusted(0, 36, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kTitle));
    painter.setPen(Qt::black);
    painter.setFont(common::sansFont(15));
    painter.drawText(band.adjusted(0, 80, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kSubtitle));
    painter.setFont(common::sansFont(12));
    painter.drawText(band.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8(kFooter));
}

} // namespace velgor
