/*
 * Builds the calculator's main window from a table of controls and carries an entry from the
 * chosen element kind to the shown reactances. elementClicked records the kind in m_kind and opens
 * its fields; readyClicked checks, converts and computes them and fills the result slots;
 * otherElementClicked wipes fields and slots for a new choice. The slots work through the widget
 * pointers that buildControls stores, without null checks, so it has to run in the constructor.
 * The dialogs come later through setDialogs and are tested before use.
 */
#include "calculatorwindow.h"

#include "appsetup.h"
#include "conversion.h"
#include "dialogs.h"
#include "numericedit.h"
#include "numtext.h"
#include "kit/controlrows.h"
#include "kit/palette.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

// The pictures live in this library; a static library's resources must be
// registered by hand or the linker drops them.
static void initResources()
{
    // The macro declares a function in the scope where it stands, so it has to be expanded outside
    // any namespace; hence this wrapper ahead of namespace tobrel.
    Q_INIT_RESOURCE(tobrel);
}

namespace tobrel {

namespace {

namespace palette = kit::palette;
using Kind = kit::ControlRow::Kind;
using enum kit::ControlRow::Flag;
using kit::operator""_px;

// What the window keeps of a control; the index is the slot, the field or
// the element kind.
enum class Role { None, SlotCaption, SlotValue, SlotUnit, Element, Other, FieldLabel, Field, Ready, Close };

// Role and index tell buildControls where to keep the widget's pointer. Role also fixes the type
// it is cast to, so the control's kind and the role have to agree.
struct CalculatorRow {
    kit::ControlRow control; // an element button's caption comes from its kind
    Role role = Role::None;
    // Stays 0 for the rows of the first slot, and is ignored for roles that stand for a single
    // button.
    int index = 0;
};

// Every control of the window in the order it is made, which is also the
// order of the keyboard focus and of overlapping. Panels and fields take the
// window's font.
const CalculatorRow kControls[] = {
    {{Kind::Panel, "PanelRez", "", {24, 10, 489, 40}, "", {}, Unannounced, palette::teal}},
    {{Kind::Bevel, "", "PanelRez", {6, 6, 161, 30}, ""}},
    {{Kind::Bevel, "", "PanelRez", {172, 6, 153, 30}, ""}},
    {{Kind::Bevel, "", "PanelRez", {332, 6, 153, 30}, ""}},
    {{Kind::Label, "LblSopr1", "PanelRez", {15, 14, 0, 0}, "X=", 13_px, Bold | Hidden, palette::white}, Role::SlotCaption},
    {{Kind::Display, "Xrez", "PanelRez", {44, 14, 60, 18}, "", 13_px, Bold | Hidden, palette::lime}, Role::SlotValue},
    {{Kind::Label, "Label2", "PanelRez", {111, 16, 0, 0}, "Ом", 13_px, Bold | Hidden, palette::white}, Role::SlotUnit},
    {{Kind::Label, "LblSoprM", "PanelRez", {192, 14, 0, 0}, "X=", 13_px, Bold | Hidden, palette::white}, Role::SlotCaption, 1},
    {{Kind::Display, "Edit2", "PanelRez", {224, 14, 60, 18}, "", 13_px, Bold | Hidden, palette::lime}, Role::SlotValue, 1},
    {{Kind::Label, "Label3", "PanelRez", {288, 16, 0, 0}, "Ом", 13_px, Bold | Hidden, palette::white}, Role::SlotUnit, 1},
    {{Kind::Label, "LblSoprL", "PanelRez", {352, 15, 0, 0}, "X=", 13_px, Bold | Hidden, palette::white}, Role::SlotCaption, 2},
    {{Kind::Display, "Edit3", "PanelRez", {384, 14, 60, 18}, "", 13_px, Bold | Hidden, palette::lime}, Role::SlotValue, 2},
    {{Kind::Label, "Label4", "PanelRez", {448, 16, 0, 0}, "Ом", 13_px, Bold | Hidden, palette::white}, Role::SlotUnit, 2},

    {{Kind::Panel, "PanelZadan", "", {24, 56, 209, 273}, "", {}, Unannounced}},
    {{Kind::Label, "Label1", "PanelZadan", {48, 12, 0, 0}, "Оборудование", 13_px, Bold, palette::navy}},
    {{Kind::AutoRaiseButton, "BtnGen", "PanelZadan", {0, 36, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::Generator)},
    {{Kind::AutoRaiseButton, "BtnSystem", "PanelZadan", {0, 62, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::System1)},
    {{Kind::AutoRaiseButton, "BtnSystem2", "PanelZadan", {0, 88, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::System2)},
    {{Kind::AutoRaiseButton, "BtntTrans", "PanelZadan", {0, 114, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::Transformer2)},
    {{Kind::AutoRaiseButton, "BtnTrans3", "PanelZadan", {0, 140, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::Transformer3)},
    {{Kind::AutoRaiseButton, "BtnLine", "PanelZadan", {0, 166, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::Line)},
    {{Kind::AutoRaiseButton, "BtnReaktor", "PanelZadan", {0, 192, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::Reactor)},
    {{Kind::AutoRaiseButton, "BtnReaktor2", "PanelZadan", {0, 218, 209, 25}, "", 13_px}, Role::Element, int(ElementKind::DoubleReactor)},
    {{Kind::ToolButton, "BtnOther", "PanelZadan", {0, 244, 209, 25}, "Другой вид оборудования", 11_px, Hidden | HandCursor}, Role::Other},

    {{Kind::Panel, "PanelDate", "", {240, 56, 273, 273}, "", {}, Unannounced}},
    {{Kind::Label, "LblUb", "PanelDate", {16, 32, 0, 0}, "Базисное напряжение, кВ", 11_px, Hidden}, Role::FieldLabel, U},
    {{Kind::Edit, "EditUb", "PanelDate", {200, 24, 60, 24}, "", {}, Hidden}, Role::Field, U},
    {{Kind::Label, "LblSnom", "PanelDate", {16, 64, 0, 0}, "", 11_px, Hidden}, Role::FieldLabel, S},
    {{Kind::Edit, "EditSnom", "PanelDate", {200, 56, 60, 24}, "", {}, Hidden}, Role::Field, S},
    {{Kind::Label, "LblXd", "PanelDate", {16, 96, 0, 0}, "", 11_px, Hidden}, Role::FieldLabel, A},
    {{Kind::Edit, "EditXd", "PanelDate", {200, 88, 60, 24}, "", {}, Hidden}, Role::Field, A},
    {{Kind::Label, "LblX2", "PanelDate", {16, 128, 0, 0}, "", 11_px, Hidden}, Role::FieldLabel, B},
    {{Kind::Edit, "EditX2", "PanelDate", {200, 120, 60, 24}, "", {}, Hidden}, Role::Field, B},
    {{Kind::Label, "LblUkCN", "PanelDate", {16, 160, 0, 0}, "", 11_px, Hidden}, Role::FieldLabel, C},
    {{Kind::Edit, "EditUk", "PanelDate", {200, 152, 60, 24}, "", {}, Hidden}, Role::Field, C},
    {{Kind::AutoRaiseButton, "BtnReady", "PanelDate", {176, 240, 89, 24}, "Готово", 13_px, Bold | Hidden | HandCursor, {}, {}, ":/tobrel/icons/ready.svg"}, Role::Ready},

    {{Kind::AutoRaiseButton, "SpeedButton2", "", {416, 336, 89, 24}, "Закрыть", 13_px, Bold | HandCursor, {}, {}, ":/tobrel/icons/close.svg"}, Role::Close},
};

// The length is passed on because a string_view need not end in a zero byte.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other colours
// stay as they were.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// The value of a result slot: lime on teal, in the slot's font.
QWidget *makeResultField(const kit::ControlRow &row, QWidget *parent)
{
    // buildControls casts the value widgets to ResultField without a check, which holds only while
    // this factory makes that type.
    auto *value = new ResultField(parent);
    value->setAccessibleName(QString::fromUtf8(row.name));
    QPalette p = value->palette();
    // A line edit paints its background with Base and its characters with Text, so these are the
    // two roles to change.
    p.setColor(QPalette::Base, palette::teal);
    p.setColor(QPalette::Text, row.colour);
    value->setPalette(p);
    return value;
}

} // namespace

ResultField::ResultField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setReadOnly(true);
    // Results are only read, so the keyboard focus passes them by on its way through the input
    // fields.
    setFocusPolicy(Qt::NoFocus);
    setTextMargins(0, 0, 0, 0);
}

// The width in pixels that text can take: a field 60 pixels wide without margins gives 56.
int ResultField::room() const
{
    // A line edit keeps two pixels free on either side of its text.
    return contentsRect().width() - 4;
}

// Measures with a copy of the font, so asking leaves the field as it is. Leading blanks in the
// text count towards its width.
bool ResultField::holds(const QString &text) const
{
    QFont smallest = font();
    smallest.setPixelSize(kSmallestFontPixels);
    return QFontMetrics(smallest).horizontalAdvance(text) <= room();
}

// Tries 13, 12 and so on down to 9 pixels and stops at the first size that fits. Starting from 13
// each time lets a short value after a long one return to the full size. If even 9 is too wide,
// the text is set at 9 all the same; holds() tells beforehand whether that happens.
void ResultField::showValue(const QString &text)
{
    QFont f = font();
    for (int pixels = kFontPixels; pixels >= kSmallestFontPixels; --pixels) {
        f.setPixelSize(pixels);
        if (QFontMetrics(f).horizontalAdvance(text) <= room())
            break;
    }
    setFont(f);
    setText(text);
    // Formatted results are padded with blanks on the left, which have no use in a tooltip.
    setToolTip(text.trimmed());
    // setText leaves the cursor at the end, which would scroll a text that is too wide; position 0
    // keeps the leading digits in view.
    setCursorPosition(0);
}

void ResultField::clearValue()
{
    clear();
    setToolTip({});
    QFont f = font();
    f.setPixelSize(kFontPixels);
    setFont(f);
}

CalculatorWindow::CalculatorWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Comes before buildControls, because the table names icons by resource path and those paths
    // have to be registered by then.
    initResources();
    setObjectName("TForm1");
    setWindowTitle("Калькулятор параметров схем замещения");
    // The buttons are listed one by one, so the maximise button, which is not in the list, is left
    // out.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(common::sansFont(13, true));

    auto *client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    // The designed outer size is 544 x 410 with a title bar and a menu line.
    client->setMinimumSize(536, 364);
    // The menu bar takes its height from the window and not from the client area, so it is added
    // on top: a bar of 22 pixels gives a window height of 386.
    resize(536, 364 + menuBar()->sizeHint().height());

    buildControls(client);

    QMenu *help = menuBar()->addMenu("Справка");
    help->setObjectName("MainMenu1");
    QAction *purpose = help->addAction("Назначение", this, &CalculatorWindow::purposeTriggered);
    purpose->setObjectName("N3");
    help->addSeparator();
    QAction *about = help->addAction("О программе", this, &CalculatorWindow::aboutTriggered);
    about->setObjectName("N2");
}

// Walks the table once, has the builder make each control and files the pointer under its role.
// The casts are unchecked, but an index outside its array makes at() throw while the window is
// being built.
void CalculatorWindow::buildControls(QWidget *client)
{
    m_elements = new QButtonGroup(this);
    // The group serves to turn a click into a kind code and a code back into a button; no button
    // has to stay pressed.
    m_elements->setExclusive(false);
    kit::ControlBuilder builder(client, makeResultField);
    for (const CalculatorRow &row : kControls) {
        // A copy, since the table is constant and element buttons get their caption filled in
        // here.
        kit::ControlRow control = row.control;
        // Declared outside the if because control.caption points into these bytes, which have to
        // live until the builder has used them.
        QByteArray caption;
        if (row.role == Role::Element) {
            caption = qs(elementInfo(static_cast<ElementKind>(row.index)).buttonCaption).toUtf8();
            control.caption = caption.constData();
        }
        QWidget *w = builder.add(control);
        const auto index = static_cast<size_t>(row.index);
        switch (row.role) {
        case Role::None: break;
        case Role::SlotCaption: m_slots.at(index).caption = static_cast<QLabel *>(w); break;
        case Role::SlotValue: m_slots.at(index).value = static_cast<ResultField *>(w); break;
        case Role::SlotUnit: m_slots.at(index).unit = static_cast<QLabel *>(w); break;
        // The button's id is the kind code itself, so idClicked hands elementClicked a value it
        // can cast straight to ElementKind.
        case Role::Element: m_elements->addButton(static_cast<QToolButton *>(w), row.index); break;
        case Role::Other: m_other = static_cast<QToolButton *>(w); break;
        case Role::FieldLabel: m_fieldLabels.at(index) = static_cast<QLabel *>(w); break;
        case Role::Field: m_fields.at(index) = static_cast<common::NumericEdit *>(w); break;
        case Role::Ready: m_ready = static_cast<QToolButton *>(w); break;
        case Role::Close:
            // Connected on the spot, as no other method needs this button and no member keeps it.
            connect(static_cast<QToolButton *>(w), &QToolButton::clicked, this, &CalculatorWindow::closeClicked);
            break;
        }
    }
    // These wait until the loop is done, because m_other and m_ready are null until their rows
    // have been built.
    connect(m_elements, &QButtonGroup::idClicked, this, &CalculatorWindow::elementClicked);
    connect(m_other, &QToolButton::clicked, this, &CalculatorWindow::otherElementClicked);
    connect(m_ready, &QToolButton::clicked, this, &CalculatorWindow::readyClicked);
}

// Keeps plain pointers and takes no ownership, so the dialogs have to stay alive as long as the
// window can open them. A null pointer turns the matching dialog off.
void CalculatorWindow::setDialogs(AboutDialog *about, PurposeDialog *purpose, InputErrorDialog *error)
{
    m_about = about;
    m_purpose = purpose;
    m_error = error;
}

void CalculatorWindow::centreOnScreen()
{
    // The menu bar takes its height when the window is laid out; placed
    // before that, the window would sit low by half of it. Made, though not
    // yet shown, the window knows its frame where the platform tells it.
    ensurePolished();
    layout()->activate();
    create();
    // The available area leaves out space the desktop reserves, such as a task bar.
    const QRect area = screen()->availableGeometry();
    QRect frame = frameGeometry();
    // With an area of 1920 x 1040 at the origin and a frame of 544 x 410, the frame's corner comes
    // to 688, 315.
    frame.moveCenter(area.center());
    // For a window, move() places the frame's corner and not the client area's, so the frame's
    // position can be passed as it is.
    move(frame.topLeft());
}

// Gives null for a code without a button. Callers pass kinds from allKinds() and dereference the
// answer at once, so a kind added there needs an Element row in kControls with the same code.
QToolButton *CalculatorWindow::elementButton(ElementKind kind) const
{
    return static_cast<QToolButton *>(m_elements->button(static_cast<int>(kind)));
}

// Leaves only the chosen button visible, in blue, and shows the fields its kind uses. Fields of an
// earlier kind are not hidden here; that is done by otherElementClicked, which the user has to
// pass through, since the other kinds' buttons are out of reach until then.
void CalculatorWindow::elementClicked(int code)
{
    const auto kind = static_cast<ElementKind>(code);
    m_kind = kind;
    for (ElementKind other : allKinds()) {
        QToolButton *button = elementButton(other);
        if (other == kind) {
            setColour(button, QPalette::ButtonText, Qt::blue);
            button->show();
        } else {
            button->hide();
        }
    }
    m_other->show();

    // Throws for a code outside 1 to 8; the ids given to the buttons stay within that range.
    const ElementInfo &info = elementInfo(kind);
    for (size_t f = 0; f < FieldCount; ++f) {
        // An empty caption means the kind has no such field. System1, for one, shows U and S and
        // leaves A, B and C hidden.
        if (info.labels[f].empty())
            continue;
        // The base-voltage label keeps its design caption until the generator sets its own.
        if (f != U || kind == ElementKind::Generator)
            m_fieldLabels[f]->setText(qs(info.labels[f]));
        // The label was sized for its former caption, often an empty one, so it has to be fitted
        // to the new text or that would be cut.
        m_fieldLabels[f]->adjustSize();
        m_fieldLabels[f]->show();
        m_fields[f]->show();
    }
    // A starting value, written with a decimal comma as the user would type it. Each click on the
    // line button sets it again over what the field held.
    if (kind == ElementKind::Line)
        m_fields[B]->setText("0,4");
    m_ready->show();
    if (kind == ElementKind::Generator)
        m_fields[U]->setFocus(Qt::OtherFocusReason);
}

// Undoes elementClicked and returns to the list of kinds. m_kind keeps the last kind, but the
// ready button is hidden until elementClicked sets a new one.
void CalculatorWindow::otherElementClicked()
{
    for (ElementKind kind : allKinds()) {
        QToolButton *button = elementButton(kind);
        setColour(button, QPalette::ButtonText, Qt::black);
        button->show();
    }
    m_other->hide();
    for (size_t f = 0; f < FieldCount; ++f) {
        m_fieldLabels[f]->hide();
        m_fields[f]->hide();
        // Emptied as well as hidden; otherwise the next kind would start with old numbers and the
        // check for empty fields would let them through.
        m_fields[f]->clear();
    }
    m_ready->hide();
    // All three slots are reset, whichever of them the last kind had filled.
    for (ResultSlot &slot : m_slots) {
        slot.value->clearValue();
        slot.value->hide();
        slot.caption->hide();
        slot.unit->hide();
    }
}

// The slot number is not checked here and has to be below 3, the size of m_slots.
void CalculatorWindow::showSlot(size_t slot, std::string_view caption, double value)
{
    ResultSlot &s = m_slots[slot];
    s.caption->setText(qs(caption));
    s.caption->adjustSize();
    s.caption->show();
    s.value->show();
    s.unit->show();
    // The value is rounded for display only: 69.43125 appears as 69.43.
    s.value->showValue(QString::fromStdString(common::formatResult(value)));
}

// A zero divisor (a zero power or average voltage) has no meaningful
// reactance, and a result from huge inputs does not fit its slot; the student
// is told which and the slots keep what they showed.
bool CalculatorWindow::reportUnshowable(const std::array<double, FieldCount> &values,
                                        const std::vector<double> &results)
{
    // Runs before the caller touches a slot, so a kind with three results shows either all of them
    // or none.
    const ResultFault fault = checkResults(values, results);
    if (fault == ResultFault::None)
        return false;
    const bool zero = fault == ResultFault::ZeroDivisor;
    QMessageBox box(QMessageBox::Warning, "Ошибка ввода данных",
                    zero ? "Деление на ноль: мощность или среднее напряжение не может быть равно нулю."
                         : "Результат слишком велик, чтобы его показать: проверьте введённые данные.",
                    QMessageBox::Ok, this);
    // The two messages get different object names, so code that looks for the box can tell which
    // fault was reported.
    box.setObjectName(zero ? "DivisionByZero" : "ResultTooLarge");
    // Blocks until the user closes the box; the caller then gets true and has to stop.
    box.exec();
    return true;
}

// Works in stages: empty fields, conversion, calculation, check, display. A failure at one of them
// returns before the slots change. The generator's B is the exception, as it is handled after slot
// 0 already shows its new value.
void CalculatorWindow::readyClicked()
{
    // True until the first element button is clicked; elementInfo would throw for this kind.
    if (m_kind == ElementKind::None)
        return;
    // The texts are taken once, so the check for empty fields and the later test of B look at the
    // same input.
    std::array<std::string, FieldCount> texts;
    for (size_t f = 0; f < FieldCount; ++f)
        texts[f] = m_fields[f]->text().toStdString();
    if (firstEmptyRequired(m_kind, texts)) {
        if (m_error)
            m_error->exec();
        return;
    }

    const ElementInfo &info = elementInfo(m_kind);
    // Starts at zero because compute reads all five values, also those the kind does not use.
    std::array<double, FieldCount> values{};
    for (size_t f = 0; f < FieldCount; ++f) {
        // The generator's B is optional and converted only after slot 1 is shown.
        if (!info.required[f])
            continue;
        // No value means the text could not be taken as a number; the calculation ends and the
        // slots keep their contents.
        const auto value = common::readNumber(m_fields[f], this);
        if (!value)
            return;
        values[f] = *value;
    }
    const std::vector<double> results = compute(m_kind, values);
    if (reportUnshowable(values, results))
        return;
    // The number of results sets the count, not the number of captions: the generator has two
    // captions but one result here, and its second slot is filled below.
    for (size_t i = 0; i < results.size(); ++i)
        showSlot(i, info.slotCaptions[i], results[i]);

    if (m_kind == ElementKind::Generator && !texts[B].empty()) {
        const auto b = common::readNumber(m_fields[B], this);
        if (!b)
            return;
        values[B] = *b;
        // With U 115, S 40 and B 0.25 this gives 82.65625, shown as 82.66.
        const double x2 = generatorX2(values);
        // S cannot be zero at this point, since the first check would have returned, so only a
        // value too large for the slot is caught here.
        if (reportUnshowable(values, {x2}))
            return;
        showSlot(1, info.slotCaptions[1], x2);
    }
    m_other->show();
}

void CalculatorWindow::closeClicked()
{
    close();
}

// The dialog is modal: exec() returns once it has been closed.
void CalculatorWindow::purposeTriggered()
{
    if (m_purpose)
        m_purpose->exec();
}

void CalculatorWindow::aboutTriggered()
{
    if (m_about)
        m_about->exec();
}

} // namespace tobrel
