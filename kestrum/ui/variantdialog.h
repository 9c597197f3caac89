#pragma once

// "Выбор варианта": the task data of the ring network. The variant buttons
// fill the nine fields from the built-in table; "Вариант выбран" checks
// them, stores them in the trainer and opens every breaker; "Отмена" clears
// the dialog and puts the breaker panels back to rest. The first accept
// makes the fields read-only for the rest of the run.

#include "documents.h"
#include "ringstate.h"
#include "widgets.h"

#include "kit/inputerror.h"
#include "kit/trainerdialog.h"

#include <array>

namespace common {
class NumericEdit;
}

namespace kestrum {

// What the variant dialog does to the main window, and no more.
class VariantTarget {
public:
    virtual ~VariantTarget() = default;
    // The network data the accepted variant is written into, value by value.
    virtual RingState &variantData() = 0;
    // Every breaker shown open: panels enabled, "О" down, lamps and symbols red.
    virtual void showAllBreakersOpen() = 0;
    virtual void setAmmeterFontColor(const QColor &color) = 0;
    // The data is stored: the fault panel and the settings commands appear.
    virtual void variantAccepted() = 0;
    // Called just before variantAccepted() with the variant whose data the
    // fields hold, -1 for data typed without one; a target that keeps no
    // record ignores it.
    virtual void variantChosen(int /*number*/) {}
    // "Отмена": both buttons of every breaker up, panels at rest.
    virtual void deactivateBreakers() = 0;
    // Enter in the last field hands the keyboard to the main window.
    virtual void takeKeyboard() = 0;
    virtual kit::InputErrorDialog *inputErrorDialog() = 0;
    virtual Desktop &desktop() = 0;
};

// "Выбор варианта" (design name TFormVar).
class VariantDialog : public kit::TrainerDialog {
    Q_OBJECT
public:
    static constexpr int kFields = 9;
    static constexpr int kVariants = 10;

    VariantDialog(VariantTarget &target, QWidget *parent = nullptr);

    // The nine fields in the dialog's order: Unom, Xs, L1, L2, L3, I1, T1, I2, T2.
    common::NumericEdit *field(int index) const { return m_fields.at(index); }
    FlatButton *variantButton(int n) const { return m_variants.at(n); }
    FlatButton *acceptButton() const { return m_accept; }
    FlatButton *cancelButton() const { return m_cancel; }
    QWidget *variantColumn() const { return m_column; }

    // The name the error dialog shows for an empty field, by field index.
    static QString errorName(int index);

public slots:
    // Var0 … Var9: fill the fields from row n = 0..9 of the variant table.
    void variantClicked(int n);
    void acceptClicked(); // "Вариант выбран"
    void cancelClicked(); // "Отмена"

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void acceptHovered();
    void cancelHovered();
    void backgroundHovered();

    VariantTarget &m_target;
    QWidget *m_column = nullptr; // PanelVar
    LatchGroup *m_variantGroup = nullptr;
    int m_chosen = -1; // the variant whose data the fields hold, -1: none
    std::array<FlatButton *, kVariants> m_variants{};
    std::array<common::NumericEdit *, kFields> m_fields{};
    FlatButton *m_accept = nullptr; // SpeedButton1
    FlatButton *m_cancel = nullptr; // SpeedButton2
};

} // namespace kestrum
