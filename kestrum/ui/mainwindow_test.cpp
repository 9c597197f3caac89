// The main window on the trainer: start-up state, breakers and faults with
// their ammeter texts, the "В"/"О" groups, the fault marker, the mode
// colours, the settings panel's hand-over and the documents.

#include "testsupport.h"

#include "appsetup.h"
#include "artwork.h"
#include "numtext.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QLayout>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kestrum;
using namespace kestrum::testing;

namespace {

// Answers the settings panel's file dialogs and records what was asked.
class RecordingPrompts : public SettingsPrompts {
public:
    // The list is kept by reference because the panel takes the object itself by unique_ptr. The
    // test goes on reading its own list, which must still exist whenever a prompt is asked.
    explicit RecordingPrompts(QStringList &asked)
        : m_asked(asked)
    {
    }
    // The question is recorded first and the answer is an empty name, so no file is chosen and
    // none is touched. The entry in the list is the only trace of the call.
    QString saveFileName(QWidget *, const QString &) override
    {
        m_asked << QStringLiteral("save");
        return {};
    }
    QString openFileName(QWidget *, const QString &) override
    {
        m_asked << QStringLiteral("open");
        return {};
    }
    // Errors go into the same list as the questions. A test that compares the whole list therefore
    // also fails when a message appears that it did not expect.
    void fileError(QWidget *, const QString &text) override { m_asked << text; }
    void conversionError(QWidget *, const QString &text) override { m_asked << text; }

private:
    QStringList &m_asked;
};


// Runs a script of window actions: "v3" closes Q3, "o3" opens it, "k5"
// presses fault button K5, "rb2"/"rb3" choose the fault kind.
void run(Bench &bench, const QString &script)
{
    // Skipping empty parts lets callers glue scripts together: the shared "close all" prefix ends
    // with a space and is used both alone and followed by steps such as "k1 o1". Steps run
    // strictly left to right.
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = step.front();
        const QString rest = step.mid(1);
        // Fault kinds are matched on two letters and upper-cased to get the object name, "rb2"
        // giving RB2. They have to come before the "k" step in a script, because an applied fault
        // disables the fault panel and a disabled button ignores click().
        if (step.startsWith(QStringLiteral("rb")))
            bench.child<QRadioButton>(step.toUpper())->click();
        else if (kind == u'v')
            bench.click(QStringLiteral("Q%1v").arg(rest));
        else if (kind == u'o')
            bench.click(QStringLiteral("Q%1o").arg(rest));
        else if (kind == u'k')
            bench.click(step);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Types text into the eight current fields IRZn and the eight delay fields TRZn. Nothing reaches
// the Trainer until acceptClicked() is called on the panel.
void fillSettings(ProtectionSettingsPanel *nastr, const QStringList &currents, const QStringList &times)
{
    // Fields are numbered from 1 and the lists from 0. QStringList::value() gives an empty string
    // past the end, so a list that is too short leaves its last fields empty instead of stopping
    // the test.
    for (int n = 1; n <= 8; ++n) {
        nastr->findChild<QLineEdit *>(QStringLiteral("IRZ%1").arg(n))->setText(currents.value(n - 1));
        nastr->findChild<QLineEdit *>(QStringLiteral("TRZ%1").arg(n))->setText(times.value(n - 1));
    }
}

// The main window on the screen with variant 0 accepted.
void showWithVariant(Bench &bench)
{
    bench.mainWindow.show();
    // The exposure wait comes first so that later grabs, real mouse moves and layout checks work
    // on a window that is on the screen. A failed QVERIFY returns from this helper only; the
    // calling test runs on, already marked as failed.
    QVERIFY(QTest::qWaitForWindowExposed(&bench.mainWindow));
    bench.acceptVariant(0);
}

QCheckBox *box(ProtectionSettingsPanel *nastr, const QString &name)
{
    return kit::testing::findControl<QCheckBox>(nastr, name);
}

} // namespace

// Each test that needs the window builds its own Bench, so breakers, settings and dialogs never
// carry over from one test to the next. A slot ending in _data fills the table of rows for the
// slot of the same name, which then runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test of the class.
    void initTestCase();

    void startsWithOnlyTheMainWindowAndHiddenCommands();
    void assignmentVariantBreakersAndFaultThroughTheMenus();
    void makesEachDialogWhenFirstNeeded();
    void windowIconBakedIsTheLiveOne();
    void switchesReadTheSameBeforeThePanelIsMade();

    void breakerAndFaultScripts_data();
    void breakerAndFaultScripts();
    void clearingAFaultRaisesItsButtonAndHidesTheMarker();
    void closeAndOpenButtonsFormOneGroup();
    void accessibleToggleActsLikeAClick();

    void markerFollowsTheHoveredFaultButton_data();
    void markerFollowsTheHoveredFaultButton();
    void backgroundRestoresTheAppliedFault();
    void realMouseMovesDriveTheMarker();
    void faultKindCaptionsStayReadableWhileThePanelIsHeld_data();
    void faultKindCaptionsStayReadableWhileThePanelIsHeld();

    void modeColours_data();
    void modeColours();
    void settingsModeWritesTheLoadDelaysEveryTime();
    void settingsPanelHandsOverToTheTrainer();
    void emptySettingsFieldIsReportedThroughTheErrorDialog();
    void resetOfSettingsWithdrawsProtection();
    void settingsMenuItemsLoadAndSaveAsTheySay();

    void ammetersShowNoNumberTheyCannotHold_data();
    void ammetersShowNoNumberTheyCannotHold();
    void ammeterWidthIsTheDisplaysOwn();

    void toolBarPicturesKeepTheirShape_data();
    void toolBarPicturesKeepTheirShape();
    void documentsResolveAgainstTheStartFolder();
    void openReportDialogStartsAtHomeAndMayBeCancelled();
    void closeEndsTheProgram();
};

