#include "launcherwindow.h"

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
constexpr int kConnectorX = 141; // the grey line the round buttons hang on
constexpr int kButtonX = 148;
constexpr int kButtonSize = 30;
constexpr int kHighlightSize = 33;
constexpr int kLabelX = 183;
constexpr int kFirstRowTop = 130;
constexpr int kRowPitch = 45;
constexpr int kContentLeft = kStripWidth;
constexpr int kContentRight = LauncherWindow::kWidth - 4; // inside the maroon edge

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);

// The title block and the footer, centred over the white part of the window:
// who gives the course, and where.
struct TextLine {
    const char *text;
    int offset; // from the top; a negative one from the bottom
    int pixels;
    bool serif; // the bold serif of the title, else the plain sans-serif
    QRgb colour;
};

constexpr TextLine kTextLines[] = {
    {"Кафедра электроэнергетических систем и сетей", 14, 13, false, 0xFF000000},
    {"Релейная защита", 36, 34, true, 0xFF800000},
    {"электрических сетей — лабораторный практикум", 80, 15, false, 0xFF000000},
    {"Энергетический институт · 2026", -10, 12, false, 0xFF000000},
};

int rowTop(std::size_t row)
{
    return kFirstRowTop + static_cast<int>(row) * kRowPitch;
}

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont serifFont(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

LauncherWindow::LauncherWindow(Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , desktop_(desktop)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ostrevna"));
    setFixedSize(kWidth, kHeight);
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
        r.highlight = new Picture(Picture::Kind::HighlightedButton, this);
        r.highlight->setObjectName(text(work.highlight));
        r.highlight->setGeometry(kButtonX - inset, top - inset, kHighlightSize, kHighlightSize);

        r.label = new QLabel(text(work.caption), this);
        r.label->setObjectName(text(work.label));
        r.label->setFont(labelFont);
        r.label->adjustSize();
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

    render();

    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void LauncherWindow::startWork(std::size_t row)
{
    desktop_.minimiseWindow(text(kMinimisedTitle));
    desktop_.startProgram(text(kWorks.at(row).program));
}

void LauncherWindow::rowClicked(std::size_t row)
{
    // "Выход" ends only the launcher; the programs it started were detached.
    if (row == kExitRow)
        close();
    else
        startWork(row);
}

void LauncherWindow::labelHovered(std::size_t row)
{
    state_.hoverLabel(row);
    render();
}

void LauncherWindow::buttonHovered(std::size_t row)
{
    state_.hoverButton(row);
    render();
}

void LauncherWindow::stripHovered()
{
    state_.hoverStrip();
    render();
}

void LauncherWindow::backgroundHovered()
{
    state_.hoverBackground();
    render();
}

void LauncherWindow::render()
{
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        QPalette p = rows_[row].label->palette();
        p.setColor(QPalette::WindowText, state_.isPurple(row) ? kPurple : kTeal);
        rows_[row].label->setPalette(p);
        rows_[row].highlight->setVisible(state_.isHighlighted(row));
    }
}

bool LauncherWindow::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);

    if (watched == strip_) {
        if (type == QEvent::MouseMove)
            stripHovered();
        return true;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const Row &r = rows_[row];
        if (watched != r.label && watched != r.button && watched != r.highlight)
            continue;
        if (type == QEvent::MouseMove) {
            if (watched == r.label)
                labelHovered(row);
            else if (watched == r.button)
                buttonHovered(row);
            // The highlighted picture has no hover rule of its own.
        } else if (watched != r.button) {
            clickEvent(row, static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        }
        // Consumed either way: a control's mouse events never reach the form.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LauncherWindow::clickEvent(std::size_t row, QWidget *control, QMouseEvent *mouse)
{
    // A click is a left press and release on the same control. The second
    // press of a double click is no new click, so a student who
    // double-clicks a work starts it once.
    if (mouse->button() != Qt::LeftButton)
        return;
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = control;
        break;
    case QEvent::MouseButtonDblClick:
        pressed_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (pressed_ == control && control->rect().contains(mouse->position().toPoint())) {
            pressed_ = nullptr;
            rowClicked(row);
        }
        pressed_ = nullptr;
        break;
    default:
        break;
    }
}

void LauncherWindow::mouseMoveEvent(QMouseEvent *)
{
    backgroundHovered();
}

void LauncherWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Frame lines: green along the top, a thin green one along the bottom,
    // maroon down the right edge.
    painter.fillRect(QRect(kStripWidth, 0, kWidth - kStripWidth, 5), kGreen);
    painter.fillRect(QRect(kStripWidth, kHeight - 2, kWidth - kStripWidth, 2), kGreen);
    painter.fillRect(QRect(kWidth - 4, 0, 4, kHeight), kMaroon);

    // The connector line with a stub to each round button.
    painter.setPen(QPen(kGrey, 2));
    const int firstCentre = rowTop(0) + kButtonSize / 2;
    const int lastCentre = rowTop(kWorks.size() - 1) + kButtonSize / 2;
    painter.drawLine(kConnectorX, firstCentre, kConnectorX, lastCentre);
    for (std::size_t row = 0; row < kWorks.size(); ++row) {
        const int y = rowTop(row) + kButtonSize / 2;
        painter.drawLine(kConnectorX, y, kButtonX, y);
    }

    const QRect band(kContentLeft, 0, kContentRight - kContentLeft, kHeight);
    for (const TextLine &line : kTextLines) {
        painter.setPen(QColor::fromRgb(line.colour));
        painter.setFont(line.serif ? serifFont(line.pixels) : common::sansFont(line.pixels));
        const bool top = line.offset >= 0;
        painter.drawText(band.adjusted(0, top ? line.offset : 0, 0, top ? 0 : line.offset),
                         Qt::AlignHCenter | (top ? Qt::AlignTop : Qt::AlignBottom), QString::fromUtf8(line.text));
    }
}

} // namespace velgor
