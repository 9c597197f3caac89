/*
 * Drives the protection settings panel through its own widgets and checks what it shows, keeps in
 * its record, writes to disk and hands on. Two fakes stand at its edges: one plays the main window
 * and logs calls in order, the other answers the dialogs from a script. The test object, its
 * target log and its folder outlive the single tests, while init() and cleanup() give each run a
 * new parent window, panel and prompts. A typical test types into widgets found by object name,
 * calls a slot of the panel and compares logs, record or file bytes. The last two tests use the
 * desktop prompts instead and reach the modal dialog through a zero timer that fires inside its
 * event loop.
 */
#include "protectionsettingspanel.h"

#include "appsetup.h"
#include "dialogs.h"

#include "kit/findcontrol.h"
#include "kit/palette.h"
#include "kit/save/savefile.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace palette = kit::palette;
using kestrum::SettingsRecord;
using kestrum::ProtectionSettingsPanel;

namespace {

// Records what the panel hands to the main window, in order.
class FakeTarget : public kestrum::SettingsTarget {
public:
    void setPickupCurrent(int relay, double value) override
    {
        // The log keeps only the kind and the relay number, as in "I3"; the value goes into the
        // map. Order and values can then be checked separately.
        calls << QStringLiteral("I%1").arg(relay);
        pickup[relay] = value;
    }
    void setTripDelay(int relay, double seconds) override
    {
        calls << QStringLiteral("T%1").arg(relay);
        delay[relay] = seconds;
    }
    void settingsAccepted() override { calls << QStringLiteral("configured"); }
    void protectionWithdrawn() override { calls << QStringLiteral("withdrawn"); }
    void showInputError(const QString &fieldName, QWidget *field) override
    {
        calls << QStringLiteral("error");
        errors << fieldName;
        // Without an owner the error is only logged, which is enough where focus does not matter.
        // With one, a modal dialog really takes the activation away from the panel, so a test can
        // see whether it comes back.
        if (dialogOwner) {
            // The real error dialog, modal over the main window.
            kestrum::InputErrorDialog dialog(dialogOwner);
            // Queued before the dialog starts: the zero timer fires once the dialog's own event
            // loop runs and closes it, so the test does not wait for a person.
            QTimer::singleShot(0, &dialog, &QDialog::accept);
            dialog.reportEmptyInOwnWindow(fieldName, field);
        }
    }

    QStringList calls;
    QStringList errors;
    QMap<int, double> pickup;
    QMap<int, double> delay;        // seconds
    QWidget *dialogOwner = nullptr; // set: showInputError runs a modal dialog
};

// Answers the panel's dialogs from a script instead of a person.
class FakePrompts : public kestrum::SettingsPrompts {
public:
    QString saveFileName(QWidget *parent, const QString &startDir) override
    {
        asked << QStringLiteral("save");
        // Parents go into one list for the file dialogs and the file error box alike, so its
        // length also tells how many of these were opened.
        parents << parent;
        startDirs << startDir;
        return answer;
    }
    QString openFileName(QWidget *parent, const QString &startDir) override
    {
        asked << QStringLiteral("open");
        parents << parent;
        startDirs << startDir;
        // The file still exists when the panel asks for a name and is gone when the panel gets the
        // answer, so the failure falls on the read.
        if (answerVanishes)
            QFile::remove(answer); // gone between the dialog and the read
        return answer;
    }
    void fileError(QWidget *parent, const QString &text) override
    {
        parents << parent;
        fileErrors << text;
    }
    // Logs the text alone; the parent is not recorded here, so tests of the parents list say
    // nothing about this box.
    void conversionError(QWidget *, const QString &text) override { conversionErrors << text; }

    // Empty after construction, so a test that sets no answer plays a cancelled dialog. The value
    // stays until it is changed: two operations in a row get the same path.
    QString answer; // empty: the student cancels
    bool answerVanishes = false;
    QStringList asked;
    QStringList startDirs;
    QList<QWidget *> parents;
    QStringList fileErrors;
    QStringList conversionErrors;
};

// Gives an empty array both for an empty file and for one that cannot be opened; a test that must
// tell these apart has to check for the file itself.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, since WriteOnly truncates. QVERIFY returns from this helper only:
// after a failed open the test is marked as failed, but its caller still runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and takes a slot ending in
// _data as the source of rows for the one of the same name. init() and cleanup() run around each
// row, not just around each function. Because the class is declared in a source file with
// Q_OBJECT, the generated .moc has to be included at the end.
class ProtectionSettingsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmptyWithRelaysOnAndDirectionsOff();
    void controlsCarryTheirNames();
    void captions_data();
    void captions();
    void colours_data();
    void colours();
    void enterChain_data();
    void enterChain();
    void enterInLastCurrentFieldWhitensConfigured();
    void emptyFieldIsReported_data();
    void emptyFieldIsReported();
    void handsSettingsOverInOrder();
    void delays_data();
    void delays();
    void conversionFailureKeepsWhatWasStored_data();
    void conversionFailureKeepsWhatWasStored();
    void resetClearsPanelAndWithdrawsProtection();
    void showPanelPresetsLoadDelaysAndFocusesFirstField();
    void boxesAreReadLive();
    void saveWritesTheCutTexts();
    void saveOverExistingFileReplacesIt();
    void saveCancelledKeepsPanelImageInRecord();
    void loadCancelledLeavesThePanelAsItWas_data();
    void loadCancelledLeavesThePanelAsItWas();
    void loadReplacesThePanelWithTheFile();
    void loadFlags_data();
    void loadFlags();
    void loadTwentyNineLines();
    void failedLoadLeavesPanel();
    void loadOfAFileThatVanishedSaysItIsGone();
    void saveOntoAFolderIsReported();
    void fileOperationsWorkWhileHidden();
    void hoverColours();
    void hoveredButtonKeepsThePanelColour_data();
    void hoveredButtonKeepsThePanelColour();
    void titleBarShowsNoCaption();
    void desktopFileDialogs_data();
    void desktopFileDialogs();
    void desktopFileErrorNamesTheFile();

private:
    QLineEdit *field(const QString &name) const { return kit::testing::findControl<QLineEdit>(m_panel, name); }
    QCheckBox *box(const QString &name) const { return kit::testing::findControl<QCheckBox>(m_panel, name); }
    QToolButton *button(int n) const
    {
        return kit::testing::findControl<QToolButton>(m_panel, QStringLiteral("SpeedButton%1").arg(n));
    }
    void fillAll();
    // All sixteen fields empty and all fourteen loadable boxes unchecked.
    void verifyEmptyPanel();
    // Every field's text and every box's state, in row order.
    QStringList panelImage() const;