void MainWindowTest::initTestCase()
{
    // The tests type and expect numbers with a decimal comma. setDefault() affects only QLocale
    // objects made afterwards, so it has to run before the first Bench is built. It is
    // process-wide, so the suites that main() runs later inherit it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void MainWindowTest::startsWithOnlyTheMainWindowAndHiddenCommands()
{
    Bench bench;
    MainWindow &form = bench.mainWindow;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("Максимальная токовая направленная защита"));
    QCOMPARE(form.centralWidget()->size(), QSize(760, 557));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Asking for a dialog here is enough to have it made, so the loop shows that making one does
    // not put it on the screen.
    for (QWidget *dialog : std::initializer_list<QWidget *>{bench.windows.assignment(), bench.windows.variant(),
                                                            bench.windows.inputError(), bench.windows.settings(),
                                                            bench.windows.about()})
        QVERIFY2(!dialog->isVisible(), qPrintable(dialog->objectName()));

    // A tool button's action is named after the button with "Action" added. Visibility is checked
    // on the actions, while the tool tip further down is read from the button itself.
    const QStringList shown{"MenuReportNew", "MenuReportOpen", "N2", "MenuWorkZadan", "MenuHelpHelp",
                            "MenuHelpAbout", "ToolButtonNewReportAction", "ToolButtonOpenReportAction",
                            "ToolButtonZadanAction", "ToolButtonHelpAction"};
    // These appear in steps: the variant command once the assignment is understood, the settings
    // commands after a variant has been accepted.
    const QStringList hidden{"MenuWorkVar", "MenuWorkNastr", "MenuWorkNastrOpen", "MenuWorkNastrSave",
                             "ToolButtonVariantAction", "ToolButtonSetupAction"};
    for (const QString &name : shown)
        QVERIFY2(bench.child<QAction>(name)->isVisible(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!bench.child<QAction>(name)->isVisible(), qPrintable(name));
    QCOMPARE(bench.child<QToolButton>(QStringLiteral("ToolButtonZadan"))->toolTip(),
             QStringLiteral("Задание на работу"));

    // isHidden() tells whether the widget itself was hidden, whatever its parents do. That makes
    // it usable in the tests that never show the main window, where isVisible() would be false for
    // every child.
    QVERIFY(bench.child(QStringLiteral("PanelKZ"))->isHidden());
    QVERIFY(bench.child(QStringLiteral("PanelInf"))->isHidden());
    QVERIFY(bench.child(QStringLiteral("ImageKZ"))->isHidden());
    QVERIFY(bench.button(QStringLiteral("BtnIzmeren"))->isLatched());
    // Protection mode stays locked until a full set of settings has been accepted;
    // settingsPanelHandsOverToTheTrainer checks the unlocking.
    QVERIFY(!bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    QVERIFY(!bench.button(QStringLiteral("Sbros"))->isEnabled());
    QVERIFY(bench.child<QRadioButton>(QStringLiteral("RB3"))->isChecked());
    QVERIFY(bench.button(QStringLiteral("SpeedButton1"))->isEnabled());
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!bench.child(QStringLiteral("PanelQ%1").arg(n))->isEnabled());
        // The start-up text is a bare "0", whereas a calculated zero reads " 0,000" with a column
        // for the sign. The comparison therefore also shows that no reading has been painted yet.
        QCOMPARE(bench.ammeter(n), QStringLiteral("0"));
        QCOMPARE(textColor(bench.child(QStringLiteral("A%1").arg(n))), palette::silver);
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ%1").arg(n))->color(), palette::silver);
        QCOMPARE(bench.child<Indicator>(QStringLiteral("Q%1").arg(n))->color(), palette::silver);
        QCOMPARE(bench.child<Panel>(QStringLiteral("PanelRZ%1").arg(n))->background(), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(textColor(bench.child(QStringLiteral("LabelRZ%1").arg(n))), palette::grey);
        QCOMPARE(bench.child<QLabel>(QStringLiteral("LabelRZ%1").arg(n))->text(), QStringLiteral("РЗ %1").arg(n));
    }
    // Before a variant only the assignment, report, help, about and exit work.
    bench.click(QStringLiteral("Q1v"));
    // PanelQ1 is disabled, so the click must leave the breaker open. QClosed is indexed by breaker
    // number, 1 to 8, not from 0.
    QCOMPARE(bench.mainWindow.trainer().state().QClosed[1], false);
}

void MainWindowTest::assignmentVariantBreakersAndFaultThroughTheMenus()
{
    Bench bench;
    bench.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.mainWindow));
    bench.child<QAction>(QStringLiteral("MenuWorkZadan"))->trigger();
    QVERIFY(bench.windows.assignment()->isVisible());
    bench.windows.assignment()->understoodButton()->click();

    bool wasModal = false;
    // The answerer has to exist before the menu item is triggered, because trigger() does not
    // return until the modal dialog closes. Its callback runs inside that wait and must end by
    // accepting the dialog. wasModal also proves that the callback ran at all.
    ModalAnswerer answerer([&](QWidget *modal) {
        wasModal = modal == bench.windows.variant();
        bench.windows.variant()->variantButton(0)->click();
        bench.windows.variant()->acceptButton()->click();
    });
    bench.child<QAction>(QStringLiteral("MenuWorkVar"))->trigger(); // modal until accepted
    QVERIFY(wasModal);
    QVERIFY(!bench.windows.variant()->isVisible());

    bench.closeAll();
    // The readings balance. Load 1 takes 0,040 at A7, of which 0,034 comes through Q1 and 0,006
    // through Q4. Load 2 takes 0,036 at A8, which is the 0,042 entering at Q6 less the 0,006
    // passed on. The two ends of one line show the same value with opposite signs.
    QCOMPARE(bench.ammeters(),
             (QStringList{" 0,034", "-0,034", "-0,006", " 0,006", "-0,042", " 0,042", " 0,040", " 0,036"}));
    // Clicking from a test moves no pointer, so the hover that would precede a real press is
    // called by hand.
    bench.mainWindow.faultHovered(2);
    bench.click(QStringLiteral("k2"));
    // K2 is fed from both sides: 0,506 directly through Q1 and 0,333 the long way round through
    // Q6, Q4 and Q2. The load ammeters A7 and A8 read zero while the fault is on.
    QCOMPARE(bench.ammeters(),
             (QStringList{" 0,506", " 0,333", "-0,333", " 0,333", "-0,333", " 0,333", " 0,000", " 0,000"}));
    QVERIFY(bench.child(QStringLiteral("PanelInf"))->isHidden()); // the board belongs to protection mode
}

