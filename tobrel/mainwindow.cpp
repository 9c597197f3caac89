/*
 * Builds the calculator's main window at fixed coordinates and runs its two states, choosing an
 * element kind and entering its data. A click on a kind goes through choose(), which leaves that
 * button alone in the column and shows the fields elementInfo() has labels for. The ready button
 * turns the field texts into an array of numbers, hands it to compute() and puts the results in
 * the slots. BtnOtherClick() takes the window back to choosing and must come between two different
 * kinds, since choose() shows fields but hides none. ElementKind_ carries the choice from one
 * click to the next.
 */
#include "mainwindow.h"

#include "appsetup.h"
#include "conversion.h"
#include "dialogs.h"
#include "numericedit.h"
#include "numtext.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>

#include <cmath>

// The pictures live in this library; a static library's resources must be
// registered by hand or the linker drops them.
static void initResources()
{
    // The macro declares a function, so it has to be used outside any namespace; hence this
    // wrapper stands before tobrel opens.
    Q_INIT_RESOURCE(tobrel);
}

namespace tobrel {

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Changes one role in a copy of the widget's palette and sets it back, so colours given earlier to
// other roles stay.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QFrame *panel(QWidget *parent, const QRect &geometry, QFrame::Shadow shadow = QFrame::Raised)
{
    auto *f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | shadow);
    f->setLineWidth(1);
    f->setGeometry(geometry);
    return f;
}

// With no layout in these panels nothing resizes a label, so it is fitted to its text here and
// must be fitted again after a later setText().
QLabel *label(QWidget *parent, const char *name, const QString &text, QPoint at, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->move(at);
    l->adjustSize();
    return l;
}

