#include "calculatorwindow.h"

#include "appsetup.h"
#include "conversion.h"
#include "dialogs.h"
#include "numericedit.h"
#include "numtext.h"

#include <QButtonGroup>
#include <QFrame>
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
    Q_INIT_RESOURCE(tobrel);
}

namespace tobrel {

namespace {

constexpr QRgb kTeal = 0xFF008080;
constexpr QRgb kLime = 0xFF00FF00;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kStyleColour = 0; // the style's own colour

enum class Control { Panel, Bevel, Label, ResultValue, FlatButton, Button, Field };
enum class Parent { Client, Results, Elements, Inputs };
enum class Font { Window, Regular, Small }; // bold 13 px, 13 px, 11 px
// What the window keeps of a control; the index is the slot, the field or
// the element kind.
enum class Role { None, Results, Elements, Inputs, SlotCaption, SlotValue, SlotUnit, Element, Other, FieldLabel,
                  Field, Ready, Close };

struct ControlRow {
    const char *name;
    Control control;
    Parent parent;
    QRect place;         // a label without a width takes its caption's size
    const char *caption; // an element button's comes from its kind
    Font font;
    QRgb colour;         // caption colour; a panel's background
    Role role;
    int index;
    bool hidden;
    const char *icon;
    bool handCursor;
};

// Every control of the window in the order it is made, which is also the
// order of the keyboard focus and of overlapping.
constexpr ControlRow kControls[] = {
    {"PanelRez", Control::Panel, Parent::Client, {24, 10, 489, 40}, "", Font::Window, kTeal, Role::Results, 0, false, nullptr, false},
    {"", Control::Bevel, Parent::Results, {6, 6, 161, 30}, "", Font::Window, kStyleColour, Role::None, 0, false, nullptr, false},
    {"", Control::Bevel, Parent::Results, {172, 6, 153, 30}, "", Font::Window, kStyleColour, Role::None, 0, false, nullptr, false},
    {"", Control::Bevel, Parent::Results, {332, 6, 153, 30}, "", Font::Window, kStyleColour, Role::None, 0, false, nullptr, false},
    {"LblSopr1", Control::Label, Parent::Results, {15, 14, 0, 0}, "X=", Font::Window, kWhite, Role::SlotCaption, 0, true, nullptr, false},
    {"Xrez", Control::ResultValue, Parent::Results, {44, 14, 60, 18}, "", Font::Window, kLime, Role::SlotValue, 0, true, nullptr, false},
    {"Label2", Control::Label, Parent::Results, {111, 16, 0, 0}, "Ом", Font::Window, kWhite, Role::SlotUnit, 0, true, nullptr, false},
    {"LblSoprM", Control::Label, Parent::Results, {192, 14, 0, 0}, "X=", Font::Window, kWhite, Role::SlotCaption, 1, true, nullptr, false},
    {"Edit2", Control::ResultValue, Parent::Results, {224, 14, 60, 18}, "", Font::Window, kLime, Role::SlotValue, 1, true, nullptr, false},
    {"Label3", Control::Label, Parent::Results, {288, 16, 0, 0}, "Ом", Font::Window, kWhite, Role::SlotUnit, 1, true, nullptr, false},
    {"LblSoprL", Control::Label, Parent::Results, {352, 15, 0, 0}, "X=", Font::Window, kWhite, Role::SlotCaption, 2, true, nullptr, false},
    {"Edit3", Control::ResultValue, Parent::Results, {384, 14, 60, 18}, "", Font::Window, kLime, Role::SlotValue, 2, true, nullptr, false},
    {"Label4", Control::Label, Parent::Results, {448, 16, 0, 0}, "Ом", Font::Window, kWhite, Role::SlotUnit, 2, true, nullptr, false},

    {"PanelZadan", Control::Panel, Parent::Client, {24, 56, 209, 273}, "", Font::Window, kStyleColour, Role::Elements, 0, false, nullptr, false},
    {"Label1", Control::Label, Parent::Elements, {48, 12, 0, 0}, "Оборудование", Font::Window, kNavy, Role::None, 0, false, nullptr, false},
    {"BtnGen", Control::FlatButton, Parent::Elements, {0, 36, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::Generator), false, nullptr, false},
    {"BtnSystem", Control::FlatButton, Parent::Elements, {0, 62, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::System1), false, nullptr, false},
    {"BtnSystem2", Control::FlatButton, Parent::Elements, {0, 88, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::System2), false, nullptr, false},
    {"BtntTrans", Control::FlatButton, Parent::Elements, {0, 114, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::Transformer2), false, nullptr, false},
    {"BtnTrans3", Control::FlatButton, Parent::Elements, {0, 140, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::Transformer3), false, nullptr, false},
    {"BtnLine", Control::FlatButton, Parent::Elements, {0, 166, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::Line), false, nullptr, false},
    {"BtnReaktor", Control::FlatButton, Parent::Elements, {0, 192, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::Reactor), false, nullptr, false},
    {"BtnReaktor2", Control::FlatButton, Parent::Elements, {0, 218, 209, 25}, nullptr, Font::Regular, kStyleColour, Role::Element, int(ElementKind::DoubleReactor), false, nullptr, false},
    {"BtnOther", Control::Button, Parent::Elements, {0, 244, 209, 25}, "Другой вид оборудования", Font::Small, kStyleColour, Role::Other, 0, true, nullptr, true},

    {"PanelDate", Control::Panel, Parent::Client, {240, 56, 273, 273}, "", Font::Window, kStyleColour, Role::Inputs, 0, false, nullptr, false},
    {"LblUb", Control::Label, Parent::Inputs, {16, 32, 0, 0}, "Базисное напряжение, кВ", Font::Small, kStyleColour, Role::FieldLabel, U, true, nullptr, false},
    {"EditUb", Control::Field, Parent::Inputs, {200, 24, 60, 24}, "", Font::Window, kStyleColour, Role::Field, U, true, nullptr, false},
    {"LblSnom", Control::Label, Parent::Inputs, {16, 64, 0, 0}, "", Font::Small, kStyleColour, Role::FieldLabel, S, true, nullptr, false},
    {"EditSnom", Control::Field, Parent::Inputs, {200, 56, 60, 24}, "", Font::Window, kStyleColour, Role::Field, S, true, nullptr, false},
    {"LblXd", Control::Label, Parent::Inputs, {16, 96, 0, 0}, "", Font::Small, kStyleColour, Role::FieldLabel, A, true, nullptr, false},
    {"EditXd", Control::Field, Parent::Inputs, {200, 88, 60, 24}, "", Font::Window, kStyleColour, Role::Field, A, true, nullptr, false},
    {"LblX2", Control::Label, Parent::Inputs, {16, 128, 0, 0}, "", Font::Small, kStyleColour, Role::FieldLabel, B, true, nullptr, false},
    {"EditX2", Control::Field, Parent::Inputs, {200, 120, 60, 24}, "", Font::Window, kStyleColour, Role::Field, B, true, nullptr, false},
    {"LblUkCN", Control::Label, Parent::Inputs, {16, 160, 0, 0}, "", Font::Small, kStyleColour, Role::FieldLabel, C, true, nullptr, false},
    {"EditUk", Control::Field, Parent::Inputs, {200, 152, 60, 24}, "", Font::Window, kStyleColour, Role::Field, C, true, nullptr, false},
    {"BtnReady", Control::FlatButton, Parent::Inputs, {176, 240, 89, 24}, "Готово", Font::Window, kStyleColour, Role::Ready, 0, true, ":/tobrel/icons/ready.svg", true},

    {"SpeedButton2", Control::FlatButton, Parent::Client, {416, 336, 89, 24}, "Закрыть", Font::Window, kStyleColour, Role::Close, 0, false, ":/tobrel/icons/close.svg", true},
};

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QFont fontOf(Font font)
{
    switch (font) {
    case Font::Window: return common::sansFont(13, true);
    case Font::Regular: return common::sansFont(13);
    case Font::Small: return common::sansFont(11);
    }
    return {};
}

QWidget *make(const ControlRow &row, QWidget *parent)
{
    const QString caption = row.caption ? QString::fromUtf8(row.caption)
                                        : qs(elementInfo(static_cast<ElementKind>(row.index)).buttonCaption);
    const bool coloured = row.colour != kStyleColour;
    QWidget *w = nullptr;
    switch (row.control) {
    case Control::Panel:
    case Control::Bevel: {
        auto *f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | (row.control == Control::Bevel ? QFrame::Sunken : QFrame::Raised));
        f->setLineWidth(1);
        if (coloured) {
            f->setAutoFillBackground(true);
            setColour(f, QPalette::Window, QColor::fromRgb(row.colour));
        }
        w = f;
        break;
    }
    case Control::Label: {
        auto *l = new QLabel(caption, parent);
        if (coloured)
            setColour(l, QPalette::WindowText, QColor::fromRgb(row.colour));
        w = l;
        break;
    }
    case Control::ResultValue: {
        auto *v = new ResultField(parent);
        v->setAccessibleName(QString::fromUtf8(row.name));
        QPalette p = v->palette();
        p.setColor(QPalette::Base, QColor::fromRgb(kTeal));
        p.setColor(QPalette::Text, QColor::fromRgb(row.colour));
        v->setPalette(p);
        w = v;
        break;
    }
    case Control::FlatButton:
    case Control::Button: {
        auto *b = new QToolButton(parent);
        b->setText(caption);
        b->setAutoRaise(row.control == Control::FlatButton);
        if (row.icon) {
            b->setIcon(QIcon(QString::fromUtf8(row.icon)));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        w = b;
        break;
    }
    case Control::Field: {
        auto *e = new common::NumericEdit(parent);
        e->setAccessibleDescription(QString::fromUtf8(row.name));
        w = e;
        break;
    }
    }
    w->setObjectName(QString::fromUtf8(row.name));
    // Panels and fields take the window's font.
    if (row.control != Control::Field && row.control != Control::Panel && row.control != Control::Bevel)
        w->setFont(fontOf(row.font));
    if (row.place.width() > 0) {
        w->setGeometry(row.place);
    } else {
        w->move(row.place.topLeft());
        w->adjustSize();
    }
    if (row.handCursor)
        w->setCursor(Qt::PointingHandCursor);
    if (row.hidden)
        w->hide();
    return w;
}

} // namespace

ResultField::ResultField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setTextMargins(0, 0, 0, 0);
}

