/*
 * Checks how a TrainerDialog answers Escape and Enter, how it comes up on screen and which window
 * type it keeps. Window supplies a field and a default button to observe. QTest runs keys() and
 * showing() once for each row of the matching _data slot, while windowType() needs no rows.
 */
#include "kit/trainerdialog.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using kit::TrainerDialog;

namespace {

// A window with a field and, where a plain QDialog would press it on Enter,
// a default push button.
class Window : public TrainerDialog {
public:
    Window(Escape escape, Showing showing, QWidget *owner = nullptr)
        : TrainerDialog(owner, FixedSize, escape, showing)
    {
        setFixedSize(200, 100);
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 120, 22);
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(10, 50, 80, 26);
        // QDialog clicks its default button on Enter, which gives the zero click count in keys()
        // something to catch.
        button->setDefault(true);
    }
    QLineEdit *field;
    QPushButton *button;
};

} // namespace

// Test columns and QFETCH carry values through Qt's meta-type system. The macro specializes a
// template, so it stands at global scope, ahead of the slots that use the enums.
Q_DECLARE_METATYPE(TrainerDialog::Escape)
Q_DECLARE_METATYPE(TrainerDialog::Showing)

class TrainerDialogTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<TrainerDialog::Escape>("escape");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("staysOpen");
        using E = TrainerDialog::Escape;
        QTest::newRow("Escape closes") << E::Closes << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape ignored") << E::Ignored << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter, Escape closes") << E::Closes << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter, Escape ignored") << E::Ignored << int(Qt::Key_Enter) << true;
    }
    // Escape as the window says; Enter never presses the default button.
    void keys()
    {
        QFETCH(TrainerDialog::Escape, escape);
        QFETCH(int, key);
        QFETCH(bool, staysOpen);
        Window window(escape, TrainerDialog::Showing::AsWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(window.button, &QPushButton::clicked);
        QSignalSpy rejected(&window, &QDialog::rejected);
        // Sent to the window itself, not to the field, so the key reaches
        // TrainerDialog::keyPressEvent() directly.
        QTest::keyClick(&window, Qt::Key(key));
        QCOMPARE(window.isVisible(), staysOpen);
        QCOMPARE(rejected.count(), staysOpen ? 0 : 1);
        QCOMPARE(clicked.count(), 0);
    }

    void showing_data()
    {
        QTest::addColumn<TrainerDialog::Showing>("showing");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("fieldSelected");
        QTest::newRow("as a dialog") << TrainerDialog::Showing::AsDialog << true << true;
        QTest::newRow("as a window") << TrainerDialog::Showing::AsWindow << false << false;
    }
    // A dialog comes up over the middle of its owner and enters its field as
    // the Tab key does; a window stays where it is and leaves the field be.
    void showing()
    {
        QFETCH(TrainerDialog::Showing, showing);
        QFETCH(bool, centred);
        QFETCH(bool, fieldSelected);
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        Window window(TrainerDialog::Escape::Ignored, showing, &owner);
        window.field->setText(QStringLiteral("12"));
        // Before the window is shown this just marks the field as its focus widget, the one
        // QDialog then enters with a Tab focus. The text set above matters too: an empty field has
        // nothing to select.
        window.field->setFocus();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint middle = window.frameGeometry().center();
        // manhattanLength() adds both offsets: 10 px across and 20 down give 30 and pass as
        // centred, 25 and 15 give 40 and do not.
        QCOMPARE((middle - owner.frameGeometry().center()).manhattanLength() < 40, centred);
        QCOMPARE(window.field->hasSelectedText(), fieldSelected);
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Dialog);
    }

    // The window type stays what the design gives, for the window manager.
    void windowType()
    {
        Window dialog(TrainerDialog::Escape::Ignored, TrainerDialog::Showing::AsWindow);
        // windowType() masks out the hints, so FixedSize compares as plain Qt::Dialog.
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        // The base constructor is protected, so trying another type takes a subclass; Window will
        // not do, as it passes FixedSize.
        class Plain : public TrainerDialog {
        public:
            Plain()
                : TrainerDialog(nullptr, Qt::Window | Qt::WindowTitleHint, Escape::Ignored, Showing::AsWindow)
            {
            }
        } plain;
        QCOMPARE(plain.windowType(), Qt::Window);
    }
};

QTEST_MAIN(TrainerDialogTest)
#include "trainerdialog_test.moc"
