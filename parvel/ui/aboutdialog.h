#pragma once

// "О программе": the title of the trainer and its credits; a click anywhere
// closes it.

#include "kit/trainerdialog.h"

namespace parvel {

// The about box (design name TfrmAbout).
class AboutDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);


public slots:
    void closeClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace parvel