int ResultField::room() const
{
    // A line edit keeps two pixels free on either side of its text.
    return contentsRect().width() - 4;
}

bool ResultField::holds(const QString &text) const
{
    QFont smallest = font();
    smallest.setPixelSize(kSmallestFontPixels);
    return QFontMetrics(smallest).horizontalAdvance(text) <= room();
}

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
    setToolTip(text.trimmed());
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
    initResources();
    setObjectName("TForm1");
    setWindowTitle("Калькулятор параметров схем замещения");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(common::sansFont(13, true));

    auto *client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    // The designed outer size is 544 x 410 with a title bar and a menu line.
    client->setMinimumSize(536, 364);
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

void CalculatorWindow::buildControls(QWidget *client)
{
    m_elements = new QButtonGroup(this);
    m_elements->setExclusive(false);
    std::array<QWidget *, 4> parents{client, nullptr, nullptr, nullptr};
    for (const ControlRow &row : kControls) {
        QWidget *w = make(row, parents[static_cast<size_t>(row.parent)]);
        const auto index = static_cast<size_t>(row.index);
        switch (row.role) {
        case Role::None: break;
        case Role::Results: parents[static_cast<size_t>(Parent::Results)] = w; break;
        case Role::Elements: parents[static_cast<size_t>(Parent::Elements)] = w; break;
        case Role::Inputs: parents[static_cast<size_t>(Parent::Inputs)] = w; break;
        case Role::SlotCaption: m_slots.at(index).caption = static_cast<QLabel *>(w); break;
        case Role::SlotValue: m_slots.at(index).value = static_cast<ResultField *>(w); break;
        case Role::SlotUnit: m_slots.at(index).unit = static_cast<QLabel *>(w); break;
        case Role::Element: m_elements->addButton(static_cast<QToolButton *>(w), row.index); break;
        case Role::Other: m_other = static_cast<QToolButton *>(w); break;
        case Role::FieldLabel: m_fieldLabels.at(index) = static_cast<QLabel *>(w); break;
        case Role::Field:
            m_fields.at(index) = static_cast<common::NumericEdit *>(w);
            m_fieldLabels.at(index)->setBuddy(w);
            break;
        case Role::Ready: m_ready = static_cast<QToolButton *>(w); break;
        case Role::Close:
            connect(static_cast<QToolButton *>(w), &QToolButton::clicked, this, &CalculatorWindow::closeClicked);
            break;
        }
    }
    connect(m_elements, &QButtonGroup::idClicked, this, &CalculatorWindow::elementClicked);
    connect(m_other, &QToolButton::clicked, this, &CalculatorWindow::otherElementClicked);
    connect(m_ready, &QToolButton::clicked, this, &CalculatorWindow::readyClicked);
}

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
    const QRect area = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