void MainWindowTest::makesEachDialogWhenFirstNeeded()
{
    Bench bench;
    bench.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.mainWindow));
    // Collects the dialogs among the window's direct children. children() keeps the order in which
    // they were added, so each comparison checks both which dialogs exist and in what order they
    // were made.
    const auto made = [&] {
        QStringList names;
        for (QObject *child : bench.mainWindow.children())
            if (qobject_cast<QDialog *>(child))
                names << child->objectName();
        return names;
    };
    QCOMPARE(made(), QStringList{});

    bench.child<QAction>(QStringLiteral("MenuWorkZadan"))->trigger();
    QCOMPARE(made(), QStringList{"TFormZadan"});
    bench.windows.assignment()->understoodButton()->click(); // joined to the main window as it was made
    QVERIFY(bench.child<QAction>(QStringLiteral("MenuWorkVar"))->isVisible());

    // An empty field's error comes from the error dialog, made at that moment.
    QStringList whileVariantShown;
    int errors = 0;
    // Two answerers are nested here. The outer one handles the variant dialog, the inner one the
    // error dialog that opens on top of it.
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *variant = static_cast<VariantDialog *>(modal);
        // The snapshot is taken before any click, so it holds the dialogs that existed when the
        // variant dialog came up, still without the error dialog.
        whileVariantShown = made();
        // This must be in scope before Accept is clicked with the fields still empty, because that
        // click waits for the error dialog to be closed. Afterwards the variant dialog is still
        // open, and choosing variant 0 and accepting lets the outer trigger() return.
        ModalAnswerer closesTheError;
        variant->acceptButton()->click();
        errors = closesTheError.answered();
        variant->variantButton(0)->click();
        variant->acceptButton()->click();
    });
    bench.child<QAction>(QStringLiteral("MenuWorkVar"))->trigger();
    QCOMPARE(whileVariantShown, (QStringList{"TFormZadan", "TFormVar"}));
    QCOMPARE(errors, 1);
    QCOMPARE(made(), (QStringList{"TFormZadan", "TFormVar", "TFormFault"}));

    // Both windows are still visible at the end of the test, so neither command waits for its
    // window to be closed.
    bench.child<QAction>(QStringLiteral("MenuWorkNastr"))->trigger();
    bench.child<QAction>(QStringLiteral("MenuHelpAbout"))->trigger();
    QCOMPARE(made(), (QStringList{"TFormZadan", "TFormVar", "TFormFault", "TFormNastrRZ", "TFormAbout"}));

    // Made once: each name stands for the window the trainer asks for, and
    // asking again makes no other.
    const std::initializer_list<QWidget *> asked{bench.windows.assignment(), bench.windows.variant(),
                                                 bench.windows.inputError(), bench.windows.settings(),
                                                 bench.windows.about()};
    QStringList askedNames;
    for (QWidget *dialog : asked) {
        QCOMPARE(dialog->parentWidget(), &bench.mainWindow);
        askedNames << dialog->objectName();
    }
    // The dialogs are asked for in the order in which the test caused them to be made, so equal
    // lists mean that asking added no second copy.
    QCOMPARE(askedNames, made());
    QVERIFY(bench.windows.settings()->isVisible());
    QVERIFY(bench.windows.about()->isVisible());
    QVERIFY(!bench.windows.variant()->isVisible());
}

