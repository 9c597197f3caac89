/*
 * Builds the protection settings panel and moves its values between the fields, a settings file
 * and the SettingsTarget. buildLook() creates eight relay rows, which the other methods reach
 * through m_rows, where index 0 is relay 1. Accepting checks for empty fields, then converts the
 * texts and hands the numbers to the target. Saving and loading pass the texts and check boxes
 * through m_record without converting them, so a loaded file still has to be accepted before its
 * currents and delays are handed over. File dialogs and error messages go through m_prompts, which
 * can be replaced.
 */
#include "protectionsettingspanel.h"

#include "appsetup.h"
#include "conversion.h"
#include "numericedit.h"
#include "numtext.h"

#include "kit/flatbutton.h"
#include "kit/palette.h"
#include "kit/save/savefile.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>


namespace kestrum {

namespace palette = kit::palette;

namespace {

const QColor kBackground(0x00, 0x6F, 0x6F);
const QColor kStrip(0x9E, 0x9E, 0x9E);
const QColor kHeader(0xF0, 0xF0, 0xF0);
const QColor kCurrentBase(0xF2, 0xF9, 0xFF);
const QColor kCurrentText(0x00, 0x00, 0x80);
const QColor kTimeBase(0xF8, 0xF1, 0xF1);
const QColor kTimeText(0x80, 0x00, 0x00);

const QString kTitle = QStringLiteral("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ");
// The spaces place the headings, and buildLook() finds each column by searching this string for
// its words. Change a word here and there together: if the search fails, left(-1) returns the
// whole string and the column lands past the last heading.
const QString kColumns = QStringLiteral(
    "       Защита               I сраб., kA        Т сраб., с.    Вкл РЗ   Вкл KW");

constexpr int kWidth = 600;
constexpr int kHeight = 404;
constexpr int kRowsLeft = 8;
constexpr int kRowsWidth = 440;
// Row i starts at 66 + i * 41. The eighth starts at 353 and ends at 388, which leaves 16 pixels
// below it in the 404 pixel panel.
constexpr int kRowsTop = 66;
constexpr int kRowPitch = 41;
constexpr int kRowHeight = 35;
constexpr int kFieldHeight = 23;

// The small relay emblem in the panel's top right corner: a relay coil with
// its trip arrow, drawn so it stays sharp at any scale.
class Emblem : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Coil and arrow are placed as fractions of the inset rectangle, so they scale with the
    // widget; pen widths, the corner radius and the lead's end stay in fixed pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(palette::white, 2));
        p.setBrush(QColor(0x00, 0x53, 0x53));
        p.drawRoundedRect(r, 8, 8);
        const QRectF coil(r.left() + r.width() * 0.18, r.top() + r.height() * 0.3,
                          r.width() * 0.34, r.height() * 0.4);
        p.setBrush(palette::silver);
        p.setPen(QPen(palette::white, 1.5));
        p.drawRect(coil);
        p.drawLine(QPointF(coil.left(), coil.center().y()), QPointF(r.left() + 6, coil.center().y()));
        QPainterPath bolt;
        const qreal x = r.left() + r.width() * 0.62;
        bolt.moveTo(x + r.width() * 0.14, r.top() + r.height() * 0.18);
        bolt.lineTo(x, r.top() + r.height() * 0.54);
        bolt.lineTo(x + r.width() * 0.12, r.top() + r.height() * 0.5);
        bolt.lineTo(x + r.width() * 0.04, r.top() + r.height() * 0.84);
        bolt.lineTo(x + r.width() * 0.24, r.top() + r.height() * 0.42);
        bolt.lineTo(x + r.width() * 0.12, r.top() + r.height() * 0.46);
        bolt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(palette::yellow);
        p.drawPath(bolt);
    }
};

// Changes one colour role and keeps the rest of the widget's palette. For a child widget the
// Window role shows only if autoFillBackground is on, which is why the callers set it.
void paint(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void styleField(QLineEdit *field, const QColor &base, const QColor &text)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
    field->setFont(common::sansFont(13, true));
}

} // namespace