    QWidget *m_main = nullptr;
    // The panel holds a reference to this member, so it must keep its address; init() therefore
    // assigns a new value to it instead of creating another object.
    FakeTarget m_target;
    ProtectionSettingsPanel *m_panel = nullptr;
    // A plain view of the prompts that the panel owns. It is valid as long as the panel lives and
    // nobody calls setPrompts() again.
    FakePrompts *m_prompts = nullptr;
    // One folder for the whole run: files of earlier tests stay in it. Tests therefore use file
    // names of their own, and "absent.ust" must not be created by any of them, since two tests
    // rely on its absence.
    QTemporaryDir m_dir;
};

void ProtectionSettingsPanelTest::init()
{
    // Drops the calls, errors, values and dialog owner left by the run before; otherwise
    // comparisons of the full call list would see old entries.
    m_target = FakeTarget();
    m_main = new QWidget;
    m_main->resize(200, 100);
    m_panel = new ProtectionSettingsPanel(m_target, m_main);
    auto prompts = std::make_unique<FakePrompts>();
    // The pointer has to be taken before the move, after which the local unique_ptr is empty.
    m_prompts = prompts.get();
    m_panel->setPrompts(std::move(prompts));
}

void ProtectionSettingsPanelTest::cleanup()
{
    delete m_main; // owns the panel
    m_main = nullptr;
    m_panel = nullptr;
}

// Gives the sixteen fields valid texts, so that a test can spoil one and know that it alone is the
// cause. The currents have at most four characters and the times at most three, so a save keeps
// them whole. TRZ5 holds "0", which counts as filled in.
void ProtectionSettingsPanelTest::fillAll()
{
    const char *currents[] = {"0,45", "1,2", "0,88", "2,75", "0,6", "1,05", "0,3", "0,35"};
    const char *times[] = {"1,5", "1", "0,5", "2", "0", "2,5", "1", "0,5"};
    for (int n = 1; n <= 8; ++n) {
        field(QStringLiteral("IRZ%1").arg(n))->setText(QString::fromLatin1(currents[n - 1]));
        field(QStringLiteral("TRZ%1").arg(n))->setText(QString::fromLatin1(times[n - 1]));
    }
}