// The window system gets the icon painted when the program was built; it
// must be the dial the program paints now, at every size it is handed.
void MainWindowTest::windowIconBakedIsTheLiveOne()
{
    // The helper describes the difference in words; an empty text means that the two icons match,
    // and otherwise the text becomes the failure message.
    const QString differs = kit::testing::bakedIconDiffers(windowIcon(), bakedWindowIcon());
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void MainWindowTest::switchesReadTheSameBeforeThePanelIsMade()
{
    // The trainer asks the panel's boxes at each decision, a reset in
    // measurement mode too; before anybody made the panel the answer is that
    // of a panel just made. A negative pickup lets every relay see its
    // current, so only the boxes decide.
    const auto pickups = [](Trainer &trainer) {
        // Two answers are stored per relay, one for each value of the second argument, so the list
        // has 16 entries in relay order.
        QList<bool> states;
        for (int n = 1; n <= 8; ++n) {
            trainer.setPickupCurrent(n, -1);
            states << trainer.picksUp(n, false) << trainer.picksUp(n, true);
        }
        return states;
    };
    Bench bench;
    // This has to be read before the panel is first asked for. Calling bench.windows.settings()
    // earlier would make the panel, and both readings would then come from the same state.
    const QList<bool> before = pickups(bench.mainWindow.trainer());
    QVERIFY(bench.windows.settings());
    QCOMPARE(pickups(bench.mainWindow.trainer()), before);
    // Equality alone would also hold if every answer were false. Requiring all 16 to be true shows
    // that a new panel lets every relay act.
    QCOMPARE(before.count(true), 16);
}

void MainWindowTest::breakerAndFaultScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("ammeters");

    // The trailing space lets further steps be appended directly. Closing all eight breakers
    // closes the ring and connects both loads.
    const QString all = QStringLiteral("v1 v2 v3 v4 v5 v6 v7 v8 ");
    QTest::newRow("all closed in order: load currents")
        << all << QStringList{" 0,034", "-0,034", "-0,006", " 0,006", "-0,042", " 0,042", " 0,040", " 0,036"};
    QTest::newRow("Q1, Q2, Q7: Н1 over Л1")
        << "v1 v2 v7" << QStringList{" 0,040", "-0,040", " 0,000", " 0,000", " 0,000", " 0,000", " 0,040", " 0,000"};
    // With Q1 closed the source feeds K1 directly and only A1 sees the fault current. The loads
    // drop to zero for as long as the fault is fed.
    QTest::newRow("K1 with Q1 closed")
        << all + "k1" << QStringList{" 5,052", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"};
    // A two-phase fault gives √3/2 of the three-phase current: 5,052 × 0,866 = 4,375. The K8 rows
    // follow the same ratio, 0,758 becoming 0,656.
    QTest::newRow("K1 two-phase")
        << "rb2 " + all + "k1"
        << QStringList{" 4,375", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"};
    // Opening Q1 removes the direct feed, but current still arrives through Q6, Q4 and Q2, so all
    // five remaining ring ammeters show 0,230 with alternating signs.
    QTest::newRow("K1, Q1 opened: fed around the ring")
        << all + "k1 o1" << QStringList{" 0,000", " 0,230", "-0,230", " 0,230", "-0,230", " 0,230", " 0,000", " 0,000"};
    QTest::newRow("K1, Q1 and Q2 opened: cleared, loads over Л2 and Л3")
        << all + "k1 o1 o2"
        << QStringList{" 0,000", " 0,000", "-0,040", " 0,040", "-0,076", " 0,076", " 0,040", " 0,036"};
    QTest::newRow("K2 in the closed ring")
        << all + "k2" << QStringList{" 0,506", " 0,333", "-0,333", " 0,333", "-0,333", " 0,333", " 0,000", " 0,000"};
    QTest::newRow("K5, Q6 opened")
        << all + "k5 o6" << QStringList{" 0,309", "-0,309", " 0,309", "-0,309", " 0,309", " 0,000", " 0,000", " 0,000"};
    QTest::newRow("K8, Q1 opened")
        << all + "k8 o1" << QStringList{" 0,000", " 0,000", " 0,000", " 0,000", "-0,758", " 0,758", " 0,000", " 0,758"};
    QTest::newRow("K8 two-phase, Q1 opened")
        << "rb2 " + all + "k8 o1"
        << QStringList{" 0,000", " 0,000", " 0,000", " 0,000", "-0,656", " 0,656", " 0,000", " 0,656"};
    QTest::newRow("K1 kept while Q7 opens: loads of Н2 alone")
        << all + "k1 o7" << QStringList{" 0,010", "-0,010", " 0,010", "-0,010", "-0,026", " 0,026", " 0,000", " 0,036"};
    // Without a closed breaker no current can flow, yet the readings are calculated ones, " 0,000"
    // instead of the start-up "0".
    QTest::newRow("all open: K3 stays applied with zeros")
        << "k3" << QStringList{" 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000", " 0,000"};
}

void MainWindowTest::breakerAndFaultScripts()
{
    QFETCH(QString, script);
    QFETCH(QStringList, ammeters);
    Bench bench;
    bench.acceptVariant(0);
    // The order matters: the variant supplies the network data and shows every breaker open, and
    // the script then starts from that state.
    run(bench, script);
    QCOMPARE(bench.ammeters(), ammeters);
}

void MainWindowTest::clearingAFaultRaisesItsButtonAndHidesTheMarker()
{
    Bench bench;
    bench.acceptVariant(0);
    bench.closeAll();
    bench.mainWindow.faultHovered(1);
    bench.click(QStringLiteral("k1"));
    FlatButton *k1 = bench.button(QStringLiteral("k1"));
    QVERIFY(k1->isLatched());
    QCOMPARE(k1->captionColor(), palette::red);
    // The panel is held while the fault lasts, so no other point or fault kind can be chosen until
    // the breakers have cleared this one.
    QVERIFY(!bench.child(QStringLiteral("PanelKZ"))->isEnabled());
    QVERIFY(!bench.child(QStringLiteral("ImageKZ"))->isHidden());

    run(bench, QStringLiteral("o1"));
    QVERIFY(k1->isLatched()); // still fed around the ring
    // Opening the second feeding breaker ends the fault. Four things have to change together: the
    // button comes up, its caption turns grey, the marker hides and the panel is released for the
    // next fault.
    run(bench, QStringLiteral("o2"));
    QVERIFY(!k1->isLatched());
    QCOMPARE(k1->captionColor(), palette::grey);
    QVERIFY(bench.child(QStringLiteral("ImageKZ"))->isHidden());
    QVERIFY(bench.child(QStringLiteral("PanelKZ"))->isEnabled());
}

void MainWindowTest::closeAndOpenButtonsFormOneGroup()
{
    Bench bench;
    bench.acceptVariant(0);
    FlatButton *v = bench.button(QStringLiteral("Q1v"));
    FlatButton *o = bench.button(QStringLiteral("Q1o"));
    Indicator *lampV = bench.child<Indicator>(QStringLiteral("SL1v"));
    Indicator *lampO = bench.child<Indicator>(QStringLiteral("SL1o"));
    Indicator *symbol = bench.child<Indicator>(QStringLiteral("Q1"));
    // This is a reference to the Trainer's live state, so the checks after each click see the new
    // values without fetching them again.
    const RingState &ring = bench.mainWindow.trainer().state();

    // Accepting the variant shows every breaker open.
    QVERIFY(o->isLatched() && !v->isLatched());
    QCOMPARE(lampO->color(), palette::red);
    QCOMPARE(symbol->color(), QColor(0xD2, 0x00, 0x00));

    v->click();
    QVERIFY(v->isLatched() && !o->isLatched());
    QVERIFY(ring.QClosed[1]);
    // The "В" lamp, the "О" lamp and the symbol on the diagram have to change together with
    // QClosed; the opening further down checks the same three in reverse.
    QCOMPARE(lampV->color(), palette::lime);
    QCOMPARE(lampO->color(), palette::silver);
    QCOMPARE(symbol->color(), palette::green);

    // A down button comes up when clicked again; its handler still runs.
    v->click();
    // With both buttons up the breaker is still closed. The latch is therefore no measure of the
    // breaker's state; QClosed holds it, and the lamps follow QClosed.
    QVERIFY(!v->isLatched() && !o->isLatched());
    QVERIFY(ring.QClosed[1]);
    QCOMPARE(lampV->color(), palette::lime);

    o->click();
    QVERIFY(o->isLatched() && !v->isLatched());
    QVERIFY(!ring.QClosed[1]);
    QCOMPARE(lampV->color(), palette::silver);
    QCOMPARE(lampO->color(), palette::red);
    QCOMPARE(symbol->color(), QColor(0xD2, 0x00, 0x00));

    // Other breakers' buttons are not in this group.
    bench.click(QStringLiteral("Q2v"));
    QVERIFY(o->isLatched());
}

void MainWindowTest::accessibleToggleActsLikeAClick()
{
    Bench bench;
    bench.acceptVariant(0);
    FlatButton *v = bench.button(QStringLiteral("Q1v"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(v);
    QVERIFY(iface && iface->actionInterface());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("В"));
    // The caption "В" is the same for all eight breakers, so the description carries the object
    // name to tell them apart for a screen reader.
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Q1v"));
    QVERIFY(!iface->state().checked);

    // The toggle has to take the same path as a click. Releasing Q1o and setting QClosed prove
    // that, since merely setting the latch would do neither.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(iface->state().checked);
    QVERIFY(!bench.button(QStringLiteral("Q1o"))->isLatched());
    QVERIFY(bench.mainWindow.trainer().state().QClosed[1]);

    // A button that cannot be pressed cannot be pressed this way either.
    QAccessibleInterface *protection = QAccessible::queryAccessibleInterface(bench.button(QStringLiteral("BtnRZ")));
    protection->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // BtnRZ is disabled because no settings have been accepted yet, so the action must leave the
    // mode as it was.
    QCOMPARE(bench.mainWindow.trainer().mode(), Mode::Measurement);
}

void MainWindowTest::markerFollowsTheHoveredFaultButton_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QPoint>("position");
    // Top left corners of the marker for K1 to K8, in the coordinates of its parent. Row n reads
    // entry n - 1, so K3 is expected at (690, 132).
    const std::array<QPoint, 8> positions{
        {{280, 90}, {400, 90}, {690, 132}, {688, 308}, {396, 364}, {282, 364}, {690, 30}, {690, 410}}};
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("K%d", n) << n << positions[n - 1];
}

void MainWindowTest::markerFollowsTheHoveredFaultButton()
{
    QFETCH(int, point);
    QFETCH(QPoint, position);
    Bench bench;
    bench.acceptVariant(0);
    // The slot is called directly because the window is not shown in this test;
    // realMouseMovesDriveTheMarker covers the way from the pointer to the slot.
    bench.mainWindow.faultHovered(point);
    QWidget *marker = bench.child(QStringLiteral("ImageKZ"));
    QCOMPARE(marker->pos(), position);
    QCOMPARE(marker->size(), QSize(33, 52));
    QVERIFY(!marker->isHidden());
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(bench.button(QStringLiteral("k%1").arg(n))->captionColor(),
                 n == point ? palette::navy : palette::grey);

    // No fault is applied here, so leaving the buttons clears the marker and every caption. With
    // an applied fault the same call brings that fault back, as the next test shows.
    bench.mainWindow.backgroundHovered();
    QVERIFY(marker->isHidden());
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(bench.button(QStringLiteral("k%1").arg(n))->captionColor(), palette::grey);
}

void MainWindowTest::backgroundRestoresTheAppliedFault()
{
    Bench bench;
    bench.acceptVariant(0);
    bench.mainWindow.faultHovered(3);
    bench.click(QStringLiteral("k3"));
    // Leaving the buttons falls back to the applied fault: K3 keeps its marker, and its caption is
    // red for applied, not navy for hovered.
    bench.mainWindow.backgroundHovered();
    QWidget *marker = bench.child(QStringLiteral("ImageKZ"));
    QVERIFY(!marker->isHidden());
    QCOMPARE(marker->pos(), QPoint(690, 132));
    QCOMPARE(bench.button(QStringLiteral("k3"))->captionColor(), palette::red);

    // This hover hides the marker even though K3 is still applied, unlike the background hover
    // just before it.
    bench.mainWindow.twoPhaseHovered();
    QVERIFY(marker->isHidden());
    QCOMPARE(bench.button(QStringLiteral("k1"))->captionColor(), palette::grey);
}

void MainWindowTest::realMouseMovesDriveTheMarker()
{
    Bench bench;
    bench.acceptVariant(0);
    bench.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.mainWindow));
    QWidget *marker = bench.child(QStringLiteral("ImageKZ"));
    FlatButton *k4 = bench.button(QStringLiteral("k4"));

    QTest::mouseMove(k4, k4->rect().center());
    // Pointer events arrive through the event loop, so the check is retried until they have been
    // handled.
    QTRY_VERIFY(!marker->isHidden());
    QCOMPARE(marker->pos(), QPoint(688, 308));
    QCOMPARE(k4->captionColor(), palette::navy);

    // Over "2-х ф." the marker hides and only "K 1" turns grey.
    auto *rb2 = bench.child<QRadioButton>(QStringLiteral("RB2"));
    QTest::mouseMove(rb2, rb2->rect().center());
    QTRY_VERIFY(marker->isHidden());
    QCOMPARE(k4->captionColor(), palette::navy);

    QTest::mouseMove(k4, k4->rect().center());
    QTRY_VERIFY(!marker->isHidden());
    // "3-х ф." and the title "К З " have no hover of their own and are not
    // the panel's background: the hovered point stays marked.
    for (const char *name : {"RB3", "Label2"}) {
        QWidget *control = bench.child(QString::fromLatin1(name));
        QTest::mouseMove(control, control->rect().center());
        // The first move enters the control and this one moves within it. Neither may be taken for
        // a move over the fault panel's background, which would clear the hovered point.
        QTest::mouseMove(control, control->rect().center() + QPoint(1, 0));
        QVERIFY2(!marker->isHidden(), name);
        QCOMPARE(k4->captionColor(), palette::navy);
    }
    QWidget *client = bench.mainWindow.centralWidget();
    // This point lies inside the 760 by 557 client area near its lower right corner and has to
    // stay free of controls, or the background hover would not happen.
    QTest::mouseMove(client, QPoint(740, 540));
    QTRY_VERIFY(marker->isHidden());
    QCOMPARE(k4->captionColor(), palette::grey);
}