ProtectionSettingsPanel::ProtectionSettingsPanel(SettingsTarget &target, QWidget *parent)
    : TrainerDialog(parent, FixedSize | Qt::CustomizeWindowHint, Escape::Closes, Showing::AsDialog)
    , m_target(target)
    , m_prompts(std::make_unique<DesktopSettingsPrompts>())
{
    setObjectName(QStringLiteral("TFormNastrRZ"));
    // The title bar stays blank (the panel carries its own title); an empty
    // title would make the window system show the program's name instead.
    setWindowTitle(QStringLiteral(" "));
    setAccessibleName(kTitle);
    setModal(false);
    setFixedSize(kWidth, kHeight);
    // Without tracking, moves would arrive only while a button is held, and leaving a caption for
    // the bare background would not restore it.
    setMouseTracking(true);
    buildLook();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // size() is already final here because setFixedSize() ran above. With no primary screen,
        // the position is left to the window system.
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

ProtectionSettingsPanel::~ProtectionSettingsPanel() = default;

// Builds the widgets in dependency order: the header first, since its font metrics give the column
// positions, then the rows, then the Enter chain that links their fields, and last the buttons.
void ProtectionSettingsPanel::buildLook()
{
    setAutoFillBackground(true);
    paint(this, QPalette::Window, kBackground);
    setFont(common::sansFont(12));

    auto *title = new QLabel(kTitle, this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setGeometry(kRowsLeft, 8, kRowsWidth, 28);
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    title->setFont(common::sansFont(15, true));
    paint(title, QPalette::WindowText, palette::white);

    auto *columns = new QLabel(kColumns, this);
    columns->setObjectName(QStringLiteral("HeaderLabel"));
    columns->setFont(common::sansFont(12));
    columns->setGeometry(kRowsLeft, 40, kRowsWidth, 20);
    columns->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    columns->setAutoFillBackground(true);
    paint(columns, QPalette::Window, kHeader);
    paint(columns, QPalette::WindowText, Qt::black);

    // Each column sits under its heading, wherever the font puts the words.
    const QFontMetrics metrics(columns->font());
    const int frame = columns->frameWidth();
    // Gives the x of a heading word inside the header label. The row strips start at the same
    // kRowsLeft as the header, so the value also serves as an x inside a strip.
    auto columnAt = [&](const QString &word) {
        return frame + metrics.horizontalAdvance(kColumns.left(kColumns.indexOf(word)));
    };
    const int labelX = columnAt(QStringLiteral("Защита"));
    const int currentX = columnAt(QStringLiteral("I сраб")) - 4;
    const int timeX = columnAt(QStringLiteral("Т сраб")) - 4;
    // The check box columns start 7 pixels left of the middle of their heading, not at its first
    // letter.
    const int relayX = columnAt(QStringLiteral("Вкл РЗ")) +
                       metrics.horizontalAdvance(QStringLiteral("Вкл РЗ")) / 2 - 7;
    const int kwX = columnAt(QStringLiteral("Вкл KW")) +
                    metrics.horizontalAdvance(QStringLiteral("Вкл KW")) / 2 - 7;
    // The widths come from the distance to the next column, leaving gaps of 16 and 22 pixels, so
    // the fields follow the font along with the headings.
    const int currentWidth = timeX - currentX - 16;
    const int timeWidth = relayX - timeX - 22;

    for (int i = 0; i < SettingsRecord::Relays; ++i) {
        const int relay = i + 1;
        const QString n = QString::number(relay);
        auto *strip = new QFrame(this);
        // The object names carry the relay number from 1 to 8, and findChild() lookups depend on
        // them, so IRZ3 is the current field in m_rows[2].
        strip->setObjectName(QStringLiteral("RowRZ") + n);
        strip->setGeometry(kRowsLeft, kRowsTop + i * kRowPitch, kRowsWidth, kRowHeight);
        strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
        strip->setAutoFillBackground(true);
        paint(strip, QPalette::Window, kStrip);

        auto *label = new QLabel(QStringLiteral("РЗ ") + n, strip);
        label->setFont(common::sansFont(13, true));
        paint(label, QPalette::WindowText, palette::white);
        label->setGeometry(labelX, 0, currentX - labelX, kRowHeight);

        Row &row = m_rows[size_t(i)];
        row.current = new common::NumericEdit(strip);
        row.current->setObjectName(QStringLiteral("IRZ") + n);
        row.current->setAccessibleName(QStringLiteral("IRZ") + n);
        row.current->setAccessibleDescription(QStringLiteral("IRZ") + n);
        row.current->setGeometry(currentX, (kRowHeight - kFieldHeight) / 2, currentWidth, kFieldHeight);
        styleField(row.current, kCurrentBase, kCurrentText);

        // The load feeders' delays are preset from the variant and take any
        // text; the others are numeric fields.
        if (relay <= 6)
            row.time = new common::NumericEdit(strip);
        else
            row.time = new QLineEdit(strip);
        row.time->setObjectName(QStringLiteral("TRZ") + n);
        row.time->setAccessibleName(QStringLiteral("TRZ") + n);
        row.time->setAccessibleDescription(QStringLiteral("TRZ") + n);
        row.time->setGeometry(timeX, (kRowHeight - kFieldHeight) / 2, timeWidth, kFieldHeight);
        styleField(row.time, kTimeBase, kTimeText);

        row.relay = new QCheckBox(strip);
        row.relay->setObjectName(QStringLiteral("VkRZ") + n);
        row.relay->setAccessibleName(QStringLiteral("VkRZ") + n);
        row.relay->setAccessibleDescription(QStringLiteral("VkRZ") + n);
        row.relay->setChecked(kRelayInServiceAtStart);
        row.relay->setGeometry(relayX, (kRowHeight - 20) / 2, 20, 20);
        row.relay->setCursor(Qt::PointingHandCursor);

        row.directional = new QCheckBox(strip);
        row.directional->setObjectName(QStringLiteral("VkKW") + n);
        row.directional->setAccessibleName(QStringLiteral("VkKW") + n);
        row.directional->setAccessibleDescription(QStringLiteral("VkKW") + n);
        row.directional->setChecked(kDirectionalAtStart);
        // Relays 7 and 8 get the box too, so every Row has all its widgets, but it is disabled.
        // Its checked state means nothing, and directionalEnabled() returns false for them.
        row.directional->setEnabled(relay <= 6);
        row.directional->setGeometry(kwX, (kRowHeight - 20) / 2, 20, 20);
        row.directional->setCursor(Qt::PointingHandCursor);
    }

    // The Enter chain runs down the rows and skips the preset TRZ7 and TRZ8.
    for (int i = 0; i < SettingsRecord::Relays; ++i) {
        Row &row = m_rows[size_t(i)];
        if (i < 6) {
            // The order is IRZ1, TRZ1, IRZ2 and so on to TRZ6, then IRZ7 and IRZ8.
            row.current->setEnterNext(row.time);
            // The cast holds only because the loop above makes the time field a NumericEdit for
            // relays 1 to 6, which are indexes 0 to 5 here. The two conditions must change
            // together.
            static_cast<common::NumericEdit *>(row.time)->setEnterNext(m_rows[size_t(i) + 1].current);
        } else if (i == 6) {
            row.current->setEnterNext(m_rows[7].current);
        }
    }
    // Enter in the last field ends the chain at the accept button's caption. m_accept is not
    // created yet, but the lambda reads the member only when Enter is pressed.
    connect(m_rows[7].current, &common::NumericEdit::enterPressed, this,
            [this] { m_accept->setCaptionColor(palette::white); });

    auto *emblem = new Emblem(this);
    emblem->setObjectName(QStringLiteral("Image1"));
    emblem->setGeometry(kRowsLeft + kRowsWidth + 40, 8, 90, 70);

    auto makeButton = [this](const QString &name, const QString &caption, int top,
                             const QColor &colour) {
        // The buttons fill the strip to the right of the rows: 600 - 8 - 440 - 16 = 136 pixels
        // wide.
        auto *button = new kit::FlatButton(caption, this);
        button->setObjectName(name);
        button->setAccessibleDescription(name);
        button->setGeometry(kRowsLeft + kRowsWidth + 8, top, kWidth - kRowsLeft - kRowsWidth - 16, 30);
        button->setFace(kBackground);
        button->setFont(common::sansFont(13));
        button->setCaptionColor(colour);
        return button;
    };
    // Top to bottom: the file operations under the emblem, then "Сброс
    // настроек" and "Защиты  настроены" beside the last two rows.
    struct ButtonRow {
        const char *name;
        const char *caption;
        int top;
        const QColor &colour;
        kit::FlatButton *ProtectionSettingsPanel::*button;
        void (ProtectionSettingsPanel::*clicked)();
    };
    // Each entry names the member that will hold the button and the method its click runs. The
    // last two tops are 66 + 6 * 41 = 312 and 66 + 7 * 41 = 353, level with rows 7 and 8.
    const std::array<ButtonRow, 4> buttons{{
        {"SpeedButton3", "Сохранить настройки", 100, palette::white, &ProtectionSettingsPanel::m_save,
         &ProtectionSettingsPanel::saveSettings},
        {"SpeedButton4", "Загрузить настройки", 136, palette::white, &ProtectionSettingsPanel::m_load,
         &ProtectionSettingsPanel::loadSettings},
        {"SpeedButton2", "Сброс настроек", kRowsTop + 6 * kRowPitch, palette::silver,
         &ProtectionSettingsPanel::m_reset, &ProtectionSettingsPanel::resetClicked},
        {"SpeedButton1", "Защиты  настроены", kRowsTop + 7 * kRowPitch, palette::white,
         &ProtectionSettingsPanel::m_accept, &ProtectionSettingsPanel::acceptClicked},
    }};
    for (const ButtonRow &row : buttons) {
        kit::FlatButton *button =
            makeButton(QString::fromUtf8(row.name), QString::fromUtf8(row.caption), row.top, row.colour);
        this->*row.button = button;
        connect(button, &kit::FlatButton::clicked, this, row.clicked);
    }
    // The filters can be installed only now that the loop has set both members. The file buttons
    // have no hover effect and need none.
    m_accept->installEventFilter(this);
    m_reset->installEventFilter(this);
}

void ProtectionSettingsPanel::setCaption(kit::FlatButton *button, const QColor &colour, bool bold)
{
    button->setCaptionColor(colour);
    button->setCaptionBold(bold);
}

// Each call writes the variant's t1 and t2 into TRZ7 and TRZ8 again, replacing whatever was typed
// there; the other fields keep their contents. Focus goes to IRZ1, the start of the Enter chain.
void ProtectionSettingsPanel::showPanel(double t1, double t2)
{
    show();
    raise();
    activateWindow();
    presetLoadDelays(t1, t2);
    m_rows[0].current->setFocus(Qt::OtherFocusReason);
}

void ProtectionSettingsPanel::presetLoadDelays(double t1, double t2)
{
    m_rows[6].time->setText(QString::fromStdString(common::formatGeneral(t1)));
    m_rows[7].time->setText(QString::fromStdString(common::formatGeneral(t2)));
}

bool ProtectionSettingsPanel::relayEnabled(int relay) const
{
    // Relay numbers outside 1 to 8 give false, which also keeps relay - 1 from wrapping round when
    // it becomes an unsigned index.
    if (relay < 1 || relay > SettingsRecord::Relays)
        return false;
    return m_rows[size_t(relay - 1)].relay->isChecked();
}

bool ProtectionSettingsPanel::directionalEnabled(int relay) const
{
    if (relay < 1 || relay > 6)
        return false;
    return m_rows[size_t(relay - 1)].directional->isChecked();
}

// A null pointer is ignored and the current prompts stay, because the other methods use m_prompts
// without testing it.
void ProtectionSettingsPanel::setPrompts(std::unique_ptr<SettingsPrompts> prompts)
{
    if (prompts)
        m_prompts = std::move(prompts);
}

QString ProtectionSettingsPanel::startDirectory()
{
    return kit::save::startFolder();
}

QString ProtectionSettingsPanel::currentFieldName(int relay)
{
    return QStringLiteral("Ток срабатывания РЗ%1").arg(relay);
}

QString ProtectionSettingsPanel::timeFieldName(int relay)
{
    return QStringLiteral("Время срабатывания РЗ%1").arg(relay);
}

// Accepting, saving or loading can be invoked while the panel is hidden. The message then belongs
// to the parent window if there is one, and otherwise to the panel itself.
QWidget *ProtectionSettingsPanel::dialogParent()
{
    if (isVisible() || !parentWidget())
        return this;
    return parentWidget();
}

// Reports text that does not convert before returning an empty optional, so callers only have to
// stop and must not show a second message.
std::optional<double> ProtectionSettingsPanel::convert(const QLineEdit *field)
{
    const auto value = common::toNumber(field->text());
    if (!value)
        m_prompts->conversionError(dialogParent(), field->text());
    return value;
}

// Works in three passes: look for empty fields, hand over all currents, then all delays. An empty
// required field stops it before anything has reached the target.
void ProtectionSettingsPanel::acceptClicked()
{
    struct Required {
        QLineEdit *field;
        QString name;
    };
    // Eight currents and six delays make 14. The delays of relays 7 and 8 are left out of this
    // test, but they still go through convert() in the last pass.
    std::array<Required, 14> required{};
    size_t count = 0;
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        const Row &row = m_rows[size_t(relay - 1)];
        required[count++] = {row.current, currentFieldName(relay)};
        if (relay <= 6)
            required[count++] = {row.time, timeFieldName(relay)};
    }
    // Fields are tested relay by relay, current before delay, and only the first empty one is
    // reported. A field holding just a space is not empty and goes on to the conversion.
    for (const Required &check : required) {
        if (check.field->text().isEmpty()) {
            m_target.showInputError(check.name, check.field);
            return;
        }
    }

    // Each value is handed over as soon as it converts, so a bad one stops
    // the operation with the earlier ones already stored.
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        const auto value = convert(m_rows[size_t(relay - 1)].current);
        if (!value)
            return;
        m_target.setPickupCurrent(relay, *value);
    }
    // Delays start only after all eight currents are stored, so a bad TRZ1 leaves every new
    // current in place and every delay as it was.
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        const auto seconds = convert(m_rows[size_t(relay - 1)].time);
        if (!seconds)
            return;
        m_target.setTripDelay(relay, *seconds);
    }
    // Reached only when all 16 values have converted; after any earlier return the panel stays
    // open for correction.
    m_target.settingsAccepted();
    hide();
}

