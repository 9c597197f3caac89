/*
 * Declares the main window: public slots take the clicks, private methods share the work between
 * them, and ElementKind_ holds the state that links one click to the next. The constructor fills
 * the control pointers, so they are valid from then on; setDialogs() has to follow before a dialog
 * can open.
 */
#pragma once

#include "formulas.h"

#include <QMainWindow>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace common {
class NumericEdit;
}

namespace tobrel {

class TForm2;
class TForm5;
class TForm6;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The dialogs are made after the main window, as the program starts.
    void setDialogs(TForm5 *about, TForm6 *purpose, TForm2 *error);

    ElementKind elementKind() const { return ElementKind_; }

    // One result position; its three controls are shown and hidden together.
    struct ResultSlot {
        QLabel *caption;
        QLineEdit *value;
        QLabel *unit;
    };

    // Controls under their design names, for the dialogs and the tests.
    QFrame *PanelRez, *PanelZadan, *PanelDate;
    QLabel *Label1;
    QToolButton *BtnGen, *BtnSystem, *BtnSystem2, *BtntTrans, *BtnTrans3, *BtnLine, *BtnReaktor, *BtnReaktor2;
    QToolButton *BtnOther, *BtnReady, *SpeedButton2;
    QLabel *LblUb, *LblSnom, *LblXd, *LblX2, *LblUkCN;
    common::NumericEdit *EditUb, *EditSnom, *EditXd, *EditX2, *EditUk;
    // Index 0 is the leftmost slot, and three is the most results a calculation can show.
    std::array<ResultSlot, 3> slots_;
    QAction *N3, *N2;

public slots:
    void BtnGenClick() { choose(ElementKind::Generator); }
    void BtnSystemClick() { choose(ElementKind::System1); }
    void BtnSystem2Click() { choose(ElementKind::System2); }
    void BtntTransClick() { choose(ElementKind::Transformer2); }
    void BtnTrans3Click() { choose(ElementKind::Transformer3); }
    void BtnLineClick() { choose(ElementKind::Line); }
    void BtnReaktorClick() { choose(ElementKind::Reactor); }
    void BtnReaktor2Click() { choose(ElementKind::DoubleReactor); }
    void BtnOtherClick();
    void BtnReadyClick();
    void SpeedButton2Click();
    void N3Click();
    void N2Click();

private:
    void choose(ElementKind kind);
    QToolButton *elementButton(ElementKind kind) const;
    std::array<QLabel *, FieldCount> labels() const;
    std::array<common::NumericEdit *, FieldCount> fields() const;
    void showSlot(size_t slot, std::string_view caption, double value);
    bool reportIfNotFinite(const std::vector<double> &results);

    // Written by choose() alone; None lasts only until the first kind is chosen.
    ElementKind ElementKind_ = ElementKind::None;
    // Borrowed pointers, null until setDialogs(); the code that opens a dialog tests them first.
    TForm5 *m_about = nullptr;
    TForm6 *m_purpose = nullptr;
    TForm2 *m_error = nullptr;
};

} // namespace tobrel