QToolButton *flatButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                        const QFont &font)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFont(font);
    b->setGeometry(geometry);
    return b;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    initResources();
    setObjectName("TForm1");
    setWindowTitle("Калькулятор параметров схем замещения");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Set before the children are made: font() is passed on below to the captions, the units and
    // some buttons as their bold face.
    setFont(common::sansFont(13, true));

    auto *client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    // The designed outer size is 544 x 410 with a title bar and a menu line.
    client->setMinimumSize(536, 364);
    resize(536, 364 + menuBar()->sizeHint().height());

    const QFont small = common::sansFont(11);
    const QFont regular = common::sansFont(13);

    // Result panel: three bevelled slots on teal.
    PanelRez = panel(client, QRect(24, 10, 489, 40));
    PanelRez->setObjectName("PanelRez");
    // A child widget does not paint its own background by default; without this the teal Window
    // colour would not show.
    PanelRez->setAutoFillBackground(true);
    setColour(PanelRez, QPalette::Window, kTeal);
    for (const QRect &bevel : {QRect(6, 6, 161, 30), QRect(172, 6, 153, 30), QRect(332, 6, 153, 30)})
        panel(PanelRez, bevel, QFrame::Sunken);

    // Parallel tables, one entry per slot. In the first slot the value covers 44 to 104 and the
    // unit starts at 111, inside the bevel that runs from 6 to 167.
    const std::array<const char *, 3> captionNames{"LblSopr1", "LblSoprM", "LblSoprL"};
    const std::array<const char *, 3> valueNames{"Xrez", "Edit2", "Edit3"};
    const std::array<const char *, 3> unitNames{"Label2", "Label3", "Label4"};
    const std::array<QPoint, 3> captionAt{QPoint(15, 14), QPoint(192, 14), QPoint(352, 15)};
    const std::array<int, 3> valueLeft{44, 224, 384};
    const std::array<int, 3> unitLeft{111, 288, 448};
    for (size_t i = 0; i < 3; ++i) {
        ResultSlot &slot = slots_[i];
        slot.caption = label(PanelRez, captionNames[i], "X=", captionAt[i], font());
        setColour(slot.caption, QPalette::WindowText, Qt::white);
        slot.value = new QLineEdit(PanelRez);
        slot.value->setObjectName(valueNames[i]);
        slot.value->setAccessibleName(valueNames[i]);
        slot.value->setFrame(false);
        slot.value->setReadOnly(true);
        slot.value->setFocusPolicy(Qt::NoFocus);
        slot.value->setGeometry(valueLeft[i], 14, 60, 18);
        slot.value->setFont(common::sansFont(13, true));
        slot.value->setTextMargins(0, 0, 0, 0);
        QPalette p = slot.value->palette();
        p.setColor(QPalette::Base, kTeal);
        p.setColor(QPalette::Text, kLime);
        slot.value->setPalette(p);
        slot.unit = label(PanelRez, unitNames[i], "Ом", QPoint(unitLeft[i], 16), font());
        setColour(slot.unit, QPalette::WindowText, Qt::white);
        slot.caption->hide();
        slot.value->hide();
        slot.unit->hide();
    }

    // Column of element kinds.
    PanelZadan = panel(client, QRect(24, 56, 209, 273));
    PanelZadan->setObjectName("PanelZadan");
    Label1 = label(PanelZadan, "Label1", "Оборудование", QPoint(48, 12), font());
    setColour(Label1, QPalette::WindowText, kNavy);

    struct ButtonRow {
        QToolButton **button;
        const char *name;
        ElementKind kind;
        int top;
        void (TForm1::*handler)();
    };
    // Tops are 26 apart for buttons 25 high, which leaves a one-pixel gap: 36, 62 and on to 218.
    // BtnOther takes the next step, 244, and ends at 269 of the panel's 273.
    const ButtonRow rows[] = {
        {&BtnGen, "BtnGen", ElementKind::Generator, 36, &TForm1::BtnGenClick},
        {&BtnSystem, "BtnSystem", ElementKind::System1, 62, &TForm1::BtnSystemClick},
        {&BtnSystem2, "BtnSystem2", ElementKind::System2, 88, &TForm1::BtnSystem2Click},
        {&BtntTrans, "BtntTrans", ElementKind::Transformer2, 114, &TForm1::BtntTransClick},
        {&BtnTrans3, "BtnTrans3", ElementKind::Transformer3, 140, &TForm1::BtnTrans3Click},
        {&BtnLine, "BtnLine", ElementKind::Line, 166, &TForm1::BtnLineClick},
        {&BtnReaktor, "BtnReaktor", ElementKind::Reactor, 192, &TForm1::BtnReaktorClick},
        {&BtnReaktor2, "BtnReaktor2", ElementKind::DoubleReactor, 218, &TForm1::BtnReaktor2Click},
    };
    for (const ButtonRow &row : rows) {
        *row.button = flatButton(PanelZadan, row.name, qs(elementInfo(row.kind).buttonCaption),
                                 QRect(0, row.top, 209, 25), regular);
        connect(*row.button, &QToolButton::clicked, this, row.handler);
    }
    BtnOther = new QToolButton(PanelZadan);
    BtnOther->setObjectName("BtnOther");
    BtnOther->setText("Другой вид оборудования");
    BtnOther->setFont(small);
    BtnOther->setGeometry(0, 244, 209, 25);
    BtnOther->setCursor(Qt::PointingHandCursor);
    BtnOther->hide();
    connect(BtnOther, &QToolButton::clicked, this, &TForm1::BtnOtherClick);

    // Input area.
    PanelDate = panel(client, QRect(240, 56, 273, 273));
    PanelDate->setObjectName("PanelDate");
    // The four tables share the field index. Their order must match labels() and fields(), or
    // captions and inputs would be paired with the wrong values.
    const std::array<QLabel **, FieldCount> labelSlots{&LblUb, &LblSnom, &LblXd, &LblX2, &LblUkCN};
    const std::array<const char *, FieldCount> labelNames{"LblUb", "LblSnom", "LblXd", "LblX2", "LblUkCN"};
    const std::array<common::NumericEdit **, FieldCount> editSlots{&EditUb, &EditSnom, &EditXd, &EditX2, &EditUk};
    const std::array<const char *, FieldCount> editNames{"EditUb", "EditSnom", "EditXd", "EditX2", "EditUk"};
    for (size_t f = 0; f < FieldCount; ++f) {
        const int step = static_cast<int>(f) * 32;
        *labelSlots[f] = label(PanelDate, labelNames[f], f == U ? "Базисное напряжение, кВ" : QString(),
                               QPoint(16, 32 + step), small);
        auto *edit = new common::NumericEdit(PanelDate);
        edit->setObjectName(editNames[f]);
        edit->setAccessibleDescription(editNames[f]);
        edit->setGeometry(200, 24 + step, 60, 24);
        (*labelSlots[f])->setBuddy(edit);
        (*labelSlots[f])->hide();
        edit->hide();
        *editSlots[f] = edit;
    }

    BtnReady = flatButton(PanelDate, "BtnReady", "Готово", QRect(176, 240, 89, 24), font());
    BtnReady->setIcon(QIcon(":/tobrel/icons/ready.svg"));
    BtnReady->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnReady->setCursor(Qt::PointingHandCursor);
    BtnReady->hide();
    connect(BtnReady, &QToolButton::clicked, this, &TForm1::BtnReadyClick);

    SpeedButton2 = flatButton(client, "SpeedButton2", "Закрыть", QRect(416, 336, 89, 24), font());
    SpeedButton2->setIcon(QIcon(":/tobrel/icons/close.svg"));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);

    QMenu *help = menuBar()->addMenu("Справка");
    help->setObjectName("MainMenu1");
    N3 = help->addAction("Назначение", this, &TForm1::N3Click);
    N3->setObjectName("N3");
    help->addSeparator();
    N2 = help->addAction("О программе", this, &TForm1::N2Click);
    N2->setObjectName("N2");
}

