#pragma once

// "Выбор варианта": ten ready variants of the network data, four fields to
// check or type them, and the acceptance that unlocks the diagram.

#include "linevariants.h"
#include "widgets.h"

#include "kit/trainerdialog.h"

#include <array>

class QFrame;

namespace common {
class NumericEdit;
}

namespace parvel {

class InputErrorDialog;

// What accepting a variant does to the main window, in the order of its steps.
class VariantTarget {
public:
    virtual ~VariantTarget() = default;
    // Stores one value as soon as it is read: 0 Unom, 1 Xs, 2 L, 3 Iload.
    virtual void setVariantValue(int index, double value) = 0;
    // All four values are in: unlock the diagram and show all breakers open.
    virtual void variantAccepted() = 0;
    // Called just before variantAccepted() with the variant whose button is
    // down, -1 for values typed without one; a target that keeps no record
    // ignores it.
    virtual void variantChosen(int /*number*/) {}
};

// The variant dialog (design name TFormVar).
class VariantDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    VariantDialog(VariantTarget &target, QWidget *parent = nullptr);

    // The input-error dialog, made with this one when it was not made before.
    void setInputError(InputErrorDialog *dialog) { m_inputError = dialog; }

public slots:
    // The variant buttons "0" … "9": each writes its row of VariantTable.
    void variantClicked(int variant);
    void acceptClicked(); // "Вариант выбран"
    void cancelClicked(); // "Отмена"

private:
    QFrame *m_variantPanel = nullptr; // Panelvar
    // Indexed by the variant number: [0] is the button "0" (SpeedButton1) ...
    std::array<FlatButton *, 10> m_variantButtons{};
    // Unom, Xs, L, Iload (Edit1 … Edit4), in the order they are checked and read.
    std::array<common::NumericEdit *, 4> m_fields{};
    FlatButton *m_acceptButton = nullptr; // "Вариант выбран"
    FlatButton *m_cancelButton = nullptr; // "Отмена"

    VariantTarget &m_target;
    InputErrorDialog *m_inputError = nullptr;
    int m_chosen = -1; // the variant whose data the fields hold, -1: none
};

} // namespace parvel