// As in writeAll(), a failed check leaves only this helper; the number printed with it is the
// relay. VkKW7 and VkKW8 are left out because the file has no line for them.
void ProtectionSettingsPanelTest::verifyEmptyPanel()
{
    for (int n = 1; n <= 8; ++n) {
        QVERIFY2(field(QStringLiteral("IRZ%1").arg(n))->text().isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(field(QStringLiteral("TRZ%1").arg(n))->text().isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(!box(QStringLiteral("VkRZ%1").arg(n))->isChecked(), qPrintable(QString::number(n)));
        if (n <= 6)
            QVERIFY2(!box(QStringLiteral("VkKW%1").arg(n))->isChecked(), qPrintable(QString::number(n)));
    }
}

// Four entries for each relay, 32 in total: current, time, then the two boxes as "on" or "off". It
// includes the disabled VkKW7 and VkKW8, so a change to those shows up as well.
QStringList ProtectionSettingsPanelTest::panelImage() const
{
    QStringList image;
    for (int n = 1; n <= 8; ++n) {
        image << field(QStringLiteral("IRZ%1").arg(n))->text() << field(QStringLiteral("TRZ%1").arg(n))->text();
        for (const QString &name : {QStringLiteral("VkRZ%1"), QStringLiteral("VkKW%1")})
            image << (box(name.arg(n))->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return image;
}

void ProtectionSettingsPanelTest::startsEmptyWithRelaysOnAndDirectionsOff()
{
    QVERIFY(!m_panel->isVisible());
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(field(QStringLiteral("IRZ%1").arg(n))->text().isEmpty());
        QVERIFY(field(QStringLiteral("TRZ%1").arg(n))->text().isEmpty());
        QVERIFY(box(QStringLiteral("VkRZ%1").arg(n))->isChecked());
        QVERIFY(!box(QStringLiteral("VkKW%1").arg(n))->isChecked());
        // Relays 7 and 8 have no directional element: their boxes exist and can be found, but are
        // disabled.
        QCOMPARE(box(QStringLiteral("VkKW%1").arg(n))->isEnabled(), n <= 6);
        QVERIFY(m_panel->relayEnabled(n));
        QVERIFY(!m_panel->directionalEnabled(n));
    }
    // Building the panel must not copy its starting boxes into the record, which stays at its
    // default until a save or a load.
    QCOMPARE(m_panel->record(), SettingsRecord{});
}

void ProtectionSettingsPanelTest::controlsCarryTheirNames()
{
    for (const char *prefix : {"IRZ", "TRZ", "VkRZ", "VkKW"}) {
        for (int n = 1; n <= 8; ++n) {
            const QString name = QString::fromLatin1(prefix) + QString::number(n);
            auto *widget = m_panel->findChild<QWidget *>(name);
            QVERIFY2(widget, qPrintable(name));
            QCOMPARE(widget->accessibleName(), name);
            QCOMPARE(widget->accessibleDescription(), name);
        }
    }
    // The two spaces inside the first caption are part of the text; the comparison is exact.
    const QStringList captions = {"Защиты  настроены", "Сброс настроек", "Сохранить настройки",
                                  "Загрузить настройки"};
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(button(n)->text(), captions[n - 1]);
        QCOMPARE(button(n)->accessibleName(), captions[n - 1]);
    }
    QCOMPARE(m_panel->accessibleName(), QStringLiteral("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ"));
}

void ProtectionSettingsPanelTest::captions_data()
{
    QTest::addColumn<QString>("parent"); // object name of the label's parent
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("title") << "TFormNastrRZ" << "ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ";
    QTest::newRow("header") << "TFormNastrRZ"
                            << "       Защита               I сраб., kA        Т сраб., с.    Вкл РЗ   Вкл KW";
    // clang-format on
    for (int n = 1; n <= 8; ++n)
        QTest::newRow(qPrintable(QStringLiteral("row %1").arg(n)))
            << QStringLiteral("RowRZ%1").arg(n) << QStringLiteral("РЗ %1").arg(n);
}

void ProtectionSettingsPanelTest::captions()
{
    QFETCH(QString, parent);
    QFETCH(QString, text);
    // findChild() searches descendants only and would not find the panel under its own name, so
    // that name is handled apart.
    QWidget *owner = parent == m_panel->objectName() ? m_panel : m_panel->findChild<QWidget *>(parent);
    QVERIFY(owner);
    QStringList shown;
    // Only direct children count, so a label that has slipped into another row or out of its strip
    // is not accepted just because its text exists somewhere in the panel.
    for (const QLabel *label : owner->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        shown << label->text();
    QVERIFY2(shown.contains(text), qPrintable(shown.join(u'|')));
}

void ProtectionSettingsPanelTest::colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    const auto window = int(QPalette::Window);
    QTest::newRow("background") << "TFormNastrRZ" << window << QColor(0x00, 0x6F, 0x6F);
    QTest::newRow("header") << "HeaderLabel" << window << QColor(0xF0, 0xF0, 0xF0);
    QTest::newRow("title") << "TitleLabel" << int(QPalette::WindowText) << palette::white;
    // The first and the last row stand for the eight; a row colour that differs only in between
    // would not be noticed here.
    for (int n : {1, 8}) {
        const QString row = QString::number(n);
        QTest::newRow(qPrintable("strip " + row)) << "RowRZ" + row << window << QColor(0x9E, 0x9E, 0x9E);
        QTest::newRow(qPrintable("IRZ base " + row)) << "IRZ" + row << int(QPalette::Base) << QColor(0xF2, 0xF9, 0xFF);
        QTest::newRow(qPrintable("IRZ text " + row)) << "IRZ" + row << int(QPalette::Text) << palette::navy;
        QTest::newRow(qPrintable("TRZ base " + row)) << "TRZ" + row << int(QPalette::Base) << QColor(0xF8, 0xF1, 0xF1);
        QTest::newRow(qPrintable("TRZ text " + row)) << "TRZ" + row << int(QPalette::Text) << palette::maroon;
    }
    // Buttons are compared by their resting caption colour. The reset button rests in silver and
    // the other three in white, the colours that the hover tests expect to return.
    const auto caption = int(QPalette::ButtonText);
    QTest::newRow("configured") << "SpeedButton1" << caption << palette::white;
    QTest::newRow("reset") << "SpeedButton2" << caption << palette::silver;
    QTest::newRow("save") << "SpeedButton3" << caption << palette::white;
    QTest::newRow("load") << "SpeedButton4" << caption << palette::white;
}

void ProtectionSettingsPanelTest::colours()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    QWidget *widget = name == m_panel->objectName() ? m_panel : m_panel->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->palette().color(QPalette::ColorRole(role)), colour);
    if (name.startsWith(QStringLiteral("IRZ")) || name.startsWith(QStringLiteral("TRZ")))
        QVERIFY(widget->font().bold()); // the values are typed in bold
}

void ProtectionSettingsPanelTest::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // empty: the focus stays
    // Enter goes from current to time and on to the next relay up to TRZ6, then from IRZ7 straight
    // to IRZ8. TRZ7 and TRZ8, which showPanel() fills in, are not stops on the way; Enter in them,
    // or in IRZ8, leaves the focus where it is. The 14 names give 13 rows of neighbours, and the
    // three rows below cover the ends.
    const QStringList chain = {"IRZ1", "TRZ1", "IRZ2", "TRZ2", "IRZ3", "TRZ3", "IRZ4",
                               "TRZ4", "IRZ5", "TRZ5", "IRZ6", "TRZ6", "IRZ7", "IRZ8"};
    for (int i = 0; i + 1 < chain.size(); ++i)
        QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[i + 1];
    // clang-format off
    QTest::newRow("IRZ8") << "IRZ8" << "";
    QTest::newRow("TRZ7") << "TRZ7" << "";
    QTest::newRow("TRZ8") << "TRZ8" << "";
    // clang-format on
}

void ProtectionSettingsPanelTest::enterChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    m_panel->show();
    m_panel->activateWindow();
    // QApplication::focusWidget() reports a field only while its window is active, so the test
    // must not go on before the activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(m_panel));
    field(from)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field(from));
    QTest::keyClick(field(from), Qt::Key_Return);
    // An empty target means that the focus is still in the starting field. The move has to happen
    // while the key event is handled, as this comparison does not wait.
    QCOMPARE(QApplication::focusWidget(), to.isEmpty() ? field(from) : field(to));
    QVERIFY(m_panel->isVisible()); // Enter never closes the panel
}

