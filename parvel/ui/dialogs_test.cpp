// The variant, settings, error, assignment and about windows on their own,
// with the main window replaced by recorders.

#include "conversion.h"
#include "numericedit.h"
#include "inputerrordialog.h"
#include "testsupport.h"
#include "protectionsettingspanel.h"
#include "variantdialog.h"
#include "assignmentdialog.h"
#include "aboutdialog.h"
#include "widgets.h"
#include "appsetup.h"
#include "mainwindow.h"
#include "trainerwindows.h"
#include "virtualclock.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

using namespace parvel;
using namespace parvel::testing;

namespace {

// Takes the main window's place as the variant dialog's target. Values are kept with their index
// in the order they arrive, apart from the count of acceptances, so a test can tell a partial
// hand-over from a complete one.
struct VariantRecorder : VariantTarget {
    void setVariantValue(int index, double value) override { values.append({index, value}); }
    void variantAccepted() override { ++accepted; }
    QList<QPair<int, double>> values;
    int accepted = 0;
};

// Counts acceptances only; the tests read the stored pickups from the dialog itself.
struct SettingsRecorder : SettingsTarget {
    void settingsAccepted() override { ++accepted; }
    int accepted = 0;
};

// The variant dialog with its error message, as the program makes them.
struct VariantFixture {
    // The target is declared first because the dialog is constructed from it, and members are
    // built in order of declaration and destroyed in reverse.
    VariantRecorder target;
    VariantDialog dialog{target};
    InputErrorDialog fault;
    VariantFixture()
    {
        dialog.setInputError(&fault);
        dialog.show();
    }
    void fill(const QStringList &texts)
    {
        // value(i) yields an empty string past the end of the list, so an empty list clears all
        // four fields.
        const auto edits = variantFields(&dialog);
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(texts.value(i));
    }
};

// Built like the variant fixture: target before dialog, the message window attached, the dialog
// already shown.
struct SettingsFixture {
    SettingsRecorder target;
    ProtectionSettingsPanel dialog{target};
    InputErrorDialog fault;
    SettingsFixture()
    {
        dialog.setInputError(&fault);
        dialog.show();
    }
};

// Sends the main Return key; keypad Enter is a separate key in Qt and is covered by
// keysInEachWindow().
void sendEnter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// The program's windows, each shown the way the main window shows it.
struct Windows {
    // The clock and the desktop are declared before the program built from them, so they also
    // outlive it.
    kit::VirtualClock clock;
    RecordingDesktop desktop;
    TrainerWindows program{desktop, clock};

    QWidget *byName(const QString &name)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{program.variant(), program.settings(), program.assignment(),
                                                           program.about()}) {
            if (w->objectName() == name)
                return w;
        }
        // An unknown name is a mistake in a test's own table, so the run is aborted; the return
        // after it only completes the function.
        qFatal("no window named %s", qPrintable(name));
        return nullptr;
    }
    // Shown and holding the keyboard.
    void show(QWidget *window)
    {
        if (window == program.assignment())
            program.assignment()->showCentred();
        else
            showOver(window, program.mainWindow.get());
        // QVERIFY leaves only this helper when it fails. The failure is recorded, but the calling
        // test goes on to its next line.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
};

} // namespace

