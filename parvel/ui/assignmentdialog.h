#pragma once

// "Задание на работу": the five steps of the laboratory work.

#include "widgets.h"

#include "kit/trainerdialog.h"

class QLabel;

namespace parvel {


// The assignment window (design name TFormZadan).
class AssignmentDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    explicit AssignmentDialog(QWidget *parent = nullptr);

    void showCentred();

signals:
    // "Понятно": the student has read the assignment.
    void understood();

public slots:
    void understoodClicked();

private:
    QLabel *m_steps = nullptr;                // Image1: the five steps of the work
    FlatButton *m_understoodButton = nullptr; // "Понятно"
};

} // namespace parvel
