#pragma once

// The flat latching button of the window designs (a "speed button") and the
// group its buttons latch in: at most one button of a group is down.

#include <QColor>
#include <QList>
#include <QObject>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

namespace kit {

class LatchGroup;

// A flat button with a coloured caption and a hand cursor; it takes no
// keyboard focus. Its down state is its checked state, so screen readers
// announce it, and a screen reader's press acts as a click.
//
// It comes in two looks: the style's auto-raised tool button, or drawn edges
// (sunken while down, raised under the mouse) with the caption embossed when
// the button cannot be pressed.
class FlatButton : public QToolButton {
    Q_OBJECT
public:
    enum class Look { Styled, Edged };

    FlatButton(const QString &caption, QWidget *parent, Look look = Look::Styled);

    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionBold(bool bold);
    bool captionBold() const { return font().bold(); }
    // A face of its own: instead of the parent's background (edged look), or
    // instead of the style's light button colour when raised under the
    // pointer (styled look), which would swallow a light caption.
    void setFace(const QColor &color);

    bool isLatched() const { return isChecked(); }

    // Moves of the pointer over the button are reported by mouseMoved() and
    // kept from the parent, instead of passing through to it.
    void setReportsMouseMoves(bool on);

    QSize sizeHint() const override;

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void nextCheckState() override;
    void checkStateSet() override;

private:
    friend class LatchGroup;
    void paintEdged();
    // The caption shaped once and kept until its text, font or direction
    // changes; null when plain drawText must do (mnemonics, several lines).
    const QTextLayout *captionLayout();
    void drawCaption(QPainter &p, const QRect &rect, const QTextLayout &layout);

    Look m_look;
    QColor m_captionColor{Qt::black};
    QColor m_face;
    LatchGroup *m_group = nullptr;
    bool m_hovered = false;
    bool m_reportsMouseMoves = false;
    std::unique_ptr<QTextLayout> m_captionLayout;
    QString m_layoutText;
    QFont m_layoutFont;
    Qt::LayoutDirection m_layoutDirection = Qt::LeftToRight;
    bool m_layoutValid = false;
};

// Buttons that latch together, with ids in the manner of QButtonGroup. With
// Release::AllowAllUp a down button comes up when it is clicked again; with
// Release::KeepOneDown the clicked button always stays down.
class LatchGroup : public QObject {
    Q_OBJECT
public:
    enum class Release { AllowAllUp, KeepOneDown };

    explicit LatchGroup(Release release, QObject *parent = nullptr);

    // Without an id the button gets its place in the group (0, 1, ...).
    void addButton(FlatButton *button, int id = -1);
    int id(const FlatButton *button) const;

    // Sets one button down and the others up, running no click handler.
    void setDown(FlatButton *button);
    void raiseAll();

    // When the state the buttons show belongs to a model, a click changes
    // nothing by itself: the window renders the buttons after the handler.
    void setFollowsClicks(bool follows) { m_followsClicks = follows; }

signals:
    // A button of the group was clicked, after its down state changed.
    void idClicked(int id);

private:
    friend class FlatButton;
    void clicked(FlatButton *button);

    Release m_release;
    bool m_followsClicks = true;
    QList<FlatButton *> m_buttons;
    QList<int> m_ids;
};

// Swaps a button's caption colour (and weight) while the pointer is over it
// and restores the resting look when it leaves.
void addHoverColors(FlatButton *button, const QColor &over, const QColor &rest, bool boldOver = false);

} // namespace kit
