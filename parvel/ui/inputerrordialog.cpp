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

    Label2 = makeCaption(variantLine(), this, Qt::white, common::sansFont(pt(10)));
    place(Label2, 8, 70, 329, 22)->setAlignment(Qt::AlignCenter);
    Label2->setObjectName(QStringLiteral("Label2"));

    Label3 = makeCaption(QString(), this, palette::navy, common::sansFont(pt(11)));
    place(Label3, 40, 100, 265, 26)->setAlignment(Qt::AlignCenter);
    Label3->setObjectName(QStringLiteral("Label3"));
    setFieldLine(Label3);
    setActivatesFieldWindow(true);
    Label3->setAutoFillBackground(true);
    QPalette white = Label3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label3->setPalette(white);

    closeButton = place(new FlatButton(QStringLiteral("Закрыть"), this), 122, 150, 101, 30);
    closeButton->setFont(common::sansFont(pt(10), true));
    addHoverColors(closeButton, palette::lime, palette::silver);
    connect(closeButton, &FlatButton::clicked, this, &InputErrorDialog::closeClicked);
}

void InputErrorDialog::report(const QString &firstLine, const QString &fieldName, QWidget *field)
{
    Label2->setText(firstLine);
    if (field) {
        const QWidget *over = field->window();
        move(over->frameGeometry().center() - rect().center());
    }
    reportEmpty(fieldName, field);
}

void InputErrorDialog::closeClicked()
{
    accept();
}

} // namespace parvel
