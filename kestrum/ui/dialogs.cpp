/*
 * Builds the assignment, input-error and about dialogs at fixed positions and connects their
 * buttons. For the hover effect, a button's mouseMoved signal sets the highlight and a later move
 * elsewhere that reaches the dialog takes it back, so the surfaces around a button need mouse
 * tracking too. "Понятно" sends understood() and then hides the assignment, "Ok" merely hides the
 * about box, and "OK" accepts the error dialog, which ends its modal run.
 */
#include "dialogs.h"

#include "appsetup.h"
#include "artwork.h"
#include "widgets.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace kestrum {

namespace {

constexpr Qt::WindowFlags kFixedDialog = kit::TrainerDialog::FixedSize | Qt::WindowSystemMenuHint;

void setWindowBackground(QWidget *w, const QColor &color)
{
    // Auto-fill makes Qt lay the background colour under the widget's own painting.
    w->setAutoFillBackground(true);
    setBackgroundColor(w, color);
}

} // namespace

// ---- AssignmentDialog ------------------------------------------------------------

AssignmentDialog::AssignmentDialog(QWidget *parent)
    : TrainerDialog(parent, kFixedDialog, Escape::Closes, Showing::AsDialog)
{
    setObjectName(QStringLiteral("TFormZadan"));
    setWindowTitle(QStringLiteral("Задание на работу"));
    setWindowBackground(this, QColor(0xF1, 0xFC, 0xFE));
    setFixedSize(738, 452);
    // Moves have to arrive with no mouse button held, or the caption would stay red after the
    // pointer has left the button.
    setMouseTracking(true);

    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("Image1"));
    m_page->setGeometry(8, 8, 722, 407);
    m_page->setTextFormat(Qt::RichText);
    m_page->setWordWrap(true);
    m_page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_page->setContentsMargins(18, 12, 18, 12);
    m_page->setAutoFillBackground(true);
    setBackgroundColor(m_page, QColor(0xFF, 0xFF, 0xF8));
    m_page->setFrameShape(QFrame::Box);
    setTextColor(m_page, QColor(0x20, 0x20, 0x20));
    QFont pageFont = common::sansFont(15);
    pageFont.setItalic(true);
    m_page->setFont(pageFont);
    // Laid out when first shown, not when the dialog is made.
    kit::setRichTextWhenShown(m_page, assignmentHtml());
    // The page covers most of the dialog, so a pointer leaving the button upwards soon lands on
    // it. It needs tracking of its own, and eventFilter() picks up its moves.
    m_page->setMouseTracking(true);
    m_page->installEventFilter(this);

    m_button = makeEdgedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Понятно"), this);
    m_button->setGeometry(610, 420, 120, 26);
    m_button->setFont(common::sansFont(13, true));
    // Grey lasts until the first hover; from then on the caption changes between red and silver.
    m_button->setCaptionColor(palette::grey);
    connect(m_button, &FlatButton::clicked, this, &AssignmentDialog::understoodClicked);
    connect(m_button, &FlatButton::mouseMoved, this, &AssignmentDialog::buttonHovered);
}