void ProtectionSettingsPanelTest::enterInLastCurrentFieldWhitensConfigured()
{
    // The event is sent straight to the button, so the hover colour can be tested without showing
    // the panel or moving the pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button(1), &enter);
    QCOMPARE(button(1)->palette().color(QPalette::ButtonText), palette::lime);
    QTest::keyClick(field("IRZ8"), Qt::Key_Return);
    QCOMPARE(button(1)->palette().color(QPalette::ButtonText), palette::white);
    // Neither of these may pass for a click on the accept button: after three Enter keys the
    // target has still not been called.
    QTest::keyClick(field("IRZ7"), Qt::Key_Return);
    QTest::keyClick(field("TRZ8"), Qt::Key_Return);
    QVERIFY(m_target.calls.isEmpty());
}

void ProtectionSettingsPanelTest::emptyFieldIsReported_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("focused");
    // clang-format off
    QTest::newRow("IRZ1") << QStringList{"IRZ1"} << "Ток срабатывания РЗ1" << "IRZ1";
    QTest::newRow("TRZ1") << QStringList{"TRZ1"} << "Время срабатывания РЗ1" << "TRZ1";
    QTest::newRow("TRZ6") << QStringList{"TRZ6"} << "Время срабатывания РЗ6" << "TRZ6";
    // The fields in the list are cleared together, so the row shows which is looked at first. The
    // search goes relay by relay, current before time: with IRZ3 and TRZ2 empty, TRZ2 is named.
    // That differs from the order of handing over, where the currents of all eight relays come
    // first.
    QTest::newRow("IRZ7 before IRZ8") << QStringList{"IRZ8", "IRZ7"} << "Ток срабатывания РЗ7" << "IRZ7";
    QTest::newRow("IRZ8") << QStringList{"IRZ8"} << "Ток срабатывания РЗ8" << "IRZ8";
    QTest::newRow("TRZ2 before IRZ3") << QStringList{"IRZ3", "TRZ2"} << "Время срабатывания РЗ2" << "TRZ2";
    // clang-format on
}

void ProtectionSettingsPanelTest::emptyFieldIsReported()
{
    QFETCH(QStringList, empty);
    QFETCH(QString, reported);
    QFETCH(QString, focused);
    fillAll();
    for (const QString &name : empty)
        field(name)->clear();
    // The main window must be on screen, because the error dialog opens over it; when that closes,
    // the window system could activate the main window rather than the panel.
    m_main->show();
    m_target.dialogOwner = m_main;
    m_panel->show();
    m_panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_panel));
    m_panel->acceptClicked();
    // The error is the only call: the search for empty fields ends before the first value is
    // handed over, so the target keeps its settings untouched.
    QCOMPARE(m_target.calls, QStringList{"error"});
    QCOMPARE(m_target.errors, QStringList{reported});
    // The student types on into the named field, not into the main window.
    QTRY_VERIFY(m_panel->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), field(focused));
    QVERIFY(m_panel->isVisible());
}

void ProtectionSettingsPanelTest::handsSettingsOverInOrder()
{
    fillAll();
    // Cleared first, so that the two delays found at the end can only come from
    // presetLoadDelays(). They go there and back as text: 1.25 becomes "1,25" and is converted to
    // 1.25 again.
    field("TRZ7")->clear();
    field("TRZ8")->clear();
    m_panel->presetLoadDelays(0.5, 1.25);
    m_panel->show();
    m_panel->acceptClicked();

    QStringList expected;
    // Eight currents, then eight delays, then a single "configured": 17 calls. The acceptance
    // comes last, when the target has the full set.
    for (const char *kind : {"I", "T"})
        for (int n = 1; n <= 8; ++n)
            expected << QString::fromLatin1(kind) + QString::number(n);
    expected << "configured";
    QCOMPARE(m_target.calls, expected);
    QCOMPARE(m_target.pickup[1], 0.45);
    QCOMPARE(m_target.pickup[8], 0.35);
    QCOMPARE(m_target.delay[7], 0.5);
    QCOMPARE(m_target.delay[8], 1.25);
    QVERIFY(!m_panel->isVisible());
    QVERIFY(m_prompts->conversionErrors.isEmpty());
}

void ProtectionSettingsPanelTest::delays_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<double>("seconds");
    QTest::newRow("0,5") << "0,5" << 0.5;
    QTest::newRow("2") << "2" << 2.0;
    // Zero is a valid delay and must not be confused with an empty field.
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("1,25") << "1,25" << 1.25;
    // Six characters, twice what the file keeps of a time. Accepting reads the field itself, so
    // the full 0.0005 s arrives.
    QTest::newRow("half a millisecond") << "0,0005" << 0.0005;
}

void ProtectionSettingsPanelTest::delays()
{
    QFETCH(QString, time);
    QFETCH(double, seconds);
    fillAll();
    field("TRZ3")->setText(time);
    m_panel->acceptClicked();
    QCOMPARE(m_target.delay[3], seconds);
}

void ProtectionSettingsPanelTest::conversionFailureKeepsWhatWasStored_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    // Builds the calls expected before the failure: upTo("I", 2) gives I1, I2. For a bad time the
    // eight currents come in front, so a failure in TRZ2 leaves I1 to I8 and T1.
    auto upTo = [](const QString &kind, int last) {
        QStringList calls;
        for (int n = 1; n <= last; ++n)
            calls << kind + QString::number(n);
        return calls;
    };
    // clang-format off
    QTest::newRow("lone comma in IRZ3") << "IRZ3" << "," << upTo("I", 2);
    QTest::newRow("two commas in TRZ2") << "TRZ2" << "1,,5" << upTo("I", 8) + upTo("T", 1);
    // An empty TRZ7 is not found by the search for empty fields, which would log "error". It gets
    // as far as the conversion and fails there, with the empty text as the one reported.
    QTest::newRow("empty TRZ7") << "TRZ7" << "" << upTo("I", 8) + upTo("T", 6);
    QTest::newRow("letters in TRZ8") << "TRZ8" << "abc" << upTo("I", 8) + upTo("T", 7);
    // clang-format on
}