// Qt Test runs every private slot as a test, with initTestCase() first. A slot ending in _data
// fills a table, and the slot of the same name without the ending runs once per row, reading the
// columns by name with QFETCH. Each test builds its own windows, so no field, focus or stored
// value carries over to another test or row.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The decimal separator of this locale is the comma, which the number texts in the tables
        // below use.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void variantButtonsWriteTheirRow_data()
    {
        // The design names do not follow the variant numbers, e.g. variant 3 is SpeedButton7, so
        // each row pairs them and the test compares the caption as well.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("designName");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("0") << 0 << "SpeedButton1" << QStringList{"110", "2,2", "55", "0,087"};
        QTest::newRow("1") << 1 << "SpeedButton3" << QStringList{"220", "3,6", "65", "0,15"};
        QTest::newRow("2") << 2 << "SpeedButton6" << QStringList{"110", "1,7", "62", "0,22"};
        QTest::newRow("3") << 3 << "SpeedButton7" << QStringList{"220", "2,6", "48", "0,14"};
        QTest::newRow("4") << 4 << "SpeedButton8" << QStringList{"110", "2,1", "63", "0,12"};
        QTest::newRow("5") << 5 << "SpeedButton9" << QStringList{"220", "3,2", "66", "0,23"};
        QTest::newRow("6") << 6 << "SpeedButton10" << QStringList{"110", "2,8", "52", "0,2"};
        QTest::newRow("7") << 7 << "SpeedButton5" << QStringList{"220", "4,2", "70", "0,18"};
        QTest::newRow("8") << 8 << "SpeedButton4" << QStringList{"110", "3", "54", "0,21"};
        QTest::newRow("9") << 9 << "SpeedButton11" << QStringList{"220", "3,5", "64", "0,16"};
    }
    void variantButtonsWriteTheirRow()
    {
        QFETCH(int, variant);
        QFETCH(QString, designName);
        QFETCH(QStringList, texts);
        VariantFixture f;
        auto *button = f.dialog.findChild<FlatButton *>(designName);
        QVERIFY(button);
        QCOMPARE(button->text(), QString::number(variant));
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList shown;
        for (auto *edit : variantFields(&f.dialog))
            shown.append(edit->text());
        QCOMPARE(shown, texts);
        QVERIFY(button->isChecked());
        // A variant button only fills in the fields; the target hears nothing until the variant is
        // accepted.
        QVERIFY(f.target.values.isEmpty());
    }

    // At most one button is down, and none may be: 5 raises 3, then a second click on 5 raises 5
    // itself. Clearing the field before that second click shows that the row is written again and
    // is not just left over.
    void variantButtonsFormOneGroup()
    {
        VariantFixture f;
        auto *three = variantButton(&f.dialog, 3);
        auto *five = variantButton(&f.dialog, 5);
        QTest::mouseClick(three, Qt::LeftButton);
        QTest::mouseClick(five, Qt::LeftButton);
        QVERIFY(!three->isChecked());
        QVERIFY(five->isChecked());
        // The one that is down comes up when clicked again, and still writes.
        field(&f.dialog, "Edit1")->clear();
        QTest::mouseClick(five, Qt::LeftButton);
        QVERIFY(!five->isChecked());
        QCOMPARE(field(&f.dialog, "Edit1")->text(), QStringLiteral("220"));
    }

    void variantRejectsEmptyOrZero_data()
    {
        // texts holds one entry per field in order, and missing ones count as empty. focused is
        // the number of the field, from 1, that must hold the keyboard after the message.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<int>("focused");
        // The first letter of the voltage's name is a Latin H.
        QTest::newRow("all empty") << QStringList{} << QString::fromUtf8("H\u043eминальное напряжение") << 1;
        QTest::newRow("voltage zero") << QStringList{"0", "2,2", "55", "0,087"}
                                      << QString::fromUtf8("H\u043eминальное напряжение") << 1;
        QTest::newRow("reactance empty") << QStringList{"110", "", "55", "0,087"}
                                         << QStringLiteral("Сопротивление системы") << 2;
        QTest::newRow("length zero") << QStringList{"110", "2,2", "0", "0,087"} << QStringLiteral("Длина линии")
                                     << 3;
        QTest::newRow("load empty") << QStringList{"110", "2,2", "55", ""} << QStringLiteral("Ток нагрузки") << 4;
        // Reactance, length and load are all unacceptable here, yet the message names only the
        // reactance: the check goes in field order and reports the first failure.
        QTest::newRow("first failure wins") << QStringList{"110", "0", "0", ""}
                                            << QStringLiteral("Сопротивление системы") << 2;
    }
    void variantRejectsEmptyOrZero()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, fieldName);
        QFETCH(int, focused);
        VariantFixture f;
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        f.fill(texts);
        {
            QStringList seen;
            // The answerer has to exist before the click, because the message has been shown and
            // read by the time mouseClick() returns. The block ends its life before the remaining
            // checks.
            ModalAnswerer answerer(readMessage(seen));
            QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
            QCOMPARE(seen, QStringList{InputErrorDialog::variantLine() + '|' + fieldName});
        }
        // Ties two columns of the table together: only the voltage's name begins with a Latin H,
        // so a Cyrillic letter slipped into its rows would fail here.
        QVERIFY(fieldName.startsWith(QLatin1Char('H')) == (focused == 1));
        const auto fields = variantFields(&f.dialog);
        // The null at index 0 lets the field numbers 1 to 4 be used as indexes directly.
        const std::array<QWidget *, 5> edits{nullptr, fields[0], fields[1], fields[2], fields[3]};
        // focusWidget() of the dialog is its own record of the focused child, so it can be
        // compared without the dialog being the active window.
        QCOMPARE(f.dialog.focusWidget(), edits[focused]);
        // Nothing changed but the variant buttons, which stay disabled.
        QVERIFY(!panel(&f.dialog, "Panelvar")->isEnabled());
        QVERIFY(f.target.values.isEmpty());
        QCOMPARE(f.target.accepted, 0);
        QVERIFY(!field(&f.dialog, "Edit1")->isReadOnly());
        QVERIFY(variantCancelButton(&f.dialog)->isVisible());
        QVERIFY(f.dialog.isVisible());
    }

    void variantAcceptanceStoresValuesInOrder()
    {
        VariantFixture f;
        // "0,0" is not the rejected text "0".
        f.fill({"110", "2,2", "55", "0,0"});
        QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
        // Rejection goes by the text, not the value: "0,0" passes the check, converts to 0 and
        // arrives as the pair {3, 0}. The four values must come in field order, before or after
        // which exactly one acceptance is counted.
        QCOMPARE(f.target.values, (QList<QPair<int, double>>{{0, 110}, {1, 2.2}, {2, 55}, {3, 0}}));
        QCOMPARE(f.target.accepted, 1);
        QVERIFY(field(&f.dialog, "Edit1")->isReadOnly() && field(&f.dialog, "Edit4")->isReadOnly());
        QVERIFY(variantCancelButton(&f.dialog)->isHidden());
        QVERIFY(!panel(&f.dialog, "Panelvar")->isEnabled());
        QVERIFY(!f.dialog.isVisible());

        // Reopened, it shows the accepted values and accepts them again.
        f.dialog.show();
        QCOMPARE(field(&f.dialog, "Edit2")->text(), QStringLiteral("2,2"));
        // The fields are read-only after the first acceptance, but the accept button still works
        // and hands the same texts over again.
        QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
        QCOMPARE(f.target.accepted, 2);
    }

    void variantTypoChangesNothingUntilCorrected_data()
    {
        // None of these texts is empty or "0", so they get past the empty-or-zero check and fail
        // only at conversion, which has a message of its own.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typo");
        QTest::newRow("lone comma in the voltage") << 1 << ",";
        QTest::newRow("two commas in the reactance") << 2 << "1,,2";
        QTest::newRow("trailing double comma in the length") << 3 << "55,,";
        QTest::newRow("two commas in the load") << 4 << "0,0,87";
    }
    void variantTypoChangesNothingUntilCorrected()
    {
        QFETCH(int, field);
        QFETCH(QString, typo);
        VariantFixture f;
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        QStringList texts{"110", "2,2", "55", "0,087"};
        // Field numbers count from 1 and the list from 0, so a typo in field 2 replaces texts[1],
        // "2,2", which is kept for the correction later.
        const QString good = texts[field - 1];
        texts[field - 1] = typo;
        f.fill(texts);
        const auto fields = variantFields(&f.dialog);
        const std::array<common::NumericEdit *, 5> edits{nullptr, fields[0], fields[1], fields[2], fields[3]};
        // Every press reports the typo again and changes nothing.
        for (int press = 0; press < 2; ++press) {
            QStringList seen;
            {
                ModalAnswerer answerer(readMessage(seen));
                QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
            }
            QCOMPARE(seen, QStringList{common::conversionErrorText(typo)});
            // Even with the typo in the fourth field no value has been delivered. A dialog that
            // handed over each number as it converted it would already have sent three and left
            // the target with a mixed variant.
            QVERIFY(f.target.values.isEmpty());
            QCOMPARE(f.target.accepted, 0);
            // Read-only fields here would lock the student out of correcting the typo, as the
            // fields are locked only by a successful acceptance.
            for (int i = 1; i <= 4; ++i)
                QVERIFY(!edits[i]->isReadOnly());
            QVERIFY(variantCancelButton(&f.dialog)->isVisible());
            QVERIFY(f.dialog.isVisible());
            // Retried for a while, because the focus may return to the field only after pending
            // events have been handled.
            QTRY_COMPARE(f.dialog.focusWidget(), static_cast<QWidget *>(edits[field]));
        }

        // Corrected in place, the variant is accepted with all four values.
        edits[field]->setText(good);
        QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
        // The list holds four pairs and no more, so the two failed presses before the correction
        // left nothing behind.
        QCOMPARE(f.target.values, (QList<QPair<int, double>>{{0, 110}, {1, 2.2}, {2, 55}, {3, 0.087}}));
        QCOMPARE(f.target.accepted, 1);
        QVERIFY(edits[field]->isReadOnly());
        QVERIFY(variantCancelButton(&f.dialog)->isHidden());
        QVERIFY(!f.dialog.isVisible());
    }

    // Cancelling before any attempt to accept puts the dialog back to its starting state: empty
    // fields, all ten variant buttons up and their panel still usable.
    void variantCancelEmptiesFields()
    {
        VariantFixture f;
        QTest::mouseClick(variantButton(&f.dialog, 4), Qt::LeftButton);
        QTest::mouseClick(variantCancelButton(&f.dialog), Qt::LeftButton);
        for (auto *edit : variantFields(&f.dialog))
            QVERIFY(edit->text().isEmpty());
        for (int variant = 0; variant <= 9; ++variant)
            QVERIFY(!variantButton(&f.dialog, variant)->isChecked());
        QVERIFY(panel(&f.dialog, "Panelvar")->isEnabled());
        QVERIFY(!f.dialog.isVisible());
    }

    // Accepting empty fields fails and disables the panel of variant buttons, and cancelling does
    // not enable it again. This differs from a cancel without a failed attempt, where the panel
    // stays enabled.
    void variantCancelAfterAFailedTryKeepsButtonsDisabled()
    {
        VariantFixture f;
        {
            QStringList seen;
            ModalAnswerer answerer(readMessage(seen));
            QTest::mouseClick(variantAcceptButton(&f.dialog), Qt::LeftButton);
            QCOMPARE(seen.size(), 1);
        }
        f.dialog.show();
        QTest::mouseClick(variantCancelButton(&f.dialog), Qt::LeftButton);
        QVERIFY(!panel(&f.dialog, "Panelvar")->isEnabled());
    }

    void enterChains_data()
    {
        // Enter does not simply move to the next field: Edit4 goes back to Edit3 and Edit3 to
        // Edit1, while Edit1 and Edit2 keep the keyboard. The two pickup fields pass it to each
        // other.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // clang-format off
        QTest::newRow("Edit1 stays") << "Edit1" << "Edit1";
        QTest::newRow("Edit2 stays") << "Edit2" << "Edit2";
        QTest::newRow("Edit3 to Edit1") << "Edit3" << "Edit1";
        QTest::newRow("Edit4 to Edit3") << "Edit4" << "Edit3";
        QTest::newRow("Israb1 to Israb2") << "Israb1" << "Israb2";
        QTest::newRow("Israb2 to Israb1") << "Israb2" << "Israb1";
        // clang-format on
    }
    void enterChains()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        VariantFixture v;
        SettingsFixture s;
        // The field's prefix selects the window: names starting with "Edit" belong to the variant
        // dialog, the others to the settings.
        QWidget *window = from.startsWith(QLatin1String("Edit")) ? static_cast<QWidget *>(&v.dialog) : &s.dialog;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *source = window->findChild<common::NumericEdit *>(from);
        auto *target = window->findChild<common::NumericEdit *>(to);
        QVERIFY(source && target);
        source->setFocus();
        // The key is sent only once the field really has the keyboard, since focus may arrive with
        // a later event.
        QTRY_VERIFY(source->hasFocus());
        sendEnter(source);
        QTRY_VERIFY(target->hasFocus());
    }

    void settingsRejectEmptyOrZero_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("focused");
        // clang-format off
        QTest::newRow("first empty") << "" << "1,5" << "Ток срабатывания 1К" << "Israb1";
        // Both fields are unacceptable in this row, and the first one must be reported.
        QTest::newRow("first zero") << "0" << "" << "Ток срабатывания 1К" << "Israb1";
        QTest::newRow("second zero") << "1" << "0" << "Ток срабатывания 2К" << "Israb2";
        // clang-format on
    }
    void settingsRejectEmptyOrZero()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, fieldName);
        QFETCH(QString, focused);
        SettingsFixture f;
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        field(&f.dialog, "Israb1")->setText(first);
        field(&f.dialog, "Israb2")->setText(second);
        {
            QStringList seen;
            ModalAnswerer answerer(readMessage(seen));
            QTest::mouseClick(settingsAcceptButton(&f.dialog), Qt::LeftButton);
            QCOMPARE(seen, QStringList{InputErrorDialog::settingsLine() + '|' + fieldName});
        }
        QCOMPARE(f.dialog.focusWidget(), f.dialog.findChild<QWidget *>(focused));
        QCOMPARE(f.target.accepted, 0);
        // In the row with "1" and "0" the first field is good, yet its pickup is still 0. Both
        // fields are checked for empty or zero before either value is stored.
        QCOMPARE(f.dialog.pickup1(), 0.0);
        QVERIFY(f.dialog.isVisible());
    }

    void settingsAcceptanceStoresPickups_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("pickup1");
        QTest::addColumn<double>("pickup2");
        // clang-format off
        QTest::newRow("worked example") << "1" << "1,5" << 1.0 << 1.5;
        // As with the variant, only the exact text "0" is refused, so "0,0" is accepted and stored
        // as a pickup of 0.
        QTest::newRow("a zero that is not \"0\"") << "0,0" << "2,25" << 0.0 << 2.25;
        // clang-format on
    }
    void settingsAcceptanceStoresPickups()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, pickup1);
        QFETCH(double, pickup2);
        SettingsFixture f;
        field(&f.dialog, "Israb1")->setText(first);
        field(&f.dialog, "Israb2")->setText(second);
        // The main window arms the sets once the window has closed accepted.
        QSignalSpy accepted(&f.dialog, &ProtectionSettingsPanel::accepted);
        // Both signals are watched because a hidden window alone does not tell acceptance from
        // rejection; exactly one accepted() and no rejected() must come.
        QSignalSpy rejected(&f.dialog, &ProtectionSettingsPanel::rejected);
        QTest::mouseClick(settingsAcceptButton(&f.dialog), Qt::LeftButton);
        QCOMPARE(f.target.accepted, 1);
        QCOMPARE(f.dialog.pickup1(), pickup1);
        QCOMPARE(f.dialog.pickup2(), pickup2);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(rejected.count(), 0);
    }

    // Acceptance here goes in steps, unlike the variant's, where a typo delivers nothing. The text
    // ",," is neither empty nor "0", so the target is told and the first pickup stored before the
    // second conversion fails. The window then stays open with pickup 2 still at 0.
    void settingsConversionFailureKeepsTheFirstValue()
    {
        SettingsFixture f;
        field(&f.dialog, "Israb1")->setText("2");
        field(&f.dialog, "Israb2")->setText(",,");
        {
            QStringList seen;
            ModalAnswerer answerer(readMessage(seen));
            QTest::mouseClick(settingsAcceptButton(&f.dialog), Qt::LeftButton);
            QCOMPARE(seen, QStringList{QStringLiteral("\",,\" не является числом")});
        }
        // "Защита" was already unlocked and set 1's value stored.
        QCOMPARE(f.target.accepted, 1);
        QCOMPARE(f.dialog.pickup1(), 2.0);
        QCOMPARE(f.dialog.pickup2(), 0.0);
        QVERIFY(f.dialog.isVisible());
    }

    // Reset clears what the dialog shows, both fields and both in-service boxes, but not the
    // pickups stored by the last acceptance, which stay at 1 and 1.5. It also closes the window
    // without counting as another acceptance.
    void settingsResetClearsFieldsButKeepsStoredValues()
    {
        SettingsFixture f;
        QVERIFY(f.dialog.set1InService() && f.dialog.set2InService());
        field(&f.dialog, "Israb1")->setText("1");
        field(&f.dialog, "Israb2")->setText("1,5");
        QTest::mouseClick(settingsAcceptButton(&f.dialog), Qt::LeftButton);
        f.dialog.show();
        QTest::mouseClick(settingsResetButton(&f.dialog), Qt::LeftButton);
        QVERIFY(field(&f.dialog, "Israb1")->text().isEmpty() && field(&f.dialog, "Israb2")->text().isEmpty());
        QVERIFY(!f.dialog.set1InService() && !f.dialog.set2InService());
        QCOMPARE(f.dialog.pickup1(), 1.0);
        QCOMPARE(f.dialog.pickup2(), 1.5);
        QCOMPARE(f.target.accepted, 1);
        QVERIFY(!f.dialog.isVisible());
    }

    void hoverColours_data()
    {
        // over and rest are the caption colours with and without the mouse, and boldOver marks the
        // button whose caption also turns bold. The button name is empty for the error window,
        // whose only tested button is found by a helper.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("over");
        QTest::addColumn<QColor>("rest");
        QTest::addColumn<bool>("boldOver");
        // clang-format off
        QTest::newRow("variant accepted") << "var" << "SpeedButton2" << QColor(0x008000) << QColor(Qt::black) << false;
        QTest::newRow("variant cancel") << "var" << "SpeedButton12" << QColor(0xFF0000) << QColor(Qt::black) << false;
        QTest::newRow("settings accepted") << "nastr" << "SpeedButton1" << QColor(0x008000) << QColor(Qt::black)
                                           << true;
        QTest::newRow("settings reset") << "nastr" << "SpeedButton2" << QColor(0xFF0000) << QColor(Qt::black)
                                        << false;
        QTest::newRow("error close") << "fault" << "" << QColor(0x00FF00) << QColor(0xC0C0C0) << false;
        // clang-format on
    }
    void hoverColours()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QColor, over);
        QFETCH(QColor, rest);
        QFETCH(bool, boldOver);
        VariantFixture v;
        SettingsFixture s;
        FlatButton *b = window == "var"     ? v.dialog.findChild<FlatButton *>(button)
                        : window == "nastr" ? s.dialog.findChild<FlatButton *>(button)
                                            : errorCloseButton(&v.fault);
        QVERIFY(b);
        QCOMPARE(b->captionColor(), rest);
        const bool restBold = b->font().bold();
        // Guards the table: if a button were bold at rest, a row claiming that hovering makes it
        // bold would prove nothing.
        QVERIFY(!(boldOver && restBold));
        // The events are sent straight to the button, so the result does not depend on where the
        // real mouse pointer is.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(b, &enter);
        QCOMPARE(b->captionColor(), over);
        QCOMPARE(b->font().bold(), restBold || boldOver);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(b, &leave);
        QCOMPARE(b->captionColor(), rest);
        // The font has to return as well as the colour, or a button once hovered would stay bold.
        QCOMPARE(b->font().bold(), restBold);
    }

    // Escape and Enter in each window: Escape leaves these windows open, and
    // Enter clicks no button (fields have their own Enter chains).
    void keysInEachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toWindow"); // else where the keyboard is once shown
        // Four windows, two places to send the key and three keys give 24 rows.
        for (const char *window : {"FormVar", "FormNastr", "FormZadan", "frmAbout"}) {
            for (const bool toWindow : {true, false}) {
                const char *at = toWindow ? "" : " where the keyboard is";
                QTest::addRow("%s: Escape%s", window, at) << window << int(Qt::Key_Escape) << toWindow;
                QTest::addRow("%s: Enter%s", window, at) << window << int(Qt::Key_Return) << toWindow;
                QTest::addRow("%s: keypad Enter%s", window, at) << window << int(Qt::Key_Enter) << toWindow;
            }
        }
    }
    void keysInEachWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(bool, toWindow);
        Windows windows;
        QWidget *shown = windows.byName(window);
        windows.show(shown);
        // Clicks are counted on every button in the window, so Enter reaching a default button is
        // noticed even if that button leaves the window open.
        int clicks = 0;
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::clicked, shown, [&clicks] { ++clicks; });
        // None of them holds the main window up while shown.
        QCOMPARE(shown->windowModality(), Qt::NonModal);
        // The key goes to the focused widget, as real typing would; the window itself gets it when
        // the row asks for that or when nothing has the focus.
        QWidget *keyboard = toWindow || !QApplication::focusWidget() ? shown : QApplication::focusWidget();
        QTest::keyClick(keyboard, Qt::Key(key));
        QVERIFY(shown->isVisible());
        QCOMPARE(clicks, 0);
    }

    // The close box only hides a window: shown again it holds what it held.
    void closeBoxOnlyHides_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field"); // empty: a window without fields
        // clang-format off
        QTest::newRow("variant") << "FormVar" << "Edit3";
        QTest::newRow("settings") << "FormNastr" << "Israb2";
        QTest::newRow("assignment") << "FormZadan" << "";
        QTest::newRow("about") << "frmAbout" << "";
        // clang-format on
    }
    void closeBoxOnlyHides()
    {
        QFETCH(QString, window);
        // This local variable hides the helper function of the same name, so the calls below have
        // to be qualified.
        QFETCH(QString, field);
        Windows windows;
        QWidget *shown = windows.byName(window);
        windows.show(shown);
        if (!field.isEmpty())
            testing::field(shown, field)->setText(QStringLiteral("4,5"));
        // close() returns false when the window refuses the close event, so this checks acceptance
        // and the next line the hiding.
        QVERIFY(shown->close());
        QVERIFY(!shown->isVisible());
        windows.show(shown);
        if (!field.isEmpty())
            QCOMPARE(testing::field(shown, field)->text(), QStringLiteral("4,5"));
    }

    // Shown again, a window gives its field the keyboard back as the student
    // left it: the text is not selected, so typing goes on after it.
    void shownAgainTheFieldIsAsItWasLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        // clang-format off
        QTest::newRow("variant") << "FormVar" << "Edit1";
        QTest::newRow("settings") << "FormNastr" << "Israb1";
        // clang-format on
    }
    void shownAgainTheFieldIsAsItWasLeft()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        Windows windows;
        QWidget *shown = windows.byName(window);
        windows.show(shown);
        common::NumericEdit *edit = testing::field(shown, field);
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QTest::keyClicks(edit, QStringLiteral("12"));
        shown->hide();
        windows.show(shown);
        // If showing the window selected the text again, the "3" typed next would replace "12" and
        // the field would read "3", not "123".
        QVERIFY(!edit->hasSelectedText());
        QTest::keyClicks(edit, QStringLiteral("3"));
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    // A newly made message window already carries the variant wording, before any field has been
    // reported.
    void errorMessageLooksAsDesigned()
    {
        InputErrorDialog fault;
        QVERIFY(fault.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(fault.size(), QSize(345, 201));
        QCOMPARE(fault.windowTitle(), QStringLiteral("Сообщение об ошибке"));
        QCOMPARE(label(&fault, "Label2")->text(), QStringLiteral("При выборе варианта задания не заполнено поле"));
        QCOMPARE(errorCloseButton(&fault)->text(), QStringLiteral("Закрыть"));
    }

    void assignmentUnlocksAndCloses()
    {
        AssignmentDialog zadan;
        // The rich text is set only when the window is first shown, so the label has to be read
        // after this call.
        zadan.showCentred();
        QCOMPARE(zadan.windowTitle(), QStringLiteral("Задание на работу"));
        QCOMPARE(zadan.size(), QSize(543, 360));
        // The five steps of the work.
        const QString text = label(&zadan, "Image1")->text();
        // The label returns its HTML source, which is why the range of fault points is searched
        // for with its entities. On failure the missing piece is printed.
        for (const char *step : {"1.", "2.", "3.", "4.", "5.", "K1&nbsp;…&nbsp;K7", "вариант", "отчёт"})
            QVERIFY2(text.contains(QString::fromUtf8(step)), step);
        QSignalSpy understood(&zadan, &AssignmentDialog::understood);
        QTest::mouseClick(understoodButton(&zadan), Qt::LeftButton);
        // Exactly one signal per click: a second one would mean the button is connected twice.
        QCOMPARE(understood.count(), 1);
        QVERIFY(!zadan.isVisible());
    }

    void aboutClosesOnAClickAnywhere_data()
    {
        QTest::addColumn<QPoint>("where");
        // This point lies on the first title caption, which spans y = 56 to 84; (10, 10) is bare
        // window with no child on it.
        QTest::newRow("on the title") << QPoint(174, 80);
        QTest::newRow("on the background") << QPoint(10, 10);
    }
    void aboutClosesOnAClickAnywhere()
    {
        QFETCH(QPoint, where);
        AboutDialog about;
        showOver(&about, nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.size(), QSize(348, 261));
        // The click goes to the caption when one covers the point, in that caption's own
        // coordinates. The window then closes only if the release travels on from the child to its
        // parent.
        QWidget *target = about.childAt(where) ? about.childAt(where) : &about;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&about, where));
        QVERIFY(!about.isVisible());
    }
};

// The application is set up before the test object exists, so every window is made under the
// program's own settings. qExec() returns nonzero when a test fails, and that becomes the exit
// code.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    common::setupApplication(app, QStringLiteral("Поперечная дифференциальная защита"));
    DialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialogs_test.moc"