void MainWindowTest::faultKindCaptionsStayReadableWhileThePanelIsHeld_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("3-х ф.") << QStringLiteral("RB3");
    QTest::newRow("2-х ф.") << QStringLiteral("RB2");
}

void MainWindowTest::faultKindCaptionsStayReadableWhileThePanelIsHeld()
{
    QFETCH(QString, name);
    Bench bench;
    showWithVariant(bench);
    auto *button = bench.child<QRadioButton>(name);
    // The caption only: the round mark may show its disabled look.
    const int textLeft = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                         button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    // The rectangle starts after the round mark and the style's label spacing, both asked from the
    // style, so the test does not depend on one style's measures.
    const QRect caption(textLeft, 0, button->width() - textLeft, button->height());
    // Taken while no fault is applied and the button is still enabled; this is the reference for
    // the picture taken after K2 has disabled the panel.
    const QImage enabled = button->grab().toImage().copy(caption);

    bench.closeAll();
    bench.click(QStringLiteral("k2"));
    QVERIFY(!bench.child(QStringLiteral("PanelKZ"))->isEnabled());
    QVERIFY(!button->isEnabled());
    const QImage held = button->grab().toImage().copy(caption);
    QCOMPARE(held, enabled);
    // Two empty captions would also compare equal. Counting pixels with a grey value below 96 and
    // asking for more than 20 of them shows that text is really there in a dark colour.
    int dark = 0;
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            dark += qGray(held.pixel(x, y)) < 96;
    QVERIFY2(dark > 20, "the caption is drawn in a dark colour");
}

void MainWindowTest::modeColours_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<QColor>("caption");
    QTest::addColumn<QString>("downButton");
    QTest::addColumn<bool>("panelShown");

    QTest::newRow("Измерен") << "BtnIzmeren" << QColor(0xE0, 0xE0, 0xE0) << palette::grey << "BtnIzmeren" << false;
    // The mode button and the two settings commands all open the panel with BtnNastr down, but
    // they paint differently: the mode button keeps the light panels of measurement, the commands
    // turn them grey with silver captions.
    QTest::newRow("Настройка") << "BtnNastr" << QColor(0xE0, 0xE0, 0xE0) << palette::grey << "BtnNastr" << true;
    QTest::newRow("Новая настройка") << "MenuWorkNastr" << palette::grey << palette::silver << "BtnNastr" << true;
    QTest::newRow("Настройка защиты") << "ToolButtonSetup" << palette::grey << palette::silver << "BtnNastr" << true;
    QTest::newRow("Защита") << "BtnRZ" << QColor(0xD5, 0xF9, 0xF9) << palette::maroon << "BtnRZ" << false;
}

