/*
 * Turns a table of control rows into live Qt widgets and checks what came out: type, name, parent,
 * place, font, colours and accessibility texts. Tests of the whole table construct a fresh Built,
 * which runs kit::buildControls over kRows and keeps the returned hash, so a control is looked up
 * by its design name. The hook passed to the builder records the display rows it is asked for. Two
 * tests go round the table: fontSizes checks the size literals alone, and singleRowInAGivenParent
 * makes one control with kit::makeControl.
 */
#include "kit/controlrows.h"
#include "kit/palette.h"

#include "numericedit.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

using kit::ControlRow;
using Kind = ControlRow::Kind;
using enum ControlRow::Flag;
using kit::operator""_pt;
using kit::operator""_px;

namespace {

// The root's own font, which rows without a size keep.
constexpr int kRootPixels = 17;

// A value's readout of the test's own, as a program makes one.
class Readout : public QLabel {
public:
    using QLabel::QLabel;
};

// One row of every kind, in one window: the panels hold the rows after them.
const ControlRow kRows[] = {
    {Kind::Panel, "Outer", "", {10, 10, 300, 200}, "", {}, Plain, kit::palette::teal},
    {Kind::Label, "Title", "Outer", {4, 4, 120, 16}, "Режимы", 13_px, Bold, kit::palette::navy, Qt::AlignCenter},
    {Kind::Caption, "", "Outer", {4, 24, 100, 16}, "Ток, кА", 8_pt},
    {Kind::Edit, "Current", "Outer", {110, 22, 60, 22}, "Ток нагрузки"},
    {Kind::SunkenPanel, "Group", "Outer", {4, 50, 200, 60}, ""},
    {Kind::Radio, "ThreePhase", "Group", {6, 6, 90, 20}, "3-х ф.", 11_px, HandCursor},
    {Kind::FlatButton, "K1", "Group", {100, 6, 25, 25}, "K1", 10_pt, Bold, kit::palette::maroon},
    {Kind::EdgedButton, "Reset", "Outer", {4, 120, 60, 28}, "СБРОС", 13_px, Bold},
    {Kind::Bevel, "", "Outer", {70, 120, 100, 30}, ""},
    {Kind::ToolButton, "Other", "Outer", {4, 160, 200, 25}, "Другой", 11_px, Hidden},
    {Kind::AutoRaiseButton, "Ready", "", {10, 220, 89, 24}, "Готово", 13_px, Bold},
    {Kind::Display, "Value", "", {110, 220, 60, 18}, "", 12_pt, Bold, kit::palette::lime},
    {Kind::Panel, "Quiet", "", {200, 220, 40, 40}, "", {}, Unannounced},
    {Kind::Label, "Sized", "", {250, 220, 0, 0}, "X=", 13_px},
};

// The window a test works on. The hash holds plain pointers to widgets that root owns through Qt's
// parent chain, so they are good only while this object lives. displayRows points at the rows
// handed to the hook, not at copies of them.
struct Built {
    QWidget root;
    QHash<QString, QWidget *> named;
    QList<const ControlRow *> displayRows;

    // The root's font is set in pixels before the rows are built, so a row without a size, such as
    // Current, reports 17 by inheritance. A font set in points would report a pixelSize() of -1.
    Built()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(kRootPixels);
        root.setFont(font);
        // The hook runs inside this call, when displayRows is already constructed. The readout is
        // created with the parent it is given, so that parent deletes it.
        named = kit::buildControls(&root, kRows, [this](const ControlRow &row, QWidget *parent) {
            displayRows.append(&row);
            return new Readout(parent);
        });
    }
};

} // namespace

