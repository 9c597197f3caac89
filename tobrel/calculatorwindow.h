#pragma once

#include "formulas.h"

#include <QLineEdit>
#include <QMainWindow>

#include <array>

class QButtonGroup;
class QLabel;
class QToolButton;

namespace common {
class NumericEdit;
}

namespace tobrel {

class AboutDialog;
class InputErrorDialog;
class PurposeDialog;

// A result value on the teal panel. A value longer than the slot is shown
// whole in a smaller font rather than cut; the tooltip holds the full text.
class ResultField : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultField(QWidget *parent = nullptr);

    void showValue(const QString &text);
    void clearValue();

    // Whether the text fits the slot at its smallest font.
    bool holds(const QString &text) const;

    static constexpr int kFontPixels = 13;
    static constexpr int kSmallestFontPixels = 9;

private:
    int room() const;
};

// The calculator's main window (design name TForm1): the element kinds on the
// left, their input fields on the right, the reactances on the teal panel.
class CalculatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget *parent = nullptr);

    // The dialogs are made after the main window, as the program starts.
    void setDialogs(AboutDialog *about, PurposeDialog *purpose, InputErrorDialog *error);

    ElementKind elementKind() const { return m_kind; }

    // Places the window in the middle of its screen; call once the window
    // has its final size, the menu bar's height included.
    void centreOnScreen();

public slots:
    void elementClicked(int kind); // BtnGenClick … BtnReaktor2Click
    void otherElementClicked();    // BtnOtherClick: back to the list of kinds
    void readyClicked();           // BtnReadyClick: compute the reactances
    void closeClicked();           // SpeedButton2Click
    void purposeTriggered();       // N3Click
    void aboutTriggered();         // N2Click

private:
    struct ResultSlot {
        QLabel *caption = nullptr;
        ResultField *value = nullptr;
        QLabel *unit = nullptr;
    };

    void buildControls(QWidget *client);
    QToolButton *elementButton(ElementKind kind) const;
    void showSlot(size_t slot, std::string_view caption, double value);
    bool reportUnshowable(const std::array<double, FieldCount> &values, const std::vector<double> &results);

    ElementKind m_kind = ElementKind::None;
    QButtonGroup *m_elements = nullptr;
    QToolButton *m_other = nullptr;
    QToolButton *m_ready = nullptr;
    std::array<QLabel *, FieldCount> m_fieldLabels{};
    std::array<common::NumericEdit *, FieldCount> m_fields{};
    std::array<ResultSlot, 3> m_slots{};
    AboutDialog *m_about = nullptr;
    PurposeDialog *m_purpose = nullptr;
    InputErrorDialog *m_error = nullptr;
};

} // namespace tobrel