void TForm1::setDialogs(TForm5 *about, TForm6 *purpose, TForm2 *error)
{
    m_about = about;
    m_purpose = purpose;
    m_error = error;
}

// choose() and BtnOtherClick() use the result without a null check, so allKinds() must not contain
// None, and a new kind needs a case here.
QToolButton *TForm1::elementButton(ElementKind kind) const
{
    switch (kind) {
    case ElementKind::Generator: return BtnGen;
    case ElementKind::System1: return BtnSystem;
    case ElementKind::Transformer2: return BtntTrans;
    case ElementKind::Transformer3: return BtnTrans3;
    case ElementKind::Line: return BtnLine;
    case ElementKind::System2: return BtnSystem2;
    case ElementKind::Reactor: return BtnReaktor;
    case ElementKind::DoubleReactor: return BtnReaktor2;
    case ElementKind::None: break;
    }
    return nullptr;
}

std::array<QLabel *, FieldCount> TForm1::labels() const
{
    return {LblUb, LblSnom, LblXd, LblX2, LblUkCN};
}

std::array<common::NumericEdit *, FieldCount> TForm1::fields() const
{
    return {EditUb, EditSnom, EditXd, EditX2, EditUk};
}

// The chosen button turns blue and stays clickable; the other kinds are hidden, so the mouse
// reaches them only by way of BtnOther.
void TForm1::choose(ElementKind kind)
{
    ElementKind_ = kind;
    for (ElementKind other : allKinds()) {
        QToolButton *button = elementButton(other);
        if (other == kind) {
            setColour(button, QPalette::ButtonText, Qt::blue);
            button->show();
        } else {
            button->hide();
        }
    }
    BtnOther->show();

    const ElementInfo &info = elementInfo(kind);
    const auto ls = labels();
    const auto fs = fields();
    for (size_t f = 0; f < FieldCount; ++f) {
        // An empty label marks a field this kind does not use; it stays hidden.
        if (info.labels[f].empty())
            continue;
        // The base-voltage label keeps its design caption until the generator sets its own.
        if (f != U || kind == ElementKind::Generator)
            ls[f]->setText(qs(info.labels[f]));
        ls[f]->adjustSize();
        ls[f]->show();
        fs[f]->show();
    }
    // The line starts with a ready value that the user may overtype. A second click on the line
    // button runs this again and puts 0,4 back.
    if (kind == ElementKind::Line)
        EditX2->setText("0,4");
    BtnReady->show();
    if (kind == ElementKind::Generator)
        EditUb->setFocus(Qt::OtherFocusReason);
}

// Undoes choose() on screen. ElementKind_ is left as it was; with the ready button hidden, no
// click reads it before choose() sets it anew.
void TForm1::BtnOtherClick()
{
    for (ElementKind kind : allKinds()) {
        QToolButton *button = elementButton(kind);
        setColour(button, QPalette::ButtonText, Qt::black);
        button->show();
    }
    BtnOther->hide();
    const auto ls = labels();
    const auto fs = fields();
    for (size_t f = 0; f < FieldCount; ++f) {
        ls[f]->hide();
        fs[f]->hide();
        // Without this the line's 0,4 would turn up in EditX2 for the next kind that shows it.
        fs[f]->clear();
    }
    BtnReady->hide();
    for (ResultSlot &slot : slots_) {
        slot.value->clear();
        slot.value->hide();
        slot.caption->hide();
        slot.unit->hide();
    }
}