void ProtectionSettingsPanelTest::conversionFailureKeepsWhatWasStored()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    fillAll();
    field(fieldName)->setText(text);
    m_panel->show();
    m_panel->acceptClicked();
    // Values handed over before the bad field stay with the target; nothing is taken back. Neither
    // "configured" nor "error" follows, and the panel stays open for a correction.
    QCOMPARE(m_target.calls, calls);
    QCOMPARE(m_prompts->conversionErrors, QStringList{text});
    QVERIFY(m_panel->isVisible());
}

void ProtectionSettingsPanelTest::resetClearsPanelAndWithdrawsProtection()
{
    fillAll();
    box("VkKW2")->setChecked(true);
    m_prompts->answer = m_dir.filePath("kept.ust");
    // Saving first gives the record real content. Against a default record, the comparison below
    // could not tell a record left alone from one that the reset had cleared.
    m_panel->saveSettings();
    const SettingsRecord saved = m_panel->record();
    m_panel->show();

    m_panel->resetClicked();
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(field(QStringLiteral("IRZ%1").arg(n))->text().isEmpty());
        QVERIFY(field(QStringLiteral("TRZ%1").arg(n))->text().isEmpty());
        // After a reset the relays are out of service, unlike a new panel, where they start in
        // service.
        QVERIFY(!m_panel->relayEnabled(n));
        QVERIFY(!m_panel->directionalEnabled(n));
    }
    QCOMPARE(m_target.calls, QStringList{"withdrawn"});
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->record(), saved);

    m_panel->acceptClicked();
    QCOMPARE(m_target.errors, QStringList{"Ток срабатывания РЗ1"});
}

void ProtectionSettingsPanelTest::showPanelPresetsLoadDelaysAndFocusesFirstField()
{
    field("TRZ7")->setText("9");
    m_panel->showPanel(0.5, 1.0);
    QVERIFY(m_panel->isVisible());
    QCOMPARE(field("TRZ7")->text(), QStringLiteral("0,5"));
    // 1.0 is written as "1", without a comma or trailing zero; the "9" typed into TRZ7 before is
    // lost.
    QCOMPARE(field("TRZ8")->text(), QStringLiteral("1"));
    QVERIFY(QTest::qWaitForWindowActive(m_panel));
    QTRY_COMPARE(QApplication::focusWidget(), field("IRZ1"));

    field("TRZ8")->setText("7");
    m_panel->showPanel(0.25, 1.75); // shown again: overwritten again
    QCOMPARE(field("TRZ7")->text(), QStringLiteral("0,25"));
    QCOMPARE(field("TRZ8")->text(), QStringLiteral("1,75"));
}

void ProtectionSettingsPanelTest::boxesAreReadLive()
{
    box("VkRZ4")->setChecked(false);
    box("VkKW5")->setChecked(true);
    QVERIFY(!m_panel->relayEnabled(4));
    QVERIFY(m_panel->directionalEnabled(5));
    box("VkKW7")->setChecked(true); // disabled in the window, but never counts
    QVERIFY(!m_panel->directionalEnabled(7));
    // Numbers outside 1 to 8 answer false instead of reaching past the eight rows.
    QVERIFY(!m_panel->relayEnabled(0));
    QVERIFY(!m_panel->relayEnabled(9));
}

void ProtectionSettingsPanelTest::saveWritesTheCutTexts()
{
    fillAll();
    field("IRZ1")->setText("0,4567");
    field("TRZ1")->setText("1,25");
    box("VkKW1")->setChecked(true);
    box("VkRZ8")->setChecked(false);
    m_prompts->answer = m_dir.filePath("cut.ust");
    // Read before the save, because a successful save moves the start folder to that of the saved
    // file.
    const QString start = kit::save::startFolder();
    m_panel->saveSettings();

    QCOMPARE(m_prompts->asked, QStringList{"save"});
    QCOMPARE(m_prompts->startDirs, QStringList{start});
    QVERIFY(m_prompts->fileErrors.isEmpty());
    const QList<QByteArray> lines = readAll(m_dir.filePath("cut.ust")).split('\n');
    // Relays 1 to 6 take four lines each (current, time, relay box, directional box) and relays 7
    // and 8 three, so 6 x 4 + 2 x 3 = 30. The last line is terminated too, and splitting at its
    // '\n' leaves an empty 31st piece.
    QCOMPARE(lines.size(), 31);
    // A current is cut to five characters and a time to three, the comma included, without
    // rounding: "0,4567" gives "0,456" and "1,25" gives "1,2". The '\r' remains from the CR LF
    // line ends.
    QCOMPARE(lines[0], QByteArray("0,456\r"));
    QCOMPARE(lines[1], QByteArray("1,2\r"));
    QCOMPARE(lines[2], QByteArray("1\r"));
    QCOMPARE(lines[3], QByteArray("1\r"));
    QCOMPARE(lines[29], QByteArray("0\r"));
    QCOMPARE(field("TRZ1")->text(), QStringLiteral("1,25")); // the panel keeps what was typed

    // Used as typed, saved as its first three characters, loaded as saved.
    m_panel->acceptClicked();
    QCOMPARE(m_target.delay[1], 1.25);
    m_prompts->answer = m_dir.filePath("cut.ust");
    m_panel->loadSettings();
    // The next dialog opens where the file was saved.
    QCOMPARE(QDir(m_prompts->startDirs.last()), QDir(m_dir.path()));
    QCOMPARE(field("TRZ1")->text(), QStringLiteral("1,2"));
    QCOMPARE(field("IRZ1")->text(), QStringLiteral("0,456"));
}