QString AssignmentDialog::assignmentHtml()
{
    // A menu path names the menu and its item as the main window captions
    // them, "Работа → Вариант", so the student finds each one as written.
    const QString menu = QStringLiteral("<b style=\"color:#008000; white-space:nowrap\">%1 → %2</b>");
    const QString point = QStringLiteral("<span style=\"color:#FF0000\">%1</span>");
    QString html = QStringLiteral(
        "<p align=\"center\" style=\"color:#000080; font-size:20px\"><b>Задание на работу</b></p>"
        "<ol style=\"margin-left:0\">");
    // The menu names must match the main window's captions letter for letter;
    // assignmentNamesRealMenuItems() looks each path up in the menu bar.
    const QStringList steps{
        QStringLiteral("Выбрать вариант задания (меню %1).").arg(menu.arg(QStringLiteral("Работа"), QStringLiteral("Вариант"))),
        QStringLiteral("Провести замеры максимальных рабочих токов линий и токов трёхфазного и двухфазного "
                       "коротких замыканий при замыканиях в точках %1.")
            .arg(point.arg(QStringLiteral("K1, K2 … K8"))),
        QStringLiteral("Определить место установки направленных защит."),
        QStringLiteral("Рассчитать и выставить уставки защит (меню %1). Сведения о принципе работы и порядке "
                       "расчёта токовых ступенчатых защит можно получить из меню %2.")
            .arg(menu.arg(QStringLiteral("Работа"), QStringLiteral("Новая настройка")),
                 menu.arg(QStringLiteral("Help"), QStringLiteral("Справка"))),
        QStringLiteral("Провести испытания защит в режимах, когда все защиты включены и когда часть защит "
                       "выведена из работы."),
        QStringLiteral("Результаты работы оформить в виде отчёта, шаблон которого можно вызвать из меню %1 "
                       "или нажав соответствующую кнопку на инструментальной панели.")
            .arg(menu.arg(QStringLiteral("Отчёт"), QStringLiteral("Новый"))),
    };
    // Each step becomes an item of the ordered list, which supplies the numbers, so the order of
    // the strings is the numbering the student sees.
    for (const QString &step : steps)
        html += QStringLiteral("<li style=\"margin-bottom:8px\">%1</li>").arg(step);
    html += QStringLiteral("</ol>");
    return html;
}

void AssignmentDialog::understoodClicked()
{
    // Directly connected listeners run while the dialog is still visible. The close box does not
    // come through here, so it sends no signal.
    emit understood();
    hide();
}

void AssignmentDialog::buttonHovered()
{
    m_button->setCaptionColor(palette::red);
}

void AssignmentDialog::backgroundHovered()
{
    m_button->setCaptionColor(palette::silver);
}

void AssignmentDialog::pageHovered()
{
    m_button->setCaptionColor(palette::silver);
}

void AssignmentDialog::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    backgroundHovered();
}

bool AssignmentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // This only watches: the event goes on to the base class, whose answer decides whether the
    // page still gets it.
    if (watched == m_page && event->type() == QEvent::MouseMove)
        pageHovered();
    return TrainerDialog::eventFilter(watched, event);
}

// ---- InputErrorDialog ------------------------------------------------------------

InputErrorDialog::InputErrorDialog(QWidget *parent)
    : kit::InputErrorDialog(parent, kFixedDialog)
{
    setObjectName(QStringLiteral("TFormFault"));
    setWindowTitle(QStringLiteral("Сообщение об ошибке"));
    setWindowBackground(this, palette::navy);
    setFixedSize(330, 150);

    // Makes one centred, sunken line and returns its label, which only the third call below needs.
    auto line = [this](const QString &name, const QString &text, const QRect &geometry, const QFont &font,
                       const QColor &fg, const QColor &bg) {
        QLabel *label = makeLabel(name, text, this, geometry, font, fg);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        setBackgroundColor(label, bg);
        return label;
    };
    line(QStringLiteral("StaticText1"), QStringLiteral("О ш и б к а"), QRect(8, 8, 314, 34),
         common::sansFont(22, true), palette::red, palette::yellow);
    line(QStringLiteral("StaticText2"), QStringLiteral("Не заполнено поле"), QRect(8, 50, 314, 24),
         common::sansFont(15), palette::navy, palette::silver);
    // This line starts empty and is handed to the base class as the place for the field's name.
    setFieldLine(line(QStringLiteral("StaticText3"), QString(), QRect(8, 78, 314, 22), common::sansFont(13),
                      palette::navy, palette::silver));

    m_ok = makeEdgedButton(QStringLiteral("SpeedButton1"), QStringLiteral("OK"), this);
    m_ok->setGeometry(238, 112, 84, 28);
    m_ok->setFont(common::sansFont(14, true));
    m_ok->setCaptionColor(palette::aqua);
    connect(m_ok, &FlatButton::clicked, this, &InputErrorDialog::okClicked);
}

void InputErrorDialog::reportEmptyInOwnWindow(const QString &fieldName, QWidget *field)
{
    // The flag holds for this one report. reportEmpty() returns after the dialog has closed, so
    // clearing the flag then leaves later plain calls unaffected.
    setActivatesFieldWindow(true);
    reportEmpty(fieldName, field);
    setActivatesFieldWindow(false);
}

