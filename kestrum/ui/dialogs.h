#pragma once

// The three small windows of the directional trainer: the assignment, the
// input-error dialog and the about box. Each is made, hidden, the first time
// it is needed, and keeps its state between showings.

#include "widgets.h"

#include "kit/inputerror.h"
#include "kit/trainerdialog.h"

class QLabel;

namespace kestrum {

// "Задание на работу": the six steps of the work. "Понятно" reveals the
// variant commands of the main window (signal understood()), the close box
// does not.
// Design name TFormZadan.
class AssignmentDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    explicit AssignmentDialog(QWidget *parent = nullptr);

    FlatButton *understoodButton() const { return m_button; }
    QLabel *page() const { return m_page; }

    // The assignment as rich text: heading in navy, menu paths in bold green,
    // fault points in red.
    static QString assignmentHtml();

signals:
    void understood();

public slots:
    void understoodClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonHovered();
    void backgroundHovered();
    void pageHovered();

    QLabel *m_page = nullptr;
    FlatButton *m_button = nullptr;
};

// "Сообщение об ошибке" (design name TFormFault): the input-error dialog in this trainer's
// look, "О ш и б к а" over "Не заполнено поле" and the field's name; modal
// until "OK" or the close box.
class InputErrorDialog : public kit::InputErrorDialog {
    Q_OBJECT
public:
    explicit InputErrorDialog(QWidget *parent = nullptr);

    FlatButton *okButton() const { return m_ok; }

    // For a field in a window of its own beside the main window (the
    // settings panel): the window system activates the main window when the
    // dialog closes, so the field's window takes the activation back.
    void reportEmptyInOwnWindow(const QString &fieldName, QWidget *field);

public slots:
    void okClicked();

private:
    FlatButton *m_ok = nullptr;
};

// "О программе" (design name TFormAbout).
class AboutDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    FlatButton *okButton() const { return m_ok; }

public slots:
    void okClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buttonHovered();
    void backgroundHovered();

    FlatButton *m_ok = nullptr;
};

} // namespace kestrum