void ProtectionSettingsPanelTest::saveOverExistingFileReplacesIt()
{
    const QString path = m_dir.filePath("old.ust");
    // Longer than any file the panel writes here: with five and three characters, one for a flag
    // and two for a line end, 6 x 18 + 2 x 15 = 138 bytes at most. An overwrite that did not
    // shorten the file would leave x's behind.
    writeAll(path, QByteArray(500, 'x'));
    fillAll();
    m_prompts->answer = path;
    m_panel->saveSettings();
    QVERIFY(m_prompts->fileErrors.isEmpty());
    QCOMPARE(readAll(path), kestrum::encodeSettings(m_panel->record()));
}

void ProtectionSettingsPanelTest::saveCancelledKeepsPanelImageInRecord()
{
    fillAll();
    field("IRZ2")->setText("123456");
    field("TRZ2")->setText("0,125");
    box("VkKW3")->setChecked(true);
    m_panel->saveSettings(); // cancelled
    // The record is filled from the panel before the file name is asked for, so even a cancelled
    // save changes it, with the cut already applied. Index 1 is relay 2; directionalFlag() takes
    // the relay's number, not an index.
    QCOMPARE(m_panel->record().current[1], QStringLiteral("12345"));
    QCOMPARE(m_panel->record().time[1], QStringLiteral("0,1"));
    QCOMPARE(m_panel->record().flags[size_t(SettingsRecord::directionalFlag(3))], QStringLiteral("1"));
}

void ProtectionSettingsPanelTest::loadCancelledLeavesThePanelAsItWas_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("before any save or load") << QString();
    QTest::newRow("after a save") << QStringLiteral("save");
    QTest::newRow("after a cancelled save") << QStringLiteral("cancelled save");
    QTest::newRow("after a load") << QStringLiteral("load");
}

void ProtectionSettingsPanelTest::loadCancelledLeavesThePanelAsItWas()
{
    QFETCH(QString, before);
    const QString path = m_dir.filePath("earlier.ust");
    if (before == QLatin1String("save") || before == QLatin1String("cancelled save")) {
        fillAll();
        // A null answer cancels the dialog, yet the record has been taken from the panel by then.
        // In the row without a history, neither branch runs and the record is still the default.
        m_prompts->answer = before == QLatin1String("save") ? path : QString();
        m_panel->saveSettings();
    } else if (before == QLatin1String("load")) {
        writeAll(path, QList<QByteArray>(30, "1").join("\r\n") + "\r\n");
        m_prompts->answer = path;
        m_panel->loadSettings();
        QCOMPARE(field("IRZ1")->text(), QStringLiteral("1"));
    }

    // What the student has typed since: texts longer than the file keeps,
    // boxes of both kinds changed.
    for (int n = 1; n <= 8; ++n) {
        // Eight characters here and five for the times, against the five and three that the record
        // keeps. If a cancelled load refilled the panel from the record, the texts would come back
        // shortened.
        field(QStringLiteral("IRZ%1").arg(n))->setText(QStringLiteral("0,12345%1").arg(n));
        field(QStringLiteral("TRZ%1").arg(n))->setText(QStringLiteral("1,25%1").arg(n));
        box(QStringLiteral("VkRZ%1").arg(n))->setChecked(n % 2 == 0);
        if (n <= 6)
            box(QStringLiteral("VkKW%1").arg(n))->setChecked(n % 3 == 0);
    }
    const QStringList typed = panelImage();
    const SettingsRecord record = m_panel->record();

    m_prompts->answer.clear();
    m_panel->loadSettings();

    QCOMPARE(m_prompts->asked.last(), QStringLiteral("open"));
    QCOMPARE(panelImage(), typed);
    QCOMPARE(m_panel->record(), record);
    QVERIFY(m_prompts->fileErrors.isEmpty());
}

void ProtectionSettingsPanelTest::loadReplacesThePanelWithTheFile()
{
    const QString path = m_dir.filePath("last.ust");
    // The lines not set below are "0" and not empty, so IRZ2 must change from "1,2" to "0", and
    // the boxes of relay 2 and VkKW4, both checked beforehand where it matters, must be cleared.
    QList<QByteArray> lines(30, "0");
    lines[0] = "0,45";
    lines[1] = "1,5";
    lines[2] = "1";     // VkRZ1
    lines[27] = "0,35"; // IRZ8
    writeAll(path, lines.join("\r\n") + "\r\n");
    fillAll();
    box("VkKW4")->setChecked(true);
    m_prompts->answer = path;
    m_panel->loadSettings();
    QCOMPARE(field("IRZ1")->text(), QStringLiteral("0,45"));
    QCOMPARE(field("TRZ1")->text(), QStringLiteral("1,5"));
    QCOMPARE(field("IRZ2")->text(), QStringLiteral("0"));
    QCOMPARE(field("IRZ8")->text(), QStringLiteral("0,35"));
    QVERIFY(m_panel->relayEnabled(1));
    QVERIFY(!m_panel->relayEnabled(2));
    QVERIFY(!m_panel->directionalEnabled(4));
    QVERIFY(!box("VkKW7")->isEnabled());
}

void ProtectionSettingsPanelTest::loadFlags_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("checked");
    QTest::newRow("1") << QByteArray("1") << true;
    // The first character decides: "10" checks the box, while " 1" does not, as blanks are not
    // skipped. Anything else, an empty line included, clears it without an error.
    QTest::newRow("10") << QByteArray("10") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("other") << QByteArray("x") << false;
    QTest::newRow("blank then 1") << QByteArray(" 1") << false;
}