// Qt Test runs the private slots one by one. A slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row of it.
class ControlRowsTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind becomes its control, named, placed and sized as its row says,
    // in the parent its row names.
    void builtControl_data()
    {
        // The type is a class name as the meta-object spells it, namespace included. An empty
        // parent stands for the root, and pixels is the size after points have been converted.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        // clang-format off
        QTest::newRow("panel") << "Outer" << "QFrame" << "" << QRect(10, 10, 300, 200) << kRootPixels << false;
        QTest::newRow("label") << "Title" << "QLabel" << "Outer" << QRect(4, 4, 120, 16) << 13 << true;
        QTest::newRow("edit keeps the font") << "Current" << "common::NumericEdit" << "Outer"
                                             << QRect(110, 22, 60, 22) << kRootPixels << false;
        QTest::newRow("sunken panel") << "Group" << "QFrame" << "Outer" << QRect(4, 50, 200, 60) << kRootPixels
                                      << false;
        QTest::newRow("radio") << "ThreePhase" << "QRadioButton" << "Group" << QRect(6, 6, 90, 20) << 11 << false;
        // K1 is given as 10 points: 10 * 96 / 72 = 13.33, which becomes 13 pixels.
        QTest::newRow("flat button in points") << "K1" << "kit::FlatButton" << "Group" << QRect(100, 6, 25, 25)
                                               << kit::pt(10) << true;
        QTest::newRow("edged button") << "Reset" << "kit::FlatButton" << "Outer" << QRect(4, 120, 60, 28) << 13
                                      << true;
        QTest::newRow("tool button") << "Other" << "QToolButton" << "Outer" << QRect(4, 160, 200, 25) << 11 << false;
        QTest::newRow("raised tool button") << "Ready" << "QToolButton" << "" << QRect(10, 220, 89, 24) << 13
                                            << true;
        // Readout has no Q_OBJECT, so its meta-object is QLabel's and inherits() can tell no more
        // than that; hookMakesTheDisplays checks the exact class. The size is 12 * 96 / 72 = 16.
        QTest::newRow("display by the hook") << "Value" << "QLabel" << "" << QRect(110, 220, 60, 18) << 16 << true;
        // clang-format on
    }

    void builtControl()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        Built built;
        QWidget *control = built.named.value(name);
        // QVERIFY returns from the slot when it fails, so the lines after it use a control that
        // was found.
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        // inherits() accepts base classes too, so a kit::FlatButton would also pass as a
        // QToolButton.
        QVERIFY(control->inherits(type.toLatin1().constData()));
        QCOMPARE(control->parentWidget(), parent.isEmpty() ? &built.root : built.named.value(parent));
        QCOMPARE(control->geometry(), place);
        // This also proves that point sizes were turned into pixels, since pixelSize() is -1 for a
        // font set in points.
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
    }

    // Points are the design's sizes at 96 dots per inch, pixels stay as given.
    void fontSizes_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("expected");
        // 8 * 96 / 72 = 10.67 rounds up to 11, while 10 points give 13.33 and round down to 13, so
        // the two rows pin rounding to the nearest pixel.
        QTest::newRow("8 pt") << (8_pt).pixels() << 11;
        QTest::newRow("10 pt") << (10_pt).pixels() << 13;
        QTest::newRow("12 pt") << (12_pt).pixels() << 16;
        QTest::newRow("13 px") << (13_px).pixels() << 13;
        QTest::newRow("11 px") << (11_px).pixels() << 11;
    }

    void fontSizes()
    {
        QFETCH(int, pixels);
        QFETCH(int, expected);
        QCOMPARE(pixels, expected);
    }

    // The kit's kinds: what makes each of them what it is besides its type.
    void kindsKeepTheirLook()
    {
        Built built;
        const auto &named = built.named;
        auto *outer = qobject_cast<QFrame *>(named.value("Outer"));
        QCOMPARE(outer->frameStyle(), QFrame::Panel | QFrame::Raised);
        // A child widget paints its Window colour only when it fills its background, so the
        // palette check below would say nothing about the screen without this one.
        QVERIFY(outer->autoFillBackground());
        QCOMPARE(outer->palette().color(QPalette::Window), kit::palette::teal);
        // Outer has no text, so its design name is announced instead. Quiet, checked at the end,
        // has no text either, but its Unannounced flag leaves the name empty.
        QCOMPARE(outer->accessibleName(), QStringLiteral("Outer"));
        QCOMPARE(qobject_cast<QFrame *>(named.value("Group"))->frameStyle(), QFrame::StyledPanel | QFrame::Sunken);

        auto *title = qobject_cast<QLabel *>(named.value("Title"));
        QCOMPARE(kit::textColor(title), kit::palette::navy);
        QCOMPARE(title->alignment(), Qt::Alignment(Qt::AlignCenter));
        // A Label still receives the pointer, unlike a Caption, which lets it through.
        QVERIFY(!title->testAttribute(Qt::WA_TransparentForMouseEvents));

        auto *k1 = qobject_cast<kit::FlatButton *>(named.value("K1"));
        QCOMPARE(k1->captionColor(), kit::palette::maroon);
        auto *reset = qobject_cast<kit::FlatButton *>(named.value("Reset"));
        QCOMPARE(reset->text(), QStringLiteral("СБРОС"));
        // With tracking on, a widget gets move events while no mouse button is held.
        QVERIFY(reset->testAttribute(Qt::WA_MouseTracking));
        QCOMPARE(named.value("ThreePhase")->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!qobject_cast<QToolButton *>(named.value("Other"))->autoRaise());
        QVERIFY(named.value("Other")->isHidden());
        QVERIFY(qobject_cast<QToolButton *>(named.value("Ready"))->autoRaise());

        auto *edit = qobject_cast<common::NumericEdit *>(named.value("Current"));
        // An edit's row text is what a screen reader says for it, not its contents; the design
        // name moves to the description.
        QCOMPARE(edit->accessibleName(), QStringLiteral("Ток нагрузки"));
        QCOMPARE(edit->accessibleDescription(), QStringLiteral("Current"));
        QVERIFY(named.value("Quiet")->accessibleName().isEmpty());
    }

    // An unnamed caption passes the pointer through and lends its text to
    // the edit after it.
    void captionIsTheNextEditsBuddy()
    {
        Built built;
        QLabel *caption = nullptr;
        // The caption has no name to look up in the hash, so it is found by its text among Outer's
        // own children.
        for (auto *label : built.named.value("Outer")->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->text() == QStringLiteral("Ток, кА"))
                caption = label;
        QVERIFY(caption);
        QVERIFY(caption->objectName().isEmpty());
        QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(caption->font().pixelSize(), 11);
        QCOMPARE(caption->buddy(), built.named.value("Current"));
        // Title stands before the same edit but is a Label, and the caption's row lies between
        // them, so it must stay without a buddy.
        QVERIFY(!qobject_cast<QLabel *>(built.named.value("Title"))->buddy());
    }

    // A text without a width takes its caption's size at its place.
    void textWithoutWidthTakesItsSize()
    {
        Built built;
        QWidget *sized = built.named.value("Sized");
        QCOMPARE(sized->pos(), QPoint(250, 220));
        // The hint is computed now, from the final font and text, so this fails if the builder
        // sized the label before giving it its font.
        QCOMPARE(sized->size(), sized->sizeHint());
        // Rules out a match of two empty sizes.
        QVERIFY(sized->width() > 0);
    }

    // Controls stack and take the focus in the order of their rows.
    void rowsKeepTheirOrder()
    {
        Built built;
        QStringList order;
        // children() lists widgets in stacking order, which is creation order unless one is raised
        // or lowered. Children that are not widgets are skipped.
        for (QObject *child : built.named.value("Outer")->children())
            if (child->isWidgetType())
                order << child->objectName();
        // The empty names are the caption and the bevel. ThreePhase and K1 are absent because
        // their parent is Group.
        QCOMPARE(order, QStringList({"Title", "", "Current", "Group", "Reset", "", "Other"}));
    }

    // The program's hook makes each display from its row; the builder then
    // names and places it like any other control.
    void hookMakesTheDisplays()
    {
        Built built;
        QCOMPARE(built.displayRows.size(), 1);
        QCOMPARE(QString::fromUtf8(built.displayRows.front()->name), QStringLiteral("Value"));
        QCOMPARE(built.displayRows.front()->colour, kit::palette::lime);
        // qobject_cast needs Q_OBJECT, which Readout lacks, so the exact class is checked with the
        // language's own cast.
        QVERIFY(dynamic_cast<Readout *>(built.named.value("Value")));
    }

    // One row alone, built in a parent of the caller's choosing.
    void singleRowInAGivenParent()
    {
        QWidget host;
        // The row names a parent that does not exist here; the host passed to makeControl must win
        // over it.
        const ControlRow row{Kind::EdgedButton, "BtnRZ", "Elsewhere", {2, 20, 56, 25}, "", 11_px};
        auto *button = kit::makeControl<kit::FlatButton>(row, &host);
        QCOMPARE(button->parentWidget(), &host);
        QCOMPARE(button->geometry(), QRect(2, 20, 56, 25));
        QCOMPARE(button->font().pixelSize(), 11);
        QCOMPARE(button->objectName(), QStringLiteral("BtnRZ"));
        // Without a caption a screen reader reads the design name.
        QCOMPARE(button->accessibleName(), QStringLiteral("BtnRZ"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(ControlRowsTest)
#include "controlrows_test.moc"