// Clears the TRZ7 and TRZ8 presets as well; presetLoadDelays() puts them back. The target is told
// last, when the fields and switches are already in their reset state.
void ProtectionSettingsPanel::resetClicked()
{
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        Row &row = m_rows[size_t(relay - 1)];
        row.current->clear();
        row.time->clear();
        row.relay->setChecked(false);
        if (relay <= 6)
            row.directional->setChecked(false);
    }
    m_target.protectionWithdrawn();
}

// Copies the panel into m_record as text: a check box becomes "1" or "0", and fields are stored
// unconverted, so unfinished input can be saved too.
void ProtectionSettingsPanel::takeRecordFromPanel()
{
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        const Row &row = m_rows[size_t(relay - 1)];
        m_record.flags[size_t(SettingsRecord::relayFlag(relay))] =
            row.relay->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        // A negative index means that the record has no directional flag for this relay.
        if (const int kw = SettingsRecord::directionalFlag(relay); kw >= 0)
            m_record.flags[size_t(kw)] =
                row.directional->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        const Row &row = m_rows[size_t(relay - 1)];
        // Text longer than the record's width is cut, so the file holds only its leading
        // characters.
        m_record.current[size_t(relay - 1)] = row.current->text().left(SettingsRecord::CurrentWidth);
        m_record.time[size_t(relay - 1)] = row.time->text().left(SettingsRecord::TimeWidth);
    }
}

