/*
 * Builds the settings window and passes on what is entered there. The two check boxes count as
 * soon as they are toggled, while typed pickups count only after the accept button, which tests
 * both texts, then converts and stores them one after the other. Signals announce each toggle and
 * each stored pickup, and the target is told when an acceptance starts and when both values are
 * in.
 */
#include "protectionsettingspanel.h"

#include "appsetup.h"
#include "conversion.h"
#include "numericedit.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include <QCheckBox>
#include <QGroupBox>

namespace parvel {

namespace {

// Child widgets inherit the font and maroon text set here unless they set their own.
QGroupBox *makeGroup(const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setFont(common::sansFont(pt(9)));
    QPalette pal = group->palette();
    pal.setColor(QPalette::WindowText, palette::maroon);
    group->setPalette(pal);
    group->setAccessibleName(title);
    return group;
}

} // namespace

ProtectionSettingsPanel::ProtectionSettingsPanel(SettingsTarget &target, QWidget *parent)
    : TrainerDialog(parent, FixedSize, Escape::Ignored, Showing::AsWindow)
    , m_target(target)
{
    setupWindow(this, QStringLiteral("FormNastr"), QStringLiteral("Настройка защит"), QSize(441, 227),
                QColor(0xEE, 0xEE, 0xEE));

    auto *heading = makeCaption(QStringLiteral("Панель настройки"), this, palette::navy,
                                common::sansFont(pt(10), true));
    place(heading, 0, 8, 441, 20)->setAlignment(Qt::AlignCenter);

    auto *pickups = place(makeGroup(QStringLiteral("Токи срабатывания"), this), 10, 36, 260, 120);
    const QFont fieldFont = common::sansFont(pt(8));
    // Coordinates are relative to the group box. The caption sits 3 pixels below the field's top,
    // so a row at 34 puts its label at 37.
    const auto pickupRow = [&](const QString &caption, int top, const QString &name) {
        auto *label = makeCaption(caption, pickups, Qt::black, fieldFont);
        place(label, 12, top + 3, 140, 16);
        auto *edit = place(new common::NumericEdit(pickups), 156, top, 90, 22);
        edit->setFont(fieldFont);
        edit->setObjectName(name);
        edit->setAccessibleName(caption);
        edit->setAccessibleDescription(name);
        // Ties the caption to its field, so a label shortcut or a screen reader leads to the
        // field.
        label->setBuddy(edit);
        return edit;
    };
    m_pickupField1 = pickupRow(QStringLiteral("Ток срабатывания  1К"), 34, QStringLiteral("Israb1"));
    m_pickupField2 = pickupRow(QStringLiteral("Ток срабатывания  2К"), 76, QStringLiteral("Israb2"));
    // Enter moves between the two fields in a ring.
    m_pickupField1->setEnterNext(m_pickupField2);
    m_pickupField2->setEnterNext(m_pickupField1);

    auto *sets = place(makeGroup(QStringLiteral("Включение комплектов"), this), 280, 36, 151, 120);
    const auto setBox = [&](const QString &caption, int top, const QString &name) {
        auto *box = place(new QCheckBox(caption, sets), 14, top, 130, 22);
        box->setFont(fieldFont);
        box->setObjectName(name);
        box->setChecked(kInServiceAtStart);
        // Undoes the maroon that the box would otherwise inherit from its group.
        QPalette black = box->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(black);
        return box;
    };
    m_set1Switch = setBox(QStringLiteral("Первый комплект"), 34, QStringLiteral("Vkl1K"));
    m_set2Switch = setBox(QStringLiteral("Второй комплект"), 76, QStringLiteral("Vkl2K"));
    // Connected after the starting state is set, so building the window emits no inServiceChanged.
    for (QCheckBox *box : {m_set1Switch, m_set2Switch})
        connect(box, &QCheckBox::toggled, this, &ProtectionSettingsPanel::inServiceChanged);

    m_resetButton = place(new FlatButton(QStringLiteral("Сброс"), this), 10, 182, 120, 30);
    m_resetButton->setObjectName(QStringLiteral("SpeedButton2"));
    m_resetButton->setFont(common::sansFont(pt(10)));
    addHoverColors(m_resetButton, palette::red, Qt::black);
    connect(m_resetButton, &FlatButton::clicked, this, &ProtectionSettingsPanel::resetClicked);

    m_acceptButton = place(new FlatButton(QStringLiteral("Защиты настроены"), this), 281, 182, 150, 30);
    m_acceptButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_acceptButton->setFont(common::sansFont(pt(10)));
    addHoverColors(m_acceptButton, palette::green, Qt::black, true);
    connect(m_acceptButton, &FlatButton::clicked, this, &ProtectionSettingsPanel::acceptClicked);
}

bool ProtectionSettingsPanel::set1InService() const
{
    return m_set1Switch->isChecked();
}

bool ProtectionSettingsPanel::set2InService() const
{
    return m_set2Switch->isChecked();
}

// Works in two stages. Both texts are tested first, so an empty field or a plain "0" stops
// everything before the target hears of it. Conversion then goes field by field: with 1 and 1,5
// stored, entering "6" and "," leaves 6 and 1,5, and the window stays open.
void ProtectionSettingsPanel::acceptClicked()
{
    const struct
    {
        common::NumericEdit *field;
        const char *name;
    } checks[] = {{m_pickupField1, "Ток срабатывания 1К"}, {m_pickupField2, "Ток срабатывания 2К"}};
    for (const auto &check : checks) {
        const QString text = check.field->text();
        if (text.isEmpty() || text == QStringLiteral("0")) {
            // Without an error dialog attached, the faulty field simply gets the focus.
            if (m_inputError)
                m_inputError->report(InputErrorDialog::settingsLine(), QString::fromUtf8(check.name), check.field);
            else
                check.field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    m_target.settingsAccepted();
    const auto first = common::readNumber(m_pickupField1, this);
    if (!first)
        return;
    m_pickup1 = *first;
    // Sent before the second field is read, so listeners learn of the first value even if the
    // second fails.
    emit pickupStored();
    const auto second = common::readNumber(m_pickupField2, this);
    if (!second)
        return;
    m_pickup2 = *second;
    emit pickupStored();
    // Reached only when both pickups were converted and stored.
    m_target.settingsStored();
    accept();
}

// Empties the fields and takes both sets out of service, which emits inServiceChanged for each box
// that was ticked. The stored pickups keep their values, and the target is not called.
void ProtectionSettingsPanel::resetClicked()
{
    m_pickupField1->clear();
    m_pickupField2->clear();
    m_set1Switch->setChecked(false);
    m_set2Switch->setChecked(false);
    close();
}

} // namespace parvel
