/*
 * Shows the five steps of the laboratory work as rich text on a white sheet in a window of fixed
 * size. The constructor hands the text over for layout at the first showing, showCentred() brings
 * the window up, and the button reports understood() and then closes it.
 */
#include "assignmentdialog.h"

#include "appsetup.h"
#include "widgets.h"

#include <QGuiApplication>
#include <QScreen>

namespace parvel {

namespace {

// A table keeps the step numbers in their own column beside the wrapped text. The nowrap spans and
// the non-breaking spaces keep menu paths and the range of fault points on one line.
QString assignmentText()
{
    return QStringLiteral(
        "<div style='font-family:\"Liberation Serif\"; color:#102040'>"
        "<p align='center' style='font-size:20px; color:#800000; margin:0 0 8px 0'>"
        "<b>Порядок выполнения работы</b></p>"
        "<table cellspacing='0' cellpadding='5' style='font-size:17px'>"
        "<tr><td valign='top'><b>1.</b></td><td>Выбрать вариант задания "
        "(меню <b style='white-space:nowrap'>Работа → Вариант</b>).</td></tr>"
        "<tr><td valign='top'><b>2.</b></td><td>Измерить максимальные рабочие токи линий, "
        "токи двухфазного и трёхфазного короткого замыкания в точках K1&nbsp;…&nbsp;K7.</td></tr>"
        "<tr><td valign='top'><b>3.</b></td><td>Рассчитать уставки защит "
        "и выставить их (меню <b style='white-space:nowrap'>Работа → Настройка</b>).</td></tr>"
        "<tr><td valign='top'><b>4.</b></td><td>Проверить действие защит "
        "при коротких замыканиях в точках K1&nbsp;…&nbsp;K7.</td></tr>"
        "<tr><td valign='top'><b>5.</b></td><td>Оформить отчёт по шаблону "
        "(меню <b style='white-space:nowrap'>Отчет → Новый</b>).</td></tr>"
        "</table></div>");
}

} // namespace

AssignmentDialog::AssignmentDialog(QWidget *parent)
    : TrainerDialog(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                    Escape::Ignored, Showing::AsWindow)
{
    setupWindow(this, QStringLiteral("FormZadan"), QStringLiteral("Задание на работу"), QSize(543, 360),
                QColor(0xD9, 0xE8, 0xF9));

    m_steps = place(new QLabel(this), 7, 7, 529, 305);
    m_steps->setObjectName(QStringLiteral("Image1"));
    m_steps->setTextFormat(Qt::RichText);
    m_steps->setWordWrap(true);
    m_steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_steps->setMargin(14);
    m_steps->setFrameShape(QFrame::StyledPanel);
    // A label does not paint its own background by default, so without this the white set below
    // would not cover the window's blue.
    m_steps->setAutoFillBackground(true);
    QPalette paper = m_steps->palette();
    paper.setColor(QPalette::Window, Qt::white);
    m_steps->setPalette(paper);
    // Laid out when first shown, not when the window is made.
    kit::setRichTextWhenShown(m_steps, assignmentText());

    m_understoodButton = place(new FlatButton(QStringLiteral("Понятно"), this), 221, 322, 101, 30);
    m_understoodButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_understoodButton->setFont(common::sansFont(pt(10), true));
    connect(m_understoodButton, &FlatButton::clicked, this, &AssignmentDialog::understoodClicked);
}

void AssignmentDialog::showCentred()
{
    // Only a hidden window is moved, so one that is already open stays where the student dragged
    // it. On a free area of 1920 x 1040 at the origin the centres are (959, 519) and (271, 179),
    // which puts the corner at (688, 340).
    if (!isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // show() does nothing for a window that is already visible, so it is also raised and
    // activated.
    raise();
    activateWindow();
}

void AssignmentDialog::understoodClicked()
{
    // Emitted before close(), so directly connected slots run while the window is still open.
    emit understood();
    close();
}

} // namespace parvel
