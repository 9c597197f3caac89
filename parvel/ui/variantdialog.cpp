#include "variantdialog.h"

#include "appsetup.h"
#include "conversion.h"
#include "numericedit.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include <QFrame>

namespace parvel {

namespace {

using Kind = ControlRow::Kind;
using enum ControlRow::Flag;

// The dialog's controls. The variant buttons are in variant order, "0" first;
// their design names follow the order they were drawn in, not their digits.
const ControlRow variantDialogRows[] = {
    {Kind::Caption, "", "", {0, 6, 334, 20}, "Вариант сетевого участка", 10_pt, Plain, palette::maroon, Qt::AlignCenter},
    {Kind::Panel, "Panelvar", "", {0, 28, 334, 41}, ""},
    {Kind::FlatButton, "SpeedButton1", "Panelvar", {2, 4, 33, 33}, "0", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton3", "Panelvar", {35, 4, 33, 33}, "1", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton6", "Panelvar", {68, 4, 33, 33}, "2", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton7", "Panelvar", {101, 4, 33, 33}, "3", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton8", "Panelvar", {134, 4, 33, 33}, "4", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton9", "Panelvar", {167, 4, 33, 33}, "5", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton10", "Panelvar", {200, 4, 33, 33}, "6", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton5", "Panelvar", {233, 4, 33, 33}, "7", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton4", "Panelvar", {266, 4, 33, 33}, "8", 12_pt, Bold},
    {Kind::FlatButton, "SpeedButton11", "Panelvar", {299, 4, 33, 33}, "9", 12_pt, Bold},
    {Kind::Caption, "", "", {16, 87, 200, 16}, kVariantDialogFields[0].label, 8_pt, Plain, palette::black},
    {Kind::Edit, "Edit1", "", {222, 84, 96, 22}, kVariantDialogFields[0].label},
    {Kind::Caption, "", "", {16, 121, 200, 16}, kVariantDialogFields[1].label, 8_pt, Plain, palette::black},
    {Kind::Edit, "Edit2", "", {222, 118, 96, 22}, kVariantDialogFields[1].label},
    {Kind::Caption, "", "", {16, 155, 200, 16}, kVariantDialogFields[2].label, 8_pt, Plain, palette::black},
    {Kind::Edit, "Edit3", "", {222, 152, 96, 22}, kVariantDialogFields[2].label},
    {Kind::Caption, "", "", {16, 189, 200, 16}, kVariantDialogFields[3].label, 8_pt, Plain, palette::black},
    {Kind::Edit, "Edit4", "", {222, 186, 96, 22}, kVariantDialogFields[3].label},
    {Kind::FlatButton, "SpeedButton12", "", {12, 226, 110, 30}, "Отмена", 10_pt, Bold},
    {Kind::FlatButton, "SpeedButton2", "", {196, 226, 126, 30}, "Вариант выбран", 10_pt, Bold},
};

// The names the error message gives the fields, in the order they are
// checked and read. The first letter of the voltage's name is a Latin "H":
// the message is kept letter for letter, since students and tests compare it
// as it stands; do not "correct" it.
constexpr std::array<const char *, 4> fieldErrorNames{
    "Hоминальное напряжение",
    "Сопротивление системы",
    "Длина линии",
    "Ток нагрузки",
};

} // namespace

VariantDialog::VariantDialog(VariantTarget &target, QWidget *parent)
    : TrainerDialog(parent, FixedSize, Escape::Ignored, Showing::AsWindow)
    , m_target(target)
{
    setupWindow(this, QStringLiteral("FormVar"), QStringLiteral("Выбор варианта"), QSize(334, 270),
                QColor(0xE4, 0xE4, 0xE4));

    const QHash<QString, QWidget *> controls = buildControls(this, variantDialogRows);
    const auto button = [&](const char *name) { return static_cast<FlatButton *>(controls.value(name)); };
    const auto edit = [&](const char *name) { return static_cast<common::NumericEdit *>(controls.value(name)); };

    m_variantPanel = static_cast<QFrame *>(controls.value("Panelvar"));
    auto *variants = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    int variant = 0;
    for (const ControlRow &row : variantDialogRows) {
        if (QLatin1String(row.parent) == QLatin1String("Panelvar")) {
            m_variantButtons[variant] = button(row.name);
            variants->addButton(m_variantButtons[variant], variant);
            ++variant;
        }
    }
    connect(variants, &LatchGroup::idClicked, this, &VariantDialog::variantClicked);

    m_fields = {edit("Edit1"), edit("Edit2"), edit("Edit3"), edit("Edit4")};
    auto &[voltage, reactance, length, load] = m_fields;
    // The Enter chain runs upwards, load -> length -> voltage; Enter in the
    // voltage or the reactance keeps the focus where it is.
    voltage->setEnterNext(voltage);
    reactance->setEnterNext(reactance);
    length->setEnterNext(voltage);
    load->setEnterNext(length);

    m_cancelButton = button("SpeedButton12");
    addHoverColors(m_cancelButton, palette::red, Qt::black);
    connect(m_cancelButton, &FlatButton::clicked, this, &VariantDialog::cancelClicked);

    m_acceptButton = button("SpeedButton2");
    addHoverColors(m_acceptButton, palette::green, Qt::black);
    connect(m_acceptButton, &FlatButton::clicked, this, &VariantDialog::acceptClicked);
}

void VariantDialog::variantClicked(int variant)
{
    const VariantRow &row = VariantTable.at(static_cast<std::size_t>(variant));
    m_chosen = variant;
    const std::array<const char *, 4> values{row.unom, row.xs, row.l, row.iload};
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(QString::fromUtf8(values[i]));
}

void VariantDialog::acceptClicked()
{
    // From the first press on only typed values count.
    m_variantPanel->setEnabled(false);

    const auto &edits = m_fields;
    for (int i = 0; i < 4; ++i) {
        const QString text = edits[i]->text();
        if (text.isEmpty() || text == QStringLiteral("0")) {
            if (m_inputError)
                m_inputError->report(InputErrorDialog::variantLine(), QString::fromUtf8(fieldErrorNames[i]), edits[i]);
            else
                edits[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    // Every field is read before anything is locked or stored, so a typo
    // ("," or "1,,2") leaves the dialog open for the student to correct it.
    std::array<double, 4> values{};
    for (int i = 0; i < 4; ++i) {
        const auto value = common::readNumber(edits[i], this);
        if (!value) {
            edits[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *value;
    }

    for (auto *edit : edits)
        edit->setReadOnly(true);
    m_cancelButton->hide();

    for (int i = 0; i < 4; ++i)
        m_target.setVariantValue(i, values[i]);
    m_target.variantChosen(m_chosen);
    m_target.variantAccepted();
    close();
}

void VariantDialog::cancelClicked()
{
    for (auto *edit : m_fields)
        edit->clear();
    m_chosen = -1;
    for (auto *button : m_variantButtons)
        button->setChecked(false);
    close();
}

} // namespace parvel
