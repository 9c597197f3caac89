/*
 * Fills nine parameter fields from a table row or from typing, and copies them into the target's
 * RingState once they all pass the checks. The constructor lays out the controls from the
 * constants above it and connects them to the handlers. Choosing a variant changes the dialog
 * alone, while accepting and cancelling also drive the main window through VariantTarget. m_chosen
 * carries the variant number from the click to the accept, and accepting locks the fields and the
 * variant column.
 */
#include "variantdialog.h"

#include "appsetup.h"
#include "artwork.h"
#include "conversion.h"
#include "dialogs.h"
#include "numericedit.h"
#include "ringvariants.h"
#include "widgets.h"

#include <QLabel>
#include <QMouseEvent>

namespace kestrum {

namespace {

// The key's class file and cards print the same labels.
constexpr const auto &kFieldInfo = kVariantDialogFields;

// The trainer stores the data in its own order: the two load currents before
// the two delays. Index into the fields, and where each value goes.
struct StoreStep {
    // An index into the values array that acceptClicked fills, so it follows the order of the
    // fields on screen and not the order of storing.
    int field;
    double RingState::*target;
};

// Each row pairs its own source and target: the seventh step takes values[7] into I2, and only
// then does values[6] go into T1. The table needs all kFields rows, because a missing one would be
// zero-filled and leave a null member pointer for acceptClicked to write through.
constexpr std::array<StoreStep, VariantDialog::kFields> kStoreOrder{{
    {0, &RingState::Unom},
    {1, &RingState::Xs},
    {2, &RingState::L1},
    {3, &RingState::L2},
    {4, &RingState::L3},
    {5, &RingState::I1},
    {7, &RingState::I2},
    {6, &RingState::T1},
    {8, &RingState::T2},
}};


// The dialog's layout in its own coordinates: the variant column with its
// heading, the parameters' heading, "Отмена" and "Вариант выбран". Variant
// button n and field row i stand at their first place moved down by n or i
// pitches.
constexpr QRect kColumnPlace(0, 0, 76, 392);
using Kind = ControlRow::Kind;
using enum ControlRow::Flag;

const ControlRow kColumnHeading{Kind::Label, "Label10", "", {0, 6, 76, 18}, "Вариант", 13_px, Bold, palette::white, Qt::AlignCenter};
constexpr QRect kVariantButtonPlace(10, 30, 56, 32);
// With buttons 32 high this leaves gaps of 3 pixels. Button 9 starts at 30 + 9 * 35 = 345 and ends
// at 377, inside the column's 392.
constexpr int kVariantPitch = 35;
// clang-format off
const ControlRow kParametersHeading{Kind::Label, "Label11", "", {84, 8, 378, 22}, "П а р а м е т р ы", 16_px, Bold,
                                    palette::maroon, Qt::AlignCenter};
// clang-format on
constexpr QRect kFieldLabelPlace(84, 42, 286, 22);
constexpr QRect kFieldPlace(376, 42, 84, 22);
// Row 8 starts at 42 + 8 * 32 = 298 and ends at 320, which keeps it above the action buttons at
// 350. A larger pitch or another row has to respect that limit.
constexpr int kFieldPitch = 32;

// The picture stands beside the control row because makeControl takes the row alone; the
// constructor's actionButton sets the icon afterwards.
struct ActionRow {
    ControlRow control;
    Picture picture;
};
const ActionRow kCancelRow{{Kind::EdgedButton, "SpeedButton2", "", {86, 350, 120, 32}, "Отмена", 13_px, Bold},
                           Picture::Cancel};
const ActionRow kAcceptRow{{Kind::EdgedButton, "SpeedButton1", "", {290, 350, 170, 32}, "Вариант выбран", 13_px, Bold},
                           Picture::Accept};
constexpr QSize kActionIconSize(20, 20);

} // namespace

VariantDialog::VariantDialog(VariantTarget &target, QWidget *parent)
    : TrainerDialog(parent, FixedSize | Qt::WindowSystemMenuHint, Escape::Closes, Showing::AsDialog)
    , m_target(target)
{
    setObjectName(QStringLiteral("TFormVar"));
    setWindowTitle(QStringLiteral("Выбор варианта"));
    setAutoFillBackground(true);
    setBackgroundColor(this, QColor(0xDF, 0xDF, 0xDF));
    setFixedSize(470, 392);
    // Without tracking, Qt sends move events only while a mouse button is held, and mouseMoveEvent
    // could not reset the hover colours on a plain move.
    setMouseTracking(true);

    auto *column = new Panel(QStringLiteral("PanelVar"), palette::navy, this);
    column->setGeometry(kColumnPlace);
    m_column = column;
    makeControl(kColumnHeading, column);

    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(24);
    serif.setBold(true);
    m_variantGroup = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    for (int n = 0; n < kVariants; ++n) {
        auto *button = makeEdgedButton(QStringLiteral("Var%1").arg(n), QString::number(n), column);
        button->setGeometry(kVariantButtonPlace.translated(0, kVariantPitch * n));
        button->setFont(serif);
        // Navy is the starting colour only: variantClicked and cancelClicked repaint the captions
        // in red and black.
        button->setCaptionColor(palette::navy);
        button->setFace(QColor(0xE8, 0xEC, 0xF4));
        m_variantGroup->addButton(button);
        // n is captured by value, so each button keeps its own number after the loop has moved on.
        connect(button, &FlatButton::clicked, this, [this, n] { variantClicked(n); });
        m_variants[n] = button;
    }

    makeControl(kParametersHeading, this);

    for (int i = 0; i < kFields; ++i) {
        const int down = kFieldPitch * i;
        const QString name = QString::fromUtf8(kFieldInfo[i].name);
        QLabel *label = makeLabel(QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(kFieldInfo[i].label),
                                  this, kFieldLabelPlace.translated(0, down), common::sansFont(12), palette::black);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        auto *edit = new common::NumericEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(name);
        edit->setGeometry(kFieldPlace.translated(0, down));
        edit->setFont(common::sansFont(12));
        label->setBuddy(edit);
        m_fields[i] = edit;
    }
    // Links fields 0 to 7 to their successors. The last field has none and gets its own Enter
    // handler below.
    for (int i = 0; i + 1 < kFields; ++i)
        m_fields[i]->setEnterNext(m_fields[i + 1]);
    // Enter in the last field hands the focus to the main window, which cannot
    // take it while this modal dialog is open, so it stays where it is.
    connect(m_fields[kFields - 1], &common::NumericEdit::enterPressed, this,
            [this] { m_target.takeKeyboard(); });
    // setTabOrder places its second widget after its first, so the pairs are given from front to
    // back to form one chain through all the fields.
    setTabOrder(m_fields[0], m_fields[1]);
    for (int i = 1; i + 1 < kFields; ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);

    auto actionButton = [this](const ActionRow &row) {
        auto *button = makeControl<FlatButton>(row.control, this);
        button->setIcon(pictureIcon(row.picture));
        button->setIconSize(kActionIconSize);
        return button;
    };
    m_cancel = actionButton(kCancelRow);
    connect(m_cancel, &FlatButton::clicked, this, &VariantDialog::cancelClicked);
    connect(m_cancel, &FlatButton::mouseMoved, this, &VariantDialog::cancelHovered);

    m_accept = actionButton(kAcceptRow);
    connect(m_accept, &FlatButton::clicked, this, &VariantDialog::acceptClicked);
    connect(m_accept, &FlatButton::mouseMoved, this, &VariantDialog::acceptHovered);
}

QString VariantDialog::errorName(int index)
{
    return QString::fromUtf8(kFieldInfo.at(index).errorName);
}

// For n = 3 the fields take row 3 of the table, caption 3 turns red and the other nine black.
// Typing in a field afterwards does not change m_chosen. The button itself is not pressed from
// here, so a direct call leaves the latch group as it was.
void VariantDialog::variantClicked(int n)
{
    const VariantRow &row = kVariantTable.at(n);
    m_chosen = n;
    for (int i = 0; i < kFields; ++i)
        m_fields[i]->setText(QString::fromUtf8(row.texts[i]));
    for (int k = 0; k < kVariants; ++k)
        m_variants[k]->setCaptionColor(k == n ? palette::red : palette::black);
}

// Works in two full passes before it changes anything: emptiness first, then conversion. If field
// 2 holds "abc" and field 5 is empty, field 5 is reported first, and the text in field 2 only on
// the next attempt.
void VariantDialog::acceptClicked()
{
    for (int i = 0; i < kFields; ++i) {
        if (m_fields[i]->text().isEmpty()) {
            m_target.inputErrorDialog()->reportEmpty(errorName(i), m_fields[i]);
            return;
        }
    }

    // Every field converts before anything changes: a typo leaves the
    // dialog open and editable, with the student's cursor in the bad field.
    std::array<double, kFields> values{};
    for (int i = 0; i < kFields; ++i) {
        const QString text = m_fields[i]->text();
        const auto value = common::toNumber(text);
        // Tests whether a value is present, not whether it is nonzero, so a converted 0 is
        // accepted.
        if (!value) {
            m_target.desktop().conversionError(this, text);
            m_fields[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *value;
    }

    // From here on nothing returns early. cancelClicked enables the column again, but no code in
    // this class makes the fields writable again.
    m_column->setEnabled(false);
    for (common::NumericEdit *field : m_fields)
        field->setReadOnly(true);
    m_target.showAllBreakersOpen();
    m_target.setAmmeterFontColor(palette::aqua);

    // This is a reference, so the loop writes straight into the target's own data.
    RingState &ring = m_target.variantData();
    for (const StoreStep &step : kStoreOrder)
        ring.*step.target = values[step.field];

    // The ring data is complete before either call, so the target can read it from both. m_chosen
    // is still -1 here if the fields were filled by typing alone.
    m_target.variantChosen(m_chosen);
    m_target.variantAccepted();
    accept();
}

// Undoes the choice but leaves the stored ring data and the fields' read-only state alone. After
// an earlier accept, the variant buttons enabled here are therefore the way to fill the fields
// again.
void VariantDialog::cancelClicked()
{
    m_column->setEnabled(true);
    m_chosen = -1;
    m_variantGroup->raiseAll();
    for (FlatButton *button : m_variants)
        button->setCaptionColor(palette::black);
    for (common::NumericEdit *field : m_fields)
        field->clear();
    m_target.deactivateBreakers();
    m_target.setAmmeterFontColor(palette::silver);
    reject();
}

// The green stays until a move over the dialog's own background reaches backgroundHovered, as no
// leave event is handled here.
void VariantDialog::acceptHovered()
{
    m_accept->setCaptionColor(palette::green);
}

void VariantDialog::cancelHovered()
{
    m_cancel->setCaptionColor(palette::red);
}

// Resets both captions without checking which one was coloured, so it can run on every background
// move.
void VariantDialog::backgroundHovered()
{
    m_accept->setCaptionColor(palette::black);
    m_cancel->setCaptionColor(palette::black);
}

void VariantDialog::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    backgroundHovered();
}

} // namespace kestrum
