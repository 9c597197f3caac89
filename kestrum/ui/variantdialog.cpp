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

struct FieldInfo
{
    const char *name;      // design name of the field
    const char *label;     // label on its left
    const char *errorName; // what the error dialog calls it
};

constexpr std::array<FieldInfo, VariantDialog::kFields> kFieldInfo{{
    {"Unom", "Номинальное напряжение, кВ", "Номинальное напряжение"},
    {"Xs", "Сопротивление системы, Ом", "Сопротивление системы"},
    {"L1", "Длина линии W1, км", "Длина линии W1"},
    {"L2", "Длина линии W2, км", "Длина линии W2"},
    {"L3", "Длина линии W3, км", "Длина линии W3"},
    {"I1", "Ток 1-ой нагрузки, кА", "Ток 1-ой нагрузки"},
    {"T1", "Время срабатывания защиты 1-й нагрузки, сек", "Время срабатывания защиты 1-ой нагрузки"},
    {"I2", "Ток 2-й нагрузки, кА", "Ток 2-ой нагрузки"},
    {"T2", "Время срабатывания 2-й нагрузки, сек", "Время срабатывания защиты 2-ой нагрузки"},
}};

// The trainer stores the data in its own order: the two load currents before
// the two delays. Index into the fields, and where each value goes.
struct StoreStep
{
    int field;
    double RingState::*target;
};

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


} // namespace

VariantDialog::VariantDialog(VariantTarget &target, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_target(target)
{
    setObjectName(QStringLiteral("TFormVar"));
    setWindowTitle(QStringLiteral("Выбор варианта"));
    setAutoFillBackground(true);
    setBackgroundColor(this, QColor(0xDF, 0xDF, 0xDF));
    setFixedSize(470, 392);
    setMouseTracking(true);

    auto *column = new Panel(QStringLiteral("PanelVar"), palette::navy, this);
    column->setGeometry(0, 0, 76, 392);
    m_column = column;
    QLabel *heading = makeLabel(QStringLiteral("Label10"), QStringLiteral("Вариант"), column, QRect(0, 6, 76, 18),
                                common::sansFont(13, true), Qt::white);
    heading->setAlignment(Qt::AlignCenter);

    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(24);
    serif.setBold(true);
    m_variantGroup = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    for (int n = 0; n < kVariants; ++n) {
        auto *button = makeFlatButton(QStringLiteral("Var%1").arg(n), QString::number(n), column);
        button->setGeometry(10, 30 + 35 * n, 56, 32);
        button->setFont(serif);
        button->setCaptionColor(palette::navy);
        button->setFace(QColor(0xE8, 0xEC, 0xF4));
        m_variantGroup->addButton(button);
        connect(button, &FlatButton::clicked, this, [this, n] { variantClicked(n); });
        m_variants[n] = button;
    }

    QLabel *params = makeLabel(QStringLiteral("Label11"), QStringLiteral("П а р а м е т р ы"), this,
                               QRect(84, 8, 378, 22), common::sansFont(16, true), palette::maroon);
    params->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < kFields; ++i) {
        const int top = 42 + 32 * i;
        const QString name = QString::fromUtf8(kFieldInfo[i].name);
        QLabel *label = makeLabel(QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(kFieldInfo[i].label),
                                  this, QRect(84, top, 286, 22), common::sansFont(12), palette::black);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        auto *edit = new common::NumericEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(name);
        edit->setGeometry(376, top, 84, 22);
        edit->setFont(common::sansFont(12));
        label->setBuddy(edit);
        m_fields[i] = edit;
    }
    for (int i = 0; i + 1 < kFields; ++i)
        m_fields[i]->setEnterNext(m_fields[i + 1]);
    // Enter in the last field hands the focus to the main window, which cannot
    // take it while this modal dialog is open, so it stays where it is.
    connect(m_fields[kFields - 1], &common::NumericEdit::enterPressed, this,
            [this] { m_target.takeKeyboard(); });
    setTabOrder(m_fields[0], m_fields[1]);
    for (int i = 1; i + 1 < kFields; ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);

    m_cancel = makeFlatButton(QStringLiteral("SpeedButton2"), QStringLiteral("Отмена"), this);
    m_cancel->setGeometry(86, 350, 120, 32);
    m_cancel->setIcon(pictureIcon(Picture::Cancel));
    m_cancel->setIconSize(QSize(20, 20));
    m_cancel->setFont(common::sansFont(13, true));
    connect(m_cancel, &FlatButton::clicked, this, &VariantDialog::cancelClicked);
    connect(m_cancel, &FlatButton::mouseMoved, this, &VariantDialog::cancelHovered);

    m_accept = makeFlatButton(QStringLiteral("SpeedButton1"), QStringLiteral("Вариант выбран"), this);
    m_accept->setGeometry(290, 350, 170, 32);
    m_accept->setIcon(pictureIcon(Picture::Accept));
    m_accept->setIconSize(QSize(20, 20));
    m_accept->setFont(common::sansFont(13, true));
    connect(m_accept, &FlatButton::clicked, this, &VariantDialog::acceptClicked);
    connect(m_accept, &FlatButton::mouseMoved, this, &VariantDialog::acceptHovered);
}

QString VariantDialog::errorName(int index)
{
    return QString::fromUtf8(kFieldInfo.at(index).errorName);
}

void VariantDialog::variantClicked(int n)
{
    const VariantRow &row = kVariantTable.at(n);
    m_chosen = n;
    for (int i = 0; i < kFields; ++i)
        m_fields[i]->setText(QString::fromUtf8(row.texts[i]));
    for (int k = 0; k < kVariants; ++k)
        m_variants[k]->setCaptionColor(k == n ? palette::red : palette::black);
}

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
        if (!value) {
            m_target.desktop().conversionError(this, text);
            m_fields[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *value;
    }

    m_column->setEnabled(false);
    for (common::NumericEdit *field : m_fields)
        field->setReadOnly(true);
    m_target.showAllBreakersOpen();
    m_target.setAmmeterFontColor(palette::aqua);

    RingState &ring = m_target.variantData();
    for (const StoreStep &step : kStoreOrder)
        ring.*step.target = values[step.field];

    m_target.variantChosen(m_chosen);
    m_target.variantAccepted();
    accept();
}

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

void VariantDialog::acceptHovered()
{
    m_accept->setCaptionColor(palette::green);
}

void VariantDialog::cancelHovered()
{
    m_cancel->setCaptionColor(palette::red);
}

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
