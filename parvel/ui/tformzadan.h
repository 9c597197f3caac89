#pragma once

// "Задание на работу": the five steps of the laboratory work.

#include <QWidget>

class QLabel;

namespace parvel {

class SpeedButton;

class TFormZadan : public QWidget
{
    Q_OBJECT
public:
    explicit TFormZadan(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    SpeedButton *SpeedButton1 = nullptr; // "Понятно"

    void showCentred();

signals:
    // "Понятно": the student has read the assignment.
    void understood();

public slots:
    void SpeedButton1Click();
};

} // namespace parvel