void ProtectionSettingsPanelTest::loadFlags()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, checked);
    // Line 3 is VkRZ1, line 4 VkKW1, line 30 VkRZ8.
    QList<QByteArray> lines(30, "1");
    lines[2] = lines[3] = lines[29] = line;
    const QString path = m_dir.filePath("flags.ust");
    writeAll(path, lines.join("\r\n") + "\r\n");
    m_prompts->answer = path;
    m_panel->loadSettings();
    QVERIFY(m_prompts->fileErrors.isEmpty());
    QCOMPARE(m_panel->relayEnabled(1), checked);
    QCOMPARE(m_panel->directionalEnabled(1), checked);
    QCOMPARE(m_panel->relayEnabled(8), checked);
    // VkRZ2 keeps its "1" in the file, so this shows that the tested line affects only its own
    // box.
    QVERIFY(m_panel->relayEnabled(2));
}

void ProtectionSettingsPanelTest::loadTwentyNineLines()
{
    QList<QByteArray> lines(29, "1");
    const QString path = m_dir.filePath("short.ust");
    writeAll(path, lines.join("\n") + "\n"); // LF only as well
    m_prompts->answer = path;
    m_panel->loadSettings();
    QVERIFY(m_panel->relayEnabled(7));
    QVERIFY(!m_panel->relayEnabled(8));
    QCOMPARE(field("TRZ8")->text(), QStringLiteral("1"));

    QVERIFY(m_panel->directionalEnabled(6)); // the empty file below clears it

    writeAll(path, QByteArray());
    // The scripted answer is still the same path. An empty file counts as a load in which the 30
    // lines are missing, so it clears the panel instead of being refused.
    m_panel->loadSettings();
    verifyEmptyPanel();
}

void ProtectionSettingsPanelTest::failedLoadLeavesPanel()
{
    fillAll();
    box("VkKW6")->setChecked(true);
    const QString path = m_dir.filePath("absent.ust");
    m_prompts->answer = path;
    m_panel->show();
    m_panel->loadSettings();
    QCOMPARE(m_prompts->fileErrors.size(), 1);
    QVERIFY(m_prompts->fileErrors[0].contains(path));
    QCOMPARE(field("IRZ1")->text(), QStringLiteral("0,45"));
    QVERIFY(m_panel->directionalEnabled(6));
    // A failed read must not touch the record either: it is still the default, as nothing was
    // saved or loaded in this test.
    QCOMPARE(m_panel->record(), SettingsRecord{});
    // The last parent belongs to the error box. Since the panel is shown, it is the parent, not
    // the main window.
    QCOMPARE(m_prompts->parents.last(), static_cast<QWidget *>(m_panel));
}

void ProtectionSettingsPanelTest::loadOfAFileThatVanishedSaysItIsGone()
{
    const QString path = m_dir.filePath("vanishing.ust");
    writeAll(path, QList<QByteArray>(30, "1").join("\r\n") + "\r\n");
    fillAll();
    const QStringList typed = panelImage();
    m_prompts->answer = path;
    m_prompts->answerVanishes = true;
    m_panel->loadSettings();
    QCOMPARE(m_prompts->fileErrors.size(), 1);
    const QString &error = m_prompts->fileErrors[0];
    QVERIFY2(error.contains(path), qPrintable(error));
    // The message has to name the actual cause, "not found", and not blame access rights, which
    // would send the student looking in the wrong place.
    QVERIFY2(error.contains(QStringLiteral("не найден")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("нет доступа")), qPrintable(error));
    QCOMPARE(panelImage(), typed);
}

void ProtectionSettingsPanelTest::saveOntoAFolderIsReported()
{
    // A folder where the file should be: it can be neither created nor replaced.
    QVERIFY(QDir(m_dir.path()).mkpath("taken.ust/inside"));
    const QString path = m_dir.filePath("taken.ust");
    fillAll();
    m_prompts->answer = path;
    m_panel->saveSettings();
    QCOMPARE(m_prompts->fileErrors.size(), 1);
    QVERIFY(m_prompts->fileErrors[0].contains(path));
    QVERIFY(QFileInfo(path + "/inside").isDir());
}

void ProtectionSettingsPanelTest::fileOperationsWorkWhileHidden()
{
    QVERIFY(!m_panel->isVisible());
    fillAll();
    const QString path = m_dir.filePath("hidden.ust");
    m_prompts->answer = path;
    m_panel->saveSettings();
    QVERIFY(QFile::exists(path));
    // Empties the panel in between, so the "2,75" found afterwards must have come from the file.
    m_panel->resetClicked();
    m_panel->loadSettings();
    QCOMPARE(field("IRZ4")->text(), QStringLiteral("2,75"));
    QVERIFY(!m_panel->isVisible());
    // With the panel hidden, the dialogs sit over the main window.
    QCOMPARE(m_prompts->parents, (QList<QWidget *>{m_main, m_main}));
}

void ProtectionSettingsPanelTest::hoverColours()
{
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    auto colour = [this](int n) { return button(n)->palette().color(QPalette::ButtonText); };

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button(1), &enter);
    QCOMPARE(colour(1), palette::lime);
    QVERIFY(button(1)->font().bold());
    QApplication::sendEvent(button(2), &enter);
    QCOMPARE(colour(2), palette::yellow);
    QVERIFY(button(2)->font().bold());
    QApplication::sendEvent(button(3), &enter);
    QCOMPARE(colour(3), palette::white); // no hover effect

    // Over a row the captions stay; over the bare background they rest.
    QTest::mouseMove(field("IRZ3"));
    // Leaving a button is not enough to reset its caption: a pointer over a row keeps both
    // colours, and only the panel's own bare surface brings them back to rest.
    QCOMPARE(colour(1), palette::lime);
    // Three pixels from the lower right corner, away from the rows and buttons.
    QTest::mouseMove(m_panel, QPoint(m_panel->width() - 3, m_panel->height() - 3));
    QTRY_COMPARE(colour(1), palette::white);
    QCOMPARE(colour(2), palette::silver);
    QVERIFY(!button(1)->font().bold());
    QVERIFY(!button(2)->font().bold());
}

