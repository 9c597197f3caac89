#pragma once

// "Задание на работу": the five steps of the laboratory work.

#include "widgets.h"

#include <QWidget>

class QLabel;

namespace parvel {


// The assignment window (design name TFormZadan).
class AssignmentDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AssignmentDialog(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    FlatButton *understoodButton = nullptr; // "Понятно"

    void showCentred();

signals:
    // "Понятно": the student has read the assignment.
    void understood();

public slots:
    void understoodClicked();
};

} // namespace parvel
