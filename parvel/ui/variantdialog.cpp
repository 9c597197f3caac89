#include "variantdialog.h"

#include "appsetup.h"
#include "conversion.h"
#include "numericedit.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include <QFrame>

namespace parvel {

namespace {

// Design names of the variant buttons, by variant number.
constexpr std::array<const char *, 10> variantButtonNames{
    "SpeedButton1", "SpeedButton3", "SpeedButton6", "SpeedButton7", "SpeedButton8",
    "SpeedButton9", "SpeedButton10", "SpeedButton5", "SpeedButton4", "SpeedButton11",
};

struct FieldRule
{
    const char *label;
    const char *errorName;
};

// The fields in the order they are checked and read. The first letter of the
// voltage's error name is a Latin "H": the message is kept letter for letter,
// since students and tests compare it as it stands; do not "correct" it.
constexpr std::array<FieldRule, 4> fieldRules{{
    {"Номинальное напряжение , кВ", "Hоминальное напряжение"},
    {"Сопротивление системы, Ом", "Сопротивление системы"},
    {"Длина линии, км", "Длина линии"},
    {"Ток нагрузки, кА", "Ток нагрузки"},
}};

} // namespace

VariantDialog::VariantDialog(VariantTarget &target, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_target(target)
{
    setupWindow(this, QStringLiteral("FormVar"), QStringLiteral("Выбор варианта"), QSize(334, 270),
                QColor(0xE4, 0xE4, 0xE4));

    auto *label1 = makeCaption(QStringLiteral("Вариант сетевого участка"), this, palette::maroon,
                             common::sansFont(pt(10)));
    place(label1, 0, 6, 334, 20)->setAlignment(Qt::AlignCenter);

    Panelvar = place(new QFrame(this), 0, 28, 334, 41);
    Panelvar->setObjectName(QStringLiteral("Panelvar"));
    Panelvar->setAccessibleName(QStringLiteral("Panelvar"));
    Panelvar->setFrameShape(QFrame::Panel);
    Panelvar->setFrameShadow(QFrame::Raised);
    auto *variants = new LatchGroup(LatchGroup::Release::AllowAllUp, this);
    for (int v = 0; v < 10; ++v) {
        auto *button = place(new FlatButton(QString::number(v), Panelvar), 2 + v * 33, 4, 33, 33);
        button->setObjectName(QString::fromLatin1(variantButtonNames[v]));
        button->setFont(common::sansFont(pt(12), true));
        variantButtons[v] = button;
        variants->addButton(button, v);
    }
    connect(variants, &LatchGroup::idClicked, this, &VariantDialog::variantClicked);

    std::array<common::NumericEdit **, 4> edits{&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        const int top = 84 + i * 34;
        auto *caption = makeCaption(QString::fromUtf8(fieldRules[i].label), this, Qt::black,
                                  common::sansFont(pt(8)));
        place(caption, 16, top + 3, 200, 16);
        auto *edit = place(new common::NumericEdit(this), 222, top, 96, 22);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(caption->text());
        edit->setAccessibleDescription(edit->objectName());
        caption->setBuddy(edit);
        *edits[i] = edit;
    }
    // The Enter chain runs upwards, Edit4 -> Edit3 -> Edit1; Enter in Edit1 or
    // Edit2 keeps the focus where it is.
    Edit1->setEnterNext(Edit1);
    Edit2->setEnterNext(Edit2);
    Edit3->setEnterNext(Edit1);
    Edit4->setEnterNext(Edit3);

    cancelButton = place(new FlatButton(QStringLiteral("Отмена"), this), 12, 226, 110, 30);
    cancelButton->setObjectName(QStringLiteral("SpeedButton12"));
    cancelButton->setFont(common::sansFont(pt(10), true));
    addHoverColors(cancelButton, palette::red, Qt::black);
    connect(cancelButton, &FlatButton::clicked, this, &VariantDialog::cancelClicked);

    acceptButton = place(new FlatButton(QStringLiteral("Вариант выбран"), this), 196, 226, 126, 30);
    acceptButton->setObjectName(QStringLiteral("SpeedButton2"));
    acceptButton->setFont(common::sansFont(pt(10), true));
    addHoverColors(acceptButton, palette::green, Qt::black);
    connect(acceptButton, &FlatButton::clicked, this, &VariantDialog::acceptClicked);
}

void VariantDialog::variantClicked(int variant)
{
    const VariantRow &row = VariantTable.at(static_cast<std::size_t>(variant));
    m_chosen = variant;
    Edit1->setText(QString::fromUtf8(row.unom));
    Edit2->setText(QString::fromUtf8(row.xs));
    Edit3->setText(QString::fromUtf8(row.l));
    Edit4->setText(QString::fromUtf8(row.iload));
}

void VariantDialog::acceptClicked()
{
    // From the first press on only typed values count.
    Panelvar->setEnabled(false);

    const std::array<common::NumericEdit *, 4> edits{Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i) {
        const QString text = edits[i]->text();
        if (text.isEmpty() || text == QStringLiteral("0")) {
            if (m_fault)
                m_fault->report(InputErrorDialog::variantLine(), QString::fromUtf8(fieldRules[i].errorName), edits[i]);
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
    cancelButton->hide();

    for (int i = 0; i < 4; ++i)
        m_target.setVariantValue(i, values[i]);
    m_target.variantChosen(m_chosen);
    m_target.variantAccepted();
    close();
}

void VariantDialog::cancelClicked()
{
    for (auto *edit : {Edit1, Edit2, Edit3, Edit4})
        edit->clear();
    m_chosen = -1;
    for (auto *button : variantButtons)
        button->setChecked(false);
    close();
}

} // namespace parvel