void InputErrorDialog::okClicked()
{
    accept();
}

// ---- AboutDialog ------------------------------------------------------------

AboutDialog::AboutDialog(QWidget *parent)
    : TrainerDialog(parent, kFixedDialog, Escape::Closes, Showing::AsDialog)
{
    setObjectName(QStringLiteral("TFormAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowBackground(this, QColor(0xE4, 0xE4, 0xE4));
    setFixedSize(470, 245);
    setMouseTracking(true);

    auto *picture = new AboutPicture(this);
    picture->setGeometry(10, 10, 145, 225);

    auto bevel = [this](const QString &name, const QRect &geometry) {
        auto *frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setGeometry(geometry);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setLineWidth(2);
        return frame;
    };
    auto centred = [](const QString &name, const QString &text, QWidget *parent, const QRect &geometry,
                      const QFont &font, const QColor &color) {
        QLabel *label = makeLabel(name, text, parent, geometry, font, color);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    const QColor ink(0x20, 0x20, 0x20);

    // The three frames stand six pixels apart: y from 10 to 58, 64 to 184 and 190 to 235.
    QFrame *top = bevel(QStringLiteral("Bevel1"), QRect(165, 10, 295, 48));
    // Positions are relative to the frame: (4, 5) in "Bevel1" is (169, 15) in the dialog. A 287
    // wide label leaves 4 pixels on either side of the 295 wide frame.
    centred(QStringLiteral("Label1"), QStringLiteral("Кафедра релейной защиты и автоматики"), top,
            QRect(4, 5, 287, 18), common::sansFont(12, true), ink);
    centred(QStringLiteral("Label2"), QStringLiteral("Учебная лаборатория электрических сетей"), top,
            QRect(4, 25, 287, 18), common::sansFont(12), ink);

    QFrame *middle = bevel(QStringLiteral("Bevel2"), QRect(165, 64, 295, 120));
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(22);
    title.setBold(true);
    centred(QStringLiteral("Label3"), QStringLiteral("Максимальные токовые"), middle, QRect(4, 6, 287, 28),
            title, palette::maroon);
    centred(QStringLiteral("Label4"), QStringLiteral("направленные  защиты"), middle, QRect(4, 34, 287, 28),
            title, palette::maroon);
    centred(QStringLiteral("Label5"), QStringLiteral("Авторы: преподаватели кафедры"), middle,
            QRect(4, 70, 287, 18), common::sansFont(12), ink);
    centred(QStringLiteral("Label6"), QStringLiteral("Замечания — преподавателю курса"), middle,
            QRect(4, 92, 287, 18), common::sansFont(12), ink);

    QFrame *bottom = bevel(QStringLiteral("Bevel3"), QRect(165, 190, 295, 45));
    makeLabel(QStringLiteral("Label7"), QStringLiteral("Лабораторный практикум, 2026"), bottom, QRect(8, 13, 190, 18),
              common::sansFont(12), ink);
    m_ok = makeEdgedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Ok"), bottom);
    m_ok->setGeometry(210, 9, 76, 27);
    m_ok->setFont(common::sansFont(13));
    m_ok->setCaptionColor(palette::black);
    connect(m_ok, &FlatButton::clicked, this, &AboutDialog::okClicked);
    connect(m_ok, &FlatButton::mouseMoved, this, &AboutDialog::buttonHovered);
    // The button lies inside the bottom frame, so a pointer leaving it comes onto that frame
    // first. With tracking on, the frame receives the move and ignores it, as a plain QFrame does,
    // and Qt passes it up to the dialog, which resets the caption.
    for (QFrame *frame : {top, middle, bottom})
        frame->setMouseTracking(true);
}

void AboutDialog::okClicked()
{
    hide();
}

void AboutDialog::buttonHovered()
{
    // Colour and weight change together, and backgroundHovered() has to undo both.
    m_ok->setCaptionColor(palette::red);
    m_ok->setCaptionBold(true);
}

void AboutDialog::backgroundHovered()
{
    m_ok->setCaptionColor(palette::black);
    m_ok->setCaptionBold(false);
}

// Reached by moves over the bare dialog and by those its child widgets ignore.
void AboutDialog::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    backgroundHovered();
}

} // namespace kestrum