void MainWindowTest::modeColours()
{
    QFETCH(QString, command);
    QFETCH(QColor, panel);
    QFETCH(QColor, caption);
    QFETCH(QString, downButton);
    QFETCH(bool, panelShown);

    Bench bench;
    bench.acceptVariant(0);
    ProtectionSettingsPanel *nastr = bench.windows.settings();
    // Settings are accepted in every row because BtnRZ stays disabled without them and the
    // "Защита" row could not be entered.
    fillSettings(nastr, QStringList(8, QStringLiteral("0,1")), QStringList(8, QStringLiteral("1")));
    nastr->acceptClicked();
    QVERIFY(bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    // The boxes are changed after the settings were accepted and without accepting again. The
    // colours checked below must still follow them, so the window reads the boxes directly.
    box(nastr, QStringLiteral("VkRZ3"))->setChecked(false);
    box(nastr, QStringLiteral("VkKW2"))->setChecked(true);

    if (command == QLatin1String("MenuWorkNastr"))
        bench.child<QAction>(command)->trigger();
    else if (command == QLatin1String("ToolButtonSetup"))
        bench.child<QAction>(command + QStringLiteral("Action"))->trigger();
    else
        bench.click(command);

    const bool protection = command == QLatin1String("BtnRZ");
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(bench.child<Panel>(QStringLiteral("PanelRZ%1").arg(n))->background(), panel);
        QCOMPARE(textColor(bench.child(QStringLiteral("LabelRZ%1").arg(n))), caption);
        // Lamps light only in protection mode, and relay 3 stays silver there because its box was
        // cleared.
        const QColor lamp = protection && n != 3 ? palette::lime : palette::silver;
        QCOMPARE(bench.child<Indicator>(QStringLiteral("SLRZ%1").arg(n))->color(), lamp);
        // Only relays 1 to 6 have a mark. It shows when protection mode is on and the relay's own
        // box is ticked, which here is true of relay 2 alone.
        if (n <= 6)
            QCOMPARE(bench.child(QStringLiteral("NalKW%1").arg(n))->isHidden(), !(protection && n == 2));
    }
    QVERIFY(bench.button(downButton)->isLatched());
    QCOMPARE(nastr->isVisible(), panelShown);
    // While the settings panel is open protection cannot be switched on, even though settings were
    // accepted earlier.
    QCOMPARE(bench.button(QStringLiteral("BtnRZ"))->isEnabled(), !panelShown);
    // The test closed no breaker itself, so entering protection mode has to close all eight. The
    // ammeter then reads the normal load current, 0,034 at A1.
    if (protection) {
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(bench.mainWindow.trainer().state().QClosed[n]);
            QVERIFY(bench.button(QStringLiteral("Q%1v").arg(n))->isLatched());
        }
        QCOMPARE(bench.ammeter(1), QStringLiteral(" 0,034"));
    }
    nastr->hide();
}

void MainWindowTest::settingsModeWritesTheLoadDelaysEveryTime()
{
    Bench bench;
    bench.acceptVariant(3); // T1 = 1,5, T2 = 1,0
    ProtectionSettingsPanel *nastr = bench.windows.settings();
    auto *trz7 = nastr->findChild<QLineEdit *>(QStringLiteral("TRZ7"));
    auto *trz8 = nastr->findChild<QLineEdit *>(QStringLiteral("TRZ8"));
    bench.click(QStringLiteral("BtnNastr"));
    // The variant's load delays are put into the fields of relays 7 and 8. They are written
    // without trailing zeros, so 1,0 becomes "1".
    QCOMPARE(trz7->text(), QStringLiteral("1,5"));
    QCOMPARE(trz8->text(), QStringLiteral("1"));
    // A value typed by hand does not survive reopening the panel. The mode button and the menu
    // command both write the variant's delays again.
    trz7->setText(QStringLiteral("7"));
    nastr->hide();
    bench.child<QAction>(QStringLiteral("MenuWorkNastr"))->trigger();
    QCOMPARE(trz7->text(), QStringLiteral("1,5"));
    nastr->hide();
}

void MainWindowTest::settingsPanelHandsOverToTheTrainer()
{
    Bench bench;
    bench.acceptVariant(0);
    ProtectionSettingsPanel *nastr = bench.windows.settings();
    bench.click(QStringLiteral("BtnNastr"));
    // Different values for the relays make a mix-up of relay numbers or of the two columns
    // visible.
    fillSettings(nastr, {"0,45", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"},
                 {"1,5", "0,5", "1", "1,25", "0", "2", "1,5", "0,5"});
    nastr->acceptClicked();

    const RingState &ring = bench.mainWindow.trainer().state();
    QCOMPARE(ring.PickupCurrent[1], 0.45);
    QCOMPARE(ring.PickupCurrent[8], 0.7);
    // Delays in milliseconds: the typed seconds times 1000, plus 100. So 1,5 gives 1600, and a
    // typed 0 still gives 100, never an immediate expiry. Pickup currents are passed on unscaled.
    const std::array<double, 8> delays{1600, 600, 1100, 1350, 100, 2100, 1600, 600};
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(ring.TripDelay[n], delays[n - 1]);
        // Accepting sets the timer's interval as well as the stored delay, but starts nothing; the
        // timers stay idle until a relay needs them.
        QCOMPARE(bench.mainWindow.trainer().timers().interval(n), static_cast<int>(delays[n - 1]));
        QVERIFY(!bench.mainWindow.trainer().timers().isRunning(n));
    }
    QVERIFY(bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    QVERIFY(bench.child<QAction>(QStringLiteral("MenuWorkNastrSave"))->isVisible());
    QVERIFY(!nastr->isVisible());
}

void MainWindowTest::emptySettingsFieldIsReportedThroughTheErrorDialog()
{
    Bench bench;
    bench.acceptVariant(0);
    QString shownName;
    // Installed before Accept is clicked, because the error dialog is modal. The name has to be
    // read here, while the dialog is up.
    ModalAnswerer answerer([&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(bench.windows.inputError()));
        shownName = bench.windows.inputError()->fieldName();
    });
    bench.windows.settings()->acceptClicked();
    // The first field checked is relay 1's current. shownName keeps the last report, so it would
    // hold a later field's name if checking went on after the first error.
    QCOMPARE(shownName, QStringLiteral("Ток срабатывания РЗ1"));
    QVERIFY(!bench.button(QStringLiteral("BtnRZ"))->isEnabled());
}