// The slot index is used unchecked and must be 0 to 2. The caption is passed in because it depends
// on the kind, and the label is fitted to it again.
void TForm1::showSlot(size_t slot, std::string_view caption, double value)
{
    ResultSlot &s = slots_[slot];
    s.caption->setText(qs(caption));
    s.caption->adjustSize();
    s.caption->show();
    s.value->show();
    s.unit->show();
    s.value->setText(QString::fromStdString(common::formatResult(value)));
    // setText() leaves the cursor at the end, which would scroll a text wider than the slot and
    // hide its leading digits.
    s.value->setCursorPosition(0);
}

// A zero divisor (a zero power or average voltage) has no meaningful reactance;
// the student is told so and the slots keep what they showed.
bool TForm1::reportIfNotFinite(const std::vector<double> &results)
{
    // isfinite() turns down both infinity, as from 13225 / 0, and NaN, as from 0 / 0. The first
    // such value ends the loop, so one call gives one message.
    for (double r : results) {
        if (!std::isfinite(r)) {
            QMessageBox box(QMessageBox::Warning, "Ошибка ввода данных",
                            "Деление на ноль: мощность или среднее напряжение не может быть равно нулю.",
                            QMessageBox::Ok, this);
            box.setObjectName("DivisionByZero");
            box.exec();
            return true;
        }
    }
    return false;
}

// Runs in a fixed order: empty check, conversion, calculation, finiteness check, display. A step
// that fails returns before the slots are touched; the exception is the generator's optional B,
// which is handled when its first result is already on screen.
void TForm1::BtnReadyClick()
{
    if (ElementKind_ == ElementKind::None)
        return;
    const auto fs = fields();
    std::array<std::string, FieldCount> texts;
    for (size_t f = 0; f < FieldCount; ++f)
        texts[f] = fs[f]->text().toStdString();
    // The texts are checked for gaps before the first is converted, so an empty field is reported
    // ahead of a mistyped one.
    if (firstEmptyRequired(ElementKind_, texts)) {
        if (m_error)
            m_error->exec();
        return;
    }

    const ElementInfo &info = elementInfo(ElementKind_);
    const bool generator = ElementKind_ == ElementKind::Generator;
    std::array<double, FieldCount> values{};
    for (size_t f = 0; f < FieldCount; ++f) {
        // The generator's B is optional and converted only after slot 1 is shown.
        if (!info.required[f])
            continue;
        // An empty result means the text did not convert. Only the local array has been filled so
        // far, so leaving here changes no slot.
        const auto value = common::readNumber(fs[f], this);
        if (!value)
            return;
        values[f] = *value;
    }
    const std::vector<double> results = compute(ElementKind_, values);
    // The whole list is tested before its first value is shown, so a bad one can't leave the slots
    // half old and half new.
    if (reportIfNotFinite(results))
        return;
    // Slots past results.size() are not cleared: they keep what they showed before. compute() may
    // return at most three values, the size of slots_.
    for (size_t i = 0; i < results.size(); ++i)
        showSlot(i, info.slotCaptions[i], results[i]);

    // texts[B] and EditX2 must mean the same field, as the text was copied through fields() at the
    // start of the click. When it is empty, slot 1 is left as it is, hidden or with its earlier
    // value.
    if (generator && !texts[B].empty()) {
        const auto b = common::readNumber(EditX2, this);
        if (!b)
            return;
        values[B] = *b;
        const double x2 = generatorX2(values);
        if (reportIfNotFinite({x2}))
            return;
        showSlot(1, info.slotCaptions[1], x2);
    }
    BtnOther->show();
}

void TForm1::SpeedButton2Click()
{
    close();
}

void TForm1::N3Click()
{
    if (m_purpose)
        m_purpose->exec();
}

void TForm1::N2Click()
{
    if (m_about)
        m_about->exec();
}

} // namespace tobrel
