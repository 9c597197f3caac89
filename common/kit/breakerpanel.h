#pragma once

// A breaker's control panel (`PanelQn`): its "В" and "О" buttons with a lamp
// above each. The model owns what the panel shows; the panel renders it and
// reports clicks by breaker number, never latching a button on its own, so
// what the student sees is always the model's state.

#include "kit/check/trainerterms.h"
#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"

#include <QFrame>

#include <QFont>
#include <QRect>

#include <optional>

namespace kit {

// What a model keeps of one breaker's panel.
struct BreakerPanelView {
    bool closeLampLit = false; // lime above "В"
    bool openLampLit = false;  // red above "О"
    BreakerCommand command = BreakerCommand::None;
    bool enabled = true;
};

// How one trainer draws its panels; the places are inside the panel.
struct BreakerPanelLook {
    QSize size{};
    QColor background{};
    // The directional trainer's panels colour their buttons' faces too and
    // keep the pointer's moves from the diagram behind them.
    bool backgroundForButtons = false;
    bool keepsMouse = false;
    Outline lampOutline{};
    bool lampsPassPointer = false; // clicks on a lamp reach the panel
    QRect closeLamp{};
    QRect openLamp{};
    FlatButton::Look buttonLook = FlatButton::Look::Styled;
    QFont buttonFont{};
    std::optional<QColor> captionColor{};
    bool buttonsReportMouseMoves = false;
    bool buttonsDescribed = false; // screen readers find a button by its design name
    QRect closeButton{};
    QRect openButton{};
};

// The design names of one panel and its parts.
struct BreakerPanelNames {
    QString panel;
    QString closeButton;
    QString openButton;
    QString closeLamp;
    QString openLamp;
};

class BreakerPanel : public QFrame {
    Q_OBJECT
public:
    BreakerPanel(int breaker, const BreakerPanelNames &names, const BreakerPanelLook &look, QWidget *parent);

    int breaker() const { return m_breaker; }
    void render(const BreakerPanelView &view);

    FlatButton *closeButton() const { return m_close; }
    FlatButton *openButton() const { return m_open; }
    Indicator *closeLamp() const { return m_closeLamp; }
    Indicator *openLamp() const { return m_openLamp; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

signals:
    // The student's click on "В" or "О"; the buttons stay as they were until
    // the next render.
    void closeClicked(int breaker);
    void openClicked(int breaker);

private:
    int m_breaker;
    bool m_keepsMouse;
    Indicator *m_closeLamp = nullptr;
    Indicator *m_openLamp = nullptr;
    FlatButton *m_close = nullptr;
    FlatButton *m_open = nullptr;
};

} // namespace kit