void MainWindowTest::resetOfSettingsWithdrawsProtection()
{
    Bench bench;
    bench.acceptVariant(0);
    ProtectionSettingsPanel *nastr = bench.windows.settings();
    fillSettings(nastr, QStringList(8, QStringLiteral("0,1")), QStringList(8, QStringLiteral("1")));
    nastr->acceptClicked();
    QVERIFY(bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    // A reset takes back the permission that accepting gave: protection is locked again, while the
    // command for saving settings stays visible.
    nastr->resetClicked();
    QVERIFY(!bench.button(QStringLiteral("BtnRZ"))->isEnabled());
    QVERIFY(bench.child<QAction>(QStringLiteral("MenuWorkNastrSave"))->isVisible());
    nastr->hide();
}

void MainWindowTest::settingsMenuItemsLoadAndSaveAsTheySay()
{
    Bench bench;
    bench.acceptVariant(0);
    QStringList asked;
    // The prompts must be replaced before either command is triggered, otherwise a real file
    // dialog would open and wait. The panel takes ownership, and the answers remain readable
    // through the list.
    bench.windows.settings()->setPrompts(std::make_unique<RecordingPrompts>(asked));
    bench.child<QAction>(QStringLiteral("MenuWorkNastrOpen"))->trigger();
    QCOMPARE(asked, QStringList{QStringLiteral("open")});
    QVERIFY(!bench.windows.settings()->isVisible()); // works while the panel is hidden

    fillSettings(bench.windows.settings(), QStringList(8, QStringLiteral("0,1")), QStringList(8, QStringLiteral("1")));
    bench.windows.settings()->acceptClicked();
    bench.child<QAction>(QStringLiteral("MenuWorkNastrSave"))->trigger();
    // Exactly two entries: each command asked its own question once, and an empty file name led to
    // no error message.
    QCOMPARE(asked, (QStringList{QStringLiteral("open"), QStringLiteral("save")}));
    // The settings are unchanged after the unanswered save. The record counts relays from 0,
    // unlike PickupCurrent, where relay 1 has index 1.
    QCOMPARE(bench.windows.settings()->record().current[0], QStringLiteral("0,1"));
}

void MainWindowTest::toolBarPicturesKeepTheirShape_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("help") << QStringLiteral("ToolButtonHelp");
    QTest::newRow("gauge") << QStringLiteral("ToolButtonSetup");
}

void MainWindowTest::toolBarPicturesKeepTheirShape()
{
    QFETCH(QString, name);
    Bench bench;
    showWithVariant(bench); // the gauge too
    auto *button = bench.child<QToolButton>(name);
    QWidget *bar = bench.child(QStringLiteral("ToolBar1"));
    // The tool bar lays out its buttons only when the event loop runs, so visibility and position
    // are waited for before anything is measured.
    QTRY_VERIFY(button->isVisible());
    QTRY_VERIFY(button->x() > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 752, 29));
    QCOMPARE(button->width(), 32);
    QVERIFY(bar->rect().contains(button->geometry()));

    // The round picture's extent, wherever it differs from the bar.
    const QImage image = button->grab().toImage();
    // The sample is taken at the left edge at half height, which has to be bare bar; the centred
    // round picture does not reach that far.
    const QRgb background = image.pixel(0, image.height() / 2);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The differences of the three channels are added, and only a sum above 60 counts as
            // picture. A pixel that is 20 off in each channel gives exactly 60 and is ignored,
            // which keeps faint shading out of the extent.
            if (qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background)) +
                    qAbs(qBlue(pixel) - qBlue(background)) >
                60)
                drawn |= QRect(x, y, 1, 1);
        }
    // A stretched or squeezed round picture would have unequal sides, so equality is the actual
    // check of shape; the limits below only keep its size sensible.
    QCOMPARE(drawn.height(), drawn.width());
    QVERIFY2(drawn.width() >= 20 && drawn.width() <= 24, qPrintable(QString::number(drawn.width())));
    QVERIFY(drawn.top() > 0 && drawn.bottom() < image.height() - 1); // whole, not cut by the edge
    QVERIFY(qAbs(drawn.center().x() - image.width() / 2) <= 1);
}

void MainWindowTest::documentsResolveAgainstTheStartFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    // The folder has to be changed before the Bench is built, because the documents are resolved
    // against the folder that was current at that moment.
    QVERIFY(QDir::setCurrent(dir.path()));
    Bench bench;
    QVERIFY(QDir::setCurrent(before)); // later changes of the folder do not matter

    const QString root = QDir(dir.path()).absolutePath();
    bench.child<QAction>(QStringLiteral("MenuReportNew"))->trigger();
    bench.child<QAction>(QStringLiteral("ToolButtonNewReportAction"))->trigger();
    bench.child<QAction>(QStringLiteral("MenuHelpHelp"))->trigger(); // neither help file exists
    QVERIFY(QDir(root).mkpath(QStringLiteral("Help")));
    QFile html(root + QStringLiteral("/Help/KESTRUM.html"));
    // An empty file is enough, since only its existence decides which help document is opened.
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.close();
    bench.child<QAction>(QStringLiteral("ToolButtonHelpAction"))->trigger(); // only the page
    QFile chm(root + QStringLiteral("/Help/KESTRUM.chm"));
    QVERIFY(chm.open(QIODevice::WriteOnly));
    chm.close();
    bench.child<QAction>(QStringLiteral("MenuHelpHelp"))->trigger(); // the .chm, now that it is there

    // The paths are recorded in the order of the commands. With no help file present the .chm is
    // still the one asked for; the page is used only when it exists alone, and the .chm wins when
    // both do.
    QCOMPARE(bench.desktop.opened,
             (QStringList{root + "/Report/Report2.doc", root + "/Report/Report2.doc", root + "/Help/KESTRUM.chm",
                          root + "/Help/KESTRUM.html", root + "/Help/KESTRUM.chm"}));
}

void MainWindowTest::openReportDialogStartsAtHomeAndMayBeCancelled()
{
    Bench bench;
    bench.child<QAction>(QStringLiteral("MenuReportOpen"))->trigger();
    QVERIFY(bench.desktop.opened.isEmpty());
    bench.desktop.reportAnswer = QStringLiteral("/home/student/Отчёт.doc");
    bench.child<QAction>(QStringLiteral("ToolButtonOpenReportAction"))->trigger();
    QCOMPARE(bench.desktop.opened, QStringList{QStringLiteral("/home/student/Отчёт.doc")});
    // The menu item and the tool button ask the same question, and the question is put even when
    // the answer was to cancel.
    QCOMPARE(bench.desktop.reportQuestions.size(), 2);
    for (const kit::ReportQuestion &question : bench.desktop.reportQuestions) {
        QCOMPARE(question.title, QString());
        QCOMPARE(question.startDir, QDir::homePath());
        QCOMPARE(question.filter, QStringLiteral("текстовые (*.doc)"));
    }
}