QToolButton *CalculatorWindow::elementButton(ElementKind kind) const
{
    return static_cast<QToolButton *>(m_elements->button(static_cast<int>(kind)));
}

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

    const ElementInfo &info = elementInfo(kind);
    for (size_t f = 0; f < FieldCount; ++f) {
        if (info.labels[f].empty())
            continue;
        // The base-voltage label keeps its design caption until the generator sets its own.
        if (f != U || kind == ElementKind::Generator)
            m_fieldLabels[f]->setText(qs(info.labels[f]));
        m_fieldLabels[f]->adjustSize();
        m_fieldLabels[f]->show();
        m_fields[f]->show();
    }
    if (kind == ElementKind::Line)
        m_fields[B]->setText("0,4");
    m_ready->show();
    if (kind == ElementKind::Generator)
        m_fields[U]->setFocus(Qt::OtherFocusReason);
}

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
        m_fields[f]->clear();
    }
    m_ready->hide();
    for (ResultSlot &slot : m_slots) {
        slot.value->clearValue();
        slot.value->hide();
        slot.caption->hide();
        slot.unit->hide();
    }
}

void CalculatorWindow::showSlot(size_t slot, std::string_view caption, double value)
{
    ResultSlot &s = m_slots[slot];
    s.caption->setText(qs(caption));
    s.caption->adjustSize();
    s.caption->show();
    s.value->show();
    s.unit->show();
    s.value->showValue(QString::fromStdString(common::formatResult(value)));
}