void ProtectionSettingsPanelTest::hoveredButtonKeepsThePanelColour_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("SpeedButton%1").arg(n))) << n;
}

void ProtectionSettingsPanelTest::hoveredButtonKeepsThePanelColour()
{
    // A raised flat button must not turn light under its white, lime or
    // yellow caption, or the caption vanishes exactly when it is pointed at.
    QFETCH(int, n);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    QTest::mouseMove(button(n));
    // The picture is taken only when Qt reports the button as hovered; grabbed earlier, it could
    // show the resting state and prove nothing.
    QTRY_VERIFY(button(n)->underMouse());
    const QImage image = button(n)->grab().toImage();
    // A point just inside the frame and near the corner, where the background shows rather than
    // the caption.
    const QColor inside = image.pixelColor(4, 4);
    const QColor teal(0x00, 0x6F, 0x6F);
    // Each channel may differ by up to 47 from the panel colour, which leaves room for the style's
    // shading. Green and blue must lie between 64 and 158, so a light grey of 240 fails by a wide
    // margin.
    QVERIFY2(std::abs(inside.red() - teal.red()) < 48 && std::abs(inside.green() - teal.green()) < 48 &&
                 std::abs(inside.blue() - teal.blue()) < 48,
             qPrintable(inside.name()));
}

void ProtectionSettingsPanelTest::titleBarShowsNoCaption()
{
    // An empty title would make the window system put the program's name there.
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    QVERIFY(m_panel->windowHandle());
    // The title has to be present but blank: not empty, yet nothing is left after trimming. The
    // name for assistive tools is therefore kept in accessibleName().
    QVERIFY(!m_panel->windowHandle()->title().isEmpty());
    QVERIFY(m_panel->windowHandle()->title().trimmed().isEmpty());
    QCOMPARE(m_panel->accessibleName(), QStringLiteral("ПАНЕЛЬ  НАСТРОЙКИ  ЗАЩИТ"));
}

void ProtectionSettingsPanelTest::desktopFileDialogs_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("save") << true;
    QTest::newRow("open") << false;
}

void ProtectionSettingsPanelTest::desktopFileDialogs()
{
    QFETCH(bool, saving);
    const QString existing = m_dir.filePath("mine.ust");
    writeAll(existing, "0,45\r\n");
    // The dialog lives only inside the call, so it is examined from within.
    bool seen = false;
    QStringList filters;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    bool noOverwriteQuestion = false;
    QString startDir;
    // Set before the call that opens the dialog, as that call returns only when the dialog is
    // closed. The lambda runs within it and copies what is needed into the locals, because the
    // dialog is gone afterwards.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mode = dialog->acceptMode();
        fileMode = dialog->fileMode();
        noOverwriteQuestion = dialog->testOption(QFileDialog::DontConfirmOverwrite);
        startDir = dialog->directory().absolutePath();
        dialog->selectFile(QStringLiteral("mine")); // typed without the extension
        // QFileDialog declares accept() as protected; through the base class, where it is a public
        // slot, the call still reaches the override.
        static_cast<QDialog *>(dialog)->accept();
    });
    kestrum::DesktopSettingsPrompts prompts;
    const QString chosen = saving ? prompts.saveFileName(m_main, m_dir.path())
                                  : prompts.openFileName(m_main, m_dir.path());
    // Checked first: if no dialog had been found, the locals would still hold their starting
    // values, and some of those match what is expected below.
    QVERIFY(seen);
    QCOMPARE(filters, QStringList{"Файлы настроек (*.ust)"});
    QCOMPARE(suffix, QStringLiteral("ust"));
    QCOMPARE(mode, saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile holds for opening too, so the dialog also returns a name that does not exist; the
    // load then reports it with its own message.
    QCOMPARE(fileMode, QFileDialog::AnyFile);
    // Replacing a file is what the student asked for: no question.
    QCOMPARE(noOverwriteQuestion, saving);
    QCOMPARE(startDir, QDir(m_dir.path()).absolutePath());
    // "mine" was entered and "mine.ust" must come back, through the default suffix. When saving,
    // that file already exists, so this also shows that the choice goes through without a
    // question.
    QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QFileInfo(existing).absoluteFilePath());
}

void ProtectionSettingsPanelTest::desktopFileErrorNamesTheFile()
{
    QString shown;
    QString caption;
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            caption = box->windowTitle();
            box->accept();
        }
    });
    SettingsRecord record;
    const auto error = kestrum::loadSettingsFile(m_dir.filePath("absent.ust"), record);
    // The result holds a message only on failure, so it must be checked before it is dereferenced
    // for the box.
    QVERIFY(error);
    kestrum::DesktopSettingsPrompts().fileError(m_main, *error);
    // Both strings start empty and are filled only if a message box was found, so a box that never
    // appeared fails here.
    QCOMPARE(shown, *error);
    // Captioned like the program's other messages, not with the binary's name.
    QCOMPARE(caption, QStringLiteral("Kestrum"));
    QVERIFY(shown.contains(m_dir.filePath("absent.ust")));
}

// Runs in the dialogs test program, after the other dialogs' tests, with the
// program's own set-up (its messages are captioned with the program's title).
int runSettingsPanelTest(QApplication &app, int argc, char **argv)
{
    // Has to come before the tests: the caption check for the file error box depends on the title
    // set here. The return value is that of qExec(), zero when the tests passed.
    common::setupApplication(app, QStringLiteral("Kestrum"));
    ProtectionSettingsPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "protectionsettingspanel_test.moc"