void MainWindowTest::closeEndsTheProgram()
{
    // A new Bench for each command, because the first one leaves its window closed.
    for (const QString &command : {QStringLiteral("N2"), QStringLiteral("SpeedButton1")}) {
        Bench bench;
        bench.mainWindow.show();
        QSignalSpy closed(&bench.mainWindow, &MainWindow::closed);
        if (command == QLatin1String("N2"))
            bench.child<QAction>(command)->trigger();
        else
            bench.click(command);
        // Exactly one signal: a close request must not be announced both by the command and by the
        // window's own closing.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!bench.mainWindow.isVisible());
    }
}

namespace {

// Variant 0 with some fields typed over, accepted through the dialog's own
// buttons as a student would.
void acceptTypedVariant(Bench &bench, const QStringList &typed)
{
    // Both dialogs have a button called SpeedButton1, so each lookup starts from its own dialog.
    // The clicks work although neither dialog is shown.
    bench.windows.assignment()->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
    // The variant fills every field first; typing before this click would be overwritten.
    bench.windows.variant()->findChild<QAbstractButton *>(QStringLiteral("Var0"))->click();
    for (const QString &assignment : typed) {
        // An entry is the field's object name and its text, "Xs=0" giving Xs and 0. The name must
        // exist in the dialog, because the result of findChild() is used without a check for null.
        const QStringList parts = assignment.split(u'=');
        bench.windows.variant()->findChild<QLineEdit *>(parts[0])->setText(parts[1]);
    }
    bench.windows.variant()->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
}

// A number of 308 nines is just under 1e308 and still fits a double, whose limit is about 1.8e308.
// It is accepted as a finite voltage, and only the currents calculated from it become too large.
const QString kHugeVoltage = QStringLiteral("Unom=") + QString(308, u'9');

} // namespace

void MainWindowTest::ammetersShowNoNumberTheyCannotHold_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("ammeters");

    const QString all = QStringLiteral("v1 v2 v3 v4 v5 v6 v7 v8 ");
    const QString zero = QStringLiteral(" 0,000");
    // With no reactance between source and fault the current is a division by zero, shown as "∞".
    // The other ammeters still read plain zeros.
    QTest::newRow("zero system reactance: unbounded current at the source bus")
        << QStringList{kHugeVoltage, "Xs=0"} << all + "k1"
        << QStringList{"∞", zero, zero, zero, zero, zero, zero, zero};
    // The sign is kept when a value is replaced by the symbol, so the two ends of a line still
    // show opposite directions.
    QTest::newRow("huge voltage, fault fed around the ring: too large for the ammeters")
        << QStringList{kHugeVoltage} << all + "k1 o1"
        << QStringList{zero, "∞", "-∞", "∞", "-∞", "∞", zero, zero};
    // A dash stands for a current that has no defined value, as distinct from one that is merely
    // unbounded; both can occur in the same picture.
    QTest::newRow("huge voltage, no reactance on one half of the ring: undefined and unbounded")
        << QStringList{kHugeVoltage, "Xs=0", "L2=0", "L3=0"} << all + "k3"
        << QStringList{"—", "—", "—", "∞", "-∞", "∞", zero, zero};
    // One end of each line carries a negative current. At 0,0001 it rounds to zero at three
    // decimals and would read "-0,000" if the sign were taken before rounding.
    QTest::newRow("load currents that round to zero carry no sign")
        << QStringList{"I1=0,0001", "I2=0,0003"} << all
        << QStringList{zero, zero, zero, zero, zero, zero, zero, zero};
    QTest::newRow("fault currents that round to zero carry no sign")
        << QStringList{"Unom=0,0001"} << all + "k2"
        << QStringList{zero, zero, zero, zero, zero, zero, zero, zero};
}

void MainWindowTest::ammetersShowNoNumberTheyCannotHold()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, script);
    QFETCH(QStringList, ammeters);
    Bench bench;
    acceptTypedVariant(bench, typed);
    run(bench, script);
    QCOMPARE(bench.ammeters(), ammeters);
    for (int n = 1; n <= 8; ++n) {
        const auto *ammeter = bench.child<QLabel>(QStringLiteral("A%1").arg(n));
        // The right text is not enough: it also has to fit the label's inner width, or the label
        // would cut it off.
        QVERIFY2(ammeter->fontMetrics().horizontalAdvance(ammeter->text()) <= ammeter->contentsRect().width(),
                 qPrintable(ammeter->objectName()));
    }
}

// The ammeter's width in characters is what its widget holds at its font:
// that many of the widest characters fit, one more does not.
void MainWindowTest::ammeterWidthIsTheDisplaysOwn()
{
    Bench bench;
    const auto *ammeter = bench.child<QLabel>(QStringLiteral("A1"));
    // The constant describes the widget from outside, so a change of the ammeter's font or width
    // needs a matching change here. The two checks below pin it from both sides.
    const int characters = common::display::kRingAmmeter.characters;
    const QFontMetrics metrics = ammeter->fontMetrics();
    const int room = ammeter->contentsRect().width();
    QVERIFY(metrics.horizontalAdvance(QString(characters, u'0')) <= room);
    QVERIFY(metrics.horizontalAdvance(QString(characters + 1, u'0')) > room);
    // The sign and the comma are narrower than a digit; the symbols fit whole.
    for (const QChar c : {u'-', u','})
        QVERIFY(metrics.horizontalAdvance(c) <= metrics.horizontalAdvance(u'0'));
    for (const QString &text : {QStringLiteral("-∞"), QStringLiteral("—")})
        QVERIFY(metrics.horizontalAdvance(text) <= room);
}

// These suites are defined in other source files and declared here by hand; each returns a status
// that main() adds to its own.
int runProtectionTest(int argc, char **argv);
int runSelectivityCheckTest(int argc, char **argv);
int runGradingPictureTest(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fixes the fonts at 96 dots per inch before any window is made, so that pixel positions and
    // text widths come out alike on different screens.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The results are combined with OR, so all four suites run even after a failure and the
    // program ends with non-zero if one of them failed. The value is not a count of failures: 1
    // and 3 combine to 3.
    int status = 0;
    {
        // The inner block destroys this test object before the other suites start.
        MainWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= runProtectionTest(argc, argv);
    status |= runSelectivityCheckTest(argc, argv);
    status |= runGradingPictureTest(argc, argv);
    return status;
}

#include "mainwindow_test.moc"
