#pragma once

#include "menustate.h"

#include <QWidget>

#include <array>

class QLabel;
class QMouseEvent;

namespace velgor {

class Desktop;
class Picture;

// The launcher window (design name TForm1): the list of laboratory works.
// It renders MenuState and hands every start request to the Desktop it was
// given.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 688;
    static constexpr int kHeight = 491;

    explicit LauncherWindow(Desktop &desktop, QWidget *parent = nullptr);

    const MenuState &state() const { return state_; }

    // A click on a row's label or highlighted picture (Label1Click …
    // Label11Click, Label6Click for "Выход").
    void rowClicked(std::size_t row);
    // The pointer over a row's label (Label1MouseMove …), its round button
    // (Image2MouseMove … Image8MouseMove), the picture strip
    // (Image1MouseMove) or the background (FormMouseMove).
    void labelHovered(std::size_t row);
    void buttonHovered(std::size_t row);
    void stripHovered();
    void backgroundHovered();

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
    void clickEvent(std::size_t row, QWidget *control, QMouseEvent *mouse);
    void render();

    Desktop &desktop_;
    MenuState state_;
    Picture *strip_ = nullptr;
    QWidget *pressed_ = nullptr; // the control that took the left press
    std::array<Row, MenuState::kRows> rows_{};
};

} // namespace velgor
