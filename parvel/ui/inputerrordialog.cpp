/*
 * Builds one frameless message box whose layout is fixed in the constructor, so a report changes
 * just its texts and position. report() writes the first line, centres the dialog over the window
 * that holds the field, and leaves the rest to the kit base class through reportEmpty(). The
 * constructor gives that base the label for the field's name, which has to happen before the first
 * report.
 */
#include "inputerrordialog.h"

#include "appsetup.h"
#include "widgets.h"

namespace parvel {

InputErrorDialog::InputErrorDialog(QWidget *parent)
    : kit::InputErrorDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupWindow(this, QStringLiteral("Fault"), QStringLiteral("Сообщение об ошибке"), QSize(345, 201),
                palette::grey);

    auto *title = makeCaption(QStringLiteral("О ш и б к а"), this, palette::yellow, serifFont(pt(24)));
    place(title, 0, 14, 345, 40)->setAlignment(Qt::AlignCenter);

    m_firstLine = makeCaption(variantLine(), this, Qt::white, common::sansFont(pt(10)));
    place(m_firstLine, 8, 70, 329, 22)->setAlignment(Qt::AlignCenter);
    m_firstLine->setObjectName(QStringLiteral("Label2"));

    m_fieldLine = makeCaption(QString(), this, palette::navy, common::sansFont(pt(11)));
    place(m_fieldLine, 40, 100, 265, 26)->setAlignment(Qt::AlignCenter);
    m_fieldLine->setObjectName(QStringLiteral("Label3"));
    setFieldLine(m_fieldLine);
    setActivatesFieldWindow(true);
    // Without this the label would not paint the white Window colour set below.
    m_fieldLine->setAutoFillBackground(true);
    QPalette white = m_fieldLine->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_fieldLine->setPalette(white);

    m_closeButton = place(new FlatButton(QStringLiteral("Закрыть"), this), 122, 150, 101, 30);
    m_closeButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_closeButton->setFont(common::sansFont(pt(10), true));
    addHoverColors(m_closeButton, palette::lime, palette::silver);
    connect(m_closeButton, &FlatButton::clicked, this, &InputErrorDialog::closeClicked);
}

void InputErrorDialog::report(const QString &firstLine, const QString &fieldName, QWidget *field)
{
    m_firstLine->setText(firstLine);
    if (field) {
        const QWidget *over = field->window();
        // At 345 by 201 rect().center() is (172, 100), so over a window centred at (500, 400) the
        // dialog's corner goes to (328, 300). With a null field the dialog is not moved.
        move(over->frameGeometry().center() - rect().center());
    }
    reportEmpty(fieldName, field);
}

void InputErrorDialog::closeClicked()
{
    accept();
}

} // namespace parvel