// The reverse of takeRecordFromPanel(). Any flag other than "1" clears its box. The fields are
// only filled; handing the currents and delays to the target still takes acceptClicked().
void ProtectionSettingsPanel::fillPanelFromRecord()
{
    const QString checked = QStringLiteral("1");
    for (int relay = 1; relay <= SettingsRecord::Relays; ++relay) {
        Row &row = m_rows[size_t(relay - 1)];
        row.current->setText(m_record.current[size_t(relay - 1)]);
        row.time->setText(m_record.time[size_t(relay - 1)]);
        row.relay->setChecked(m_record.flags[size_t(SettingsRecord::relayFlag(relay))] == checked);
        if (const int kw = SettingsRecord::directionalFlag(relay); kw >= 0)
            row.directional->setChecked(m_record.flags[size_t(kw)] == checked);
    }
}

void ProtectionSettingsPanel::saveSettings()
{
    // The record is taken before the file is chosen, so cancelling the dialog leaves m_record
    // updated but no file written.
    takeRecordFromPanel();
    const QString path = m_prompts->saveFileName(dialogParent(), startDirectory());
    if (path.isEmpty())
        return;
    // An engaged optional carries the error text; the target hears of the save only when there is
    // none.
    if (const auto error = saveSettingsFile(path, m_record))
        m_prompts->fileError(dialogParent(), *error);
    else
        m_target.settingsFileSaved(path);
}

