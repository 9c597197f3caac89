#pragma once

// "Выбор варианта": the task data of the ring network. The variant buttons
// fill the nine fields from the built-in table; "Вариант выбран" checks
// them, stores them in the trainer and opens every breaker; "Отмена" clears
// the dialog and puts the breaker panels back to rest. The first accept
// makes the fields read-only for the rest of the run.

#include <QDialog>

#include <array>

class QLabel;

namespace common {
class NumericEdit;
}

namespace kestrum {

class SpeedButton;
class SpeedGroup;
class TForm1;

class TFormVar : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFields = 9;
    static constexpr int kVariants = 10;

    TFormVar(TForm1 &form1, QWidget *parent = nullptr);

    // The nine fields in the dialog's order: Unom, Xs, L1, L2, L3, I1, T1, I2, T2.
    common::NumericEdit *field(int index) const { return m_fields.at(index); }
    SpeedButton *variantButton(int n) const { return m_variants.at(n); }
    SpeedButton *acceptButton() const { return m_accept; }
    SpeedButton *cancelButton() const { return m_cancel; }
    QWidget *variantColumn() const { return m_column; }

    // The name the error dialog shows for an empty field, by field index.
    static QString errorName(int index);

    // The shared body of the variant buttons' handlers below, n = 0..9.
    void VarClick(int n);

public slots:
    void Var0Click() { VarClick(0); }
    void Var1Click() { VarClick(1); }
    void Var2Click() { VarClick(2); }
    void Var3Click() { VarClick(3); }
    void Var4Click() { VarClick(4); }
    void Var5Click() { VarClick(5); }
    void Var6Click() { VarClick(6); }
    void Var7Click() { VarClick(7); }
    void Var8Click() { VarClick(8); }
    void Var9Click() { VarClick(9); }
    void SpeedButton1Click(); // "Вариант выбран"
    void SpeedButton2Click(); // "Отмена"

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SpeedButton1MouseMove();
    void SpeedButton2MouseMove();
    void FormMouseMove();

    TForm1 &m_form1;
    QWidget *m_column = nullptr; // PanelVar
    SpeedGroup *m_variantGroup = nullptr;
    int m_chosen = -1; // the variant whose data the fields hold, -1: none
    std::array<SpeedButton *, kVariants> m_variants{};
    std::array<common::NumericEdit *, kFields> m_fields{};
    SpeedButton *m_accept = nullptr; // SpeedButton1
    SpeedButton *m_cancel = nullptr; // SpeedButton2
};

} // namespace kestrum
