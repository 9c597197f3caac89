#pragma once

#include "menustate.h"

#include <QWidget>

#include <array>

class QLabel;
class QMouseEvent;

namespace velgor {

class Desktop;
class Picture;

// The launcher window: the list of laboratory works. It renders MenuState
// and hands every start request to the Desktop it was given.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 688;
    static constexpr int kHeight = 491;

    explicit TForm1(Desktop &desktop, QWidget *parent = nullptr);

    const MenuState &state() const { return state_; }

    // Click handlers of the labels and of their highlighted pictures.
    void Label1Click() { startWork(0); }
    void Label2Click() { startWork(1); }
    void Label3Click() { startWork(2); }
    void Label4Click() { startWork(3); }
    void Label5Click() { startWork(4); }
    void Label11Click() { startWork(5); }
    void Label6Click();

    // Hover handlers: the labels, the strip (Image1), the round buttons
    // (Image2 ... Image8) and the background.
    void Label1MouseMove() { labelMouseMove(0); }
    void Label2MouseMove() { labelMouseMove(1); }
    void Label3MouseMove() { labelMouseMove(2); }
    void Label4MouseMove() { labelMouseMove(3); }
    void Label5MouseMove() { labelMouseMove(4); }
    void Label11MouseMove() { labelMouseMove(5); }
    void Label6MouseMove() { labelMouseMove(6); }
    void Image1MouseMove();
    void Image2MouseMove() { buttonMouseMove(5); }
    void Image3MouseMove() { buttonMouseMove(0); }
    void Image4MouseMove() { buttonMouseMove(1); }
    void Image5MouseMove() { buttonMouseMove(2); }
    void Image6MouseMove() { buttonMouseMove(3); }
    void Image7MouseMove() { buttonMouseMove(4); }
    void Image8MouseMove() { buttonMouseMove(6); }
    void FormMouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        QLabel *label = nullptr;
        Picture *button = nullptr;
        Picture *highlight = nullptr;
    };

    void startWork(std::size_t row);
    void labelMouseMove(std::size_t row);
    void buttonMouseMove(std::size_t row);
    void click(std::size_t row);
    void clickEvent(std::size_t row, QWidget *control, QMouseEvent *mouse);
    void render();

    Desktop &desktop_;
    MenuState state_;
    Picture *strip_ = nullptr;
    QWidget *pressed_ = nullptr; // the control that took the left press
    std::array<Row, MenuState::kRows> rows_{};
};

} // namespace velgor