void ProtectionSettingsPanel::loadSettings()
{
    // Cancelling a file dialog changes nothing: what the student typed stays.
    const QString path = m_prompts->openFileName(dialogParent(), startDirectory());
    if (path.isEmpty())
        return;
    // On failure the method returns before fillPanelFromRecord(), so the fields still show what
    // was there.
    if (const auto error = loadSettingsFile(path, m_record)) {
        m_prompts->fileError(dialogParent(), *error);
        return;
    }
    // The target is told before the fields are filled, so during this call the panel still shows
    // the old values.
    m_target.settingsFileLoaded(path);
    fillPanelFromRecord();
}

// Only watches the two buttons: the event is passed on to the base class in every case, so clicks
// and the buttons' own handling go on as usual.
bool ProtectionSettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (watched == m_accept)
            acceptHovered();
        else if (watched == m_reset)
            resetHovered();
    }
    return TrainerDialog::eventFilter(watched, event);
}

void ProtectionSettingsPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over the rows and buttons arrive here too; only the bare
    // background restores the captions.
    if (!childAt(event->position().toPoint()))
        backgroundHovered();
    TrainerDialog::mouseMoveEvent(event);
}

// Only this caption changes. It stays highlighted after the pointer leaves the button, until
// backgroundHovered() runs.
void ProtectionSettingsPanel::acceptHovered()
{
    setCaption(m_accept, palette::lime, true);
}

void ProtectionSettingsPanel::resetHovered()
{
    setCaption(m_reset, palette::yellow, true);
}

// These colours must match the ones the button table in buildLook() gives the two buttons, or the
// captions would not return to their first look.
void ProtectionSettingsPanel::backgroundHovered()
{
    setCaption(m_accept, palette::white, false);
    setCaption(m_reset, palette::silver, false);
}

} // namespace kestrum