// A zero divisor (a zero power or average voltage) has no meaningful
// reactance, and a result from huge inputs does not fit its slot; the student
// is told which and the slots keep what they showed.
bool CalculatorWindow::reportUnshowable(const std::array<double, FieldCount> &values,
                                        const std::vector<double> &results)
{
    const ResultFault fault = checkResults(values, results);
    if (fault == ResultFault::None)
        return false;
    const bool zero = fault == ResultFault::ZeroDivisor;
    QMessageBox box(QMessageBox::Warning, "Ошибка ввода данных",
                    zero ? "Деление на ноль: мощность или среднее напряжение не может быть равно нулю."
                         : "Результат слишком велик, чтобы его показать: проверьте введённые данные.",
                    QMessageBox::Ok, this);
    box.setObjectName(zero ? "DivisionByZero" : "ResultTooLarge");
    box.exec();
    return true;
}

void CalculatorWindow::readyClicked()
{
    if (m_kind == ElementKind::None)
        return;
    std::array<std::string, FieldCount> texts;
    for (size_t f = 0; f < FieldCount; ++f)
        texts[f] = m_fields[f]->text().toStdString();
    if (firstEmptyRequired(m_kind, texts)) {
        if (m_error)
            m_error->exec();
        return;
    }

    const ElementInfo &info = elementInfo(m_kind);
    std::array<double, FieldCount> values{};
    for (size_t f = 0; f < FieldCount; ++f) {
        // The generator's B is optional and converted only after slot 1 is shown.
        if (!info.required[f])
            continue;
        const auto value = common::readNumber(m_fields[f], this);
        if (!value)
            return;
        values[f] = *value;
    }
    const std::vector<double> results = compute(m_kind, values);
    if (reportUnshowable(values, results))
        return;
    for (size_t i = 0; i < results.size(); ++i)
        showSlot(i, info.slotCaptions[i], results[i]);

    if (m_kind == ElementKind::Generator && !texts[B].empty()) {
        const auto b = common::readNumber(m_fields[B], this);
        if (!b)
            return;
        values[B] = *b;
        const double x2 = generatorX2(values);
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
