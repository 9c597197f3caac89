#include "appsetup.h"
#include "dialogs.h"
#include "mainwindow.h"
#include "numericedit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tobrel;

namespace {

// Closes the next modal window when it opens and tells what it was.
struct ModalWatch {
    QString objectName;
    QString title;
    QString text;

    void arm()
    {
        QTimer::singleShot(0, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            objectName = modal->objectName();
            title = modal->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                text = box->text();
            else if (auto *label = modal->findChild<QLabel *>())
                text = label->text();
            modal->close();
        });
    }
};

QString slotText(const TForm1 &w, int slot)
{
    return w.slots_[static_cast<size_t>(slot)].value->text();
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

    TForm1 *w = nullptr;
    TForm5 *about = nullptr;
    TForm6 *purpose = nullptr;
    TForm2 *error = nullptr;

    QToolButton *kindButton(const QString &caption)
    {
        for (auto *b : w->PanelZadan->findChildren<QToolButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    void type(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Chooses an element kind and types the values into its fields in order.
    void enter(QToolButton *kind, const QStringList &inputs)
    {
        QTest::mouseClick(kind, Qt::LeftButton);
        const QList<QLineEdit *> edits{w->EditUb, w->EditSnom, w->EditXd, w->EditX2, w->EditUk};
        for (int f = 0; f < inputs.size(); ++f)
            type(edits[f], inputs[f]);
    }

private slots:
    void initTestCase()
    {
        common::setupApplication(*qApp, "Калькулятор параметров схем замещения");
    }

    void init()
    {
        w = new TForm1;
        w->show();
        about = new TForm5(w);
        purpose = new TForm6(w);
        error = new TForm2(w);
        w->setDialogs(about, purpose, error);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup()
    {
        delete w;
    }

    void startsChoosing()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Калькулятор параметров схем замещения"));
        const QStringList captions{"Генератор", "Система 1", "Система 2", "Трансформатор двухобм.",
                                   "Трансформатор трехобм.", "Линия", "Реактор", "Сдвоенный реактор"};
        int top = 36;
        for (const QString &caption : captions) {
            QToolButton *b = kindButton(caption);
            QVERIFY2(b, qPrintable(caption));
            QVERIFY(b->isVisible());
            QCOMPARE(b->geometry(), QRect(0, top, 209, 25));
            top += 26;
        }
        QVERIFY(w->Label1->isVisible());
        QCOMPARE(w->Label1->text(), QStringLiteral("Оборудование"));
        QVERIFY(w->PanelRez->isVisible());
        QVERIFY(w->SpeedButton2->isVisible());
        QVERIFY(!w->BtnOther->isVisible());
        QVERIFY(!w->BtnReady->isVisible());
        for (const auto &slot : w->slots_) {
            QVERIFY(!slot.caption->isVisible());
            QVERIFY(!slot.value->isVisible());
            QVERIFY(!slot.unit->isVisible());
        }
        for (auto *edit : w->PanelDate->findChildren<common::NumericEdit *>())
            QVERIFY(!edit->isVisible());
        QCOMPARE(w->LblUb->text(), QStringLiteral("Базисное напряжение, кВ"));
        QCOMPARE(w->menuBar()->actions().first()->text(), QStringLiteral("Справка"));
    }

    void chooseShowsTheKindsFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("generator") << "Генератор"
            << QStringList{"Базисное напряжение,кВ", "Номинальная мощность,МВА", "Сверхпереходное сопр.,о.е.",
                           "Сопротивление обр.посл,о.е."};
        QTest::newRow("system 1") << "Система 1"
            << QStringList{"Базисное напряжение, кВ", "Мощность к.з.,МВА"};
        QTest::newRow("three-winding") << "Трансформатор трехобм."
            << QStringList{"Базисное напряжение, кВ", "Номинальная мощность,МВА", "Напряжение к.з. ВН-СН, %",
                           "Напряжение к.з. ВН-НН, %", "Напряжение к.з. СН-НН, %"};
        QTest::newRow("double reactor") << "Сдвоенный реактор"
            << QStringList{"Базисное напряжение, кВ", "Cреднее напряжение,кВ", " Индуктивное сопр. рассеяния,%",
                           "Коэффициент связи"};
    }
    void chooseShowsTheKindsFields()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        QToolButton *chosen = kindButton(caption);
        QTest::mouseClick(chosen, Qt::LeftButton);
        QCOMPARE(chosen->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        for (auto *b : w->PanelZadan->findChildren<QToolButton *>())
            if (b != chosen && b != w->BtnOther)
                QVERIFY2(!b->isVisible(), qPrintable(b->text()));
        QVERIFY(w->BtnOther->isVisible());
        QVERIFY(w->BtnReady->isVisible());
        const QList<QLabel *> all{w->LblUb, w->LblSnom, w->LblXd, w->LblX2, w->LblUkCN};
        const QList<QLineEdit *> edits{w->EditUb, w->EditSnom, w->EditXd, w->EditX2, w->EditUk};
        for (int f = 0; f < all.size(); ++f) {
            const bool shown = f < labels.size();
            QCOMPARE(all[f]->isVisible(), shown);
            QCOMPARE(edits[f]->isVisible(), shown);
            if (shown)
                QCOMPARE(all[f]->text(), labels[f]);
        }
    }

    void baseVoltageCaptionChangesOnceForGood()
    {
        QTest::mouseClick(w->BtnSystem, Qt::LeftButton);
        QCOMPARE(w->LblUb->text(), QStringLiteral("Базисное напряжение, кВ"));
        w->BtnOtherClick();
        QTest::mouseClick(w->BtnGen, Qt::LeftButton);
        QVERIFY(w->EditUb->hasFocus() || QApplication::focusWidget() == w->EditUb);
        w->BtnOtherClick();
        QTest::mouseClick(w->BtnSystem, Qt::LeftButton);
        QCOMPARE(w->LblUb->text(), QStringLiteral("Базисное напряжение,кВ"));
    }

    void lineIsPrefilledAndResetEmptiesIt()
    {
        QTest::mouseClick(w->BtnLine, Qt::LeftButton);
        QCOMPARE(w->EditX2->text(), QStringLiteral("0,4"));
        QTest::mouseClick(w->BtnOther, Qt::LeftButton);
        QCOMPARE(w->EditX2->text(), QString());
        QTest::mouseClick(w->BtnSystem, Qt::LeftButton);
        QVERIFY(w->EditUb->isVisible() && w->EditSnom->isVisible());
        QVERIFY(!w->EditXd->isVisible() && !w->EditX2->isVisible());
        QCOMPARE(w->EditUb->text(), QString());
        QCOMPARE(w->EditSnom->text(), QString());
    }

    void readyFillsTheSlots_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("two-winding") << "Трансформатор двухобм." << QStringList{"115", "40", "10,5"}
                                     << QStringList{"X="} << QStringList{"  34.72"};
        QTest::newRow("three-winding") << "Трансформатор трехобм." << QStringList{"115", "40", "10,5", "17,5", "6,5"}
                                       << QStringList{"Xв=", "Xc=", "Xн="}
                                       << QStringList{"  35.54", "   0.00", "  22.32"};
        QTest::newRow("generator with X2") << "Генератор" << QStringList{"115", "40", "0,21", "0,25"}
                                           << QStringList{"X=", "X2="} << QStringList{"  69.43", "  82.66"};
        QTest::newRow("double reactor") << "Сдвоенный реактор" << QStringList{"10,5", "10,5", "0,2", "0,5"}
                                        << QStringList{"X=", "X=", "X="}
                                        << QStringList{"  -0.10", "   0.30", "   0.30"};
    }
    void readyFillsTheSlots()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, values);
        enter(kindButton(caption), inputs);
        QTest::mouseClick(w->BtnReady, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            const auto &slot = w->slots_[static_cast<size_t>(i)];
            const bool used = i < values.size();
            QCOMPARE(slot.value->isVisible(), used);
            QCOMPARE(slot.caption->isVisible(), used);
            QCOMPARE(slot.unit->isVisible(), used);
            if (used) {
                QCOMPARE(slot.caption->text(), captions[i]);
                QCOMPARE(slot.value->text(), values[i]);
                QCOMPARE(slot.unit->text(), QStringLiteral("Ом"));
            }
        }
        QVERIFY(w->BtnOther->isVisible());
    }

    void generatorWithoutBLeavesSecondSlotAlone()
    {
        enter(w->BtnGen, {"115", "40", "0,21", "0,25"});
        w->BtnReadyClick();
        QCOMPARE(slotText(*w, 1), QStringLiteral("  82.66"));
        type(w->EditXd, "0,42");
        w->EditX2->clear();
        w->BtnReadyClick();
        QCOMPARE(slotText(*w, 0), QStringLiteral(" 138.86"));
        QCOMPARE(slotText(*w, 1), QStringLiteral("  82.66"));
    }

    void emptyRequiredFieldShowsTheErrorDialogOnly_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("generator without A") << "Генератор" << QStringList{"115", "40", "", "0,25"};
        QTest::newRow("three-winding without B") << "Трансформатор трехобм." << QStringList{"115", "40", "10,5", "", "6,5"};
    }
    void emptyRequiredFieldShowsTheErrorDialogOnly()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, inputs);
        enter(kindButton(caption), inputs);
        ModalWatch watch;
        watch.arm();
        w->BtnReadyClick();
        QCOMPARE(watch.objectName, QStringLiteral("TForm2"));
        QCOMPARE(watch.title, QStringLiteral("Ошибка ввода данных"));
        QCOMPARE(watch.text, QStringLiteral("Данные не введены!"));
        for (const auto &slot : w->slots_)
            QVERIFY(!slot.value->isVisible());
    }

    void conversionErrorStopsWhereItIs()
    {
        // A bad B of the generator: slot 1 already shows the new X, slot 2 keeps the old X2.
        enter(w->BtnGen, {"115", "40", "0,21", "0,25"});
        w->BtnReadyClick();
        type(w->EditXd, "0,42");
        type(w->EditX2, ",");
        ModalWatch watch;
        watch.arm();
        w->BtnReadyClick();
        QCOMPARE(watch.text, QStringLiteral("\",\" не является числом"));
        QCOMPARE(slotText(*w, 0), QStringLiteral(" 138.86"));
        QCOMPARE(slotText(*w, 1), QStringLiteral("  82.66"));

        // A bad required value stops the calculation before any slot is written.
        type(w->EditXd, "1,,2");
        watch.arm();
        w->BtnReadyClick();
        QCOMPARE(watch.text, QStringLiteral("\"1,,2\" не является числом"));
        QCOMPARE(slotText(*w, 0), QStringLiteral(" 138.86"));
    }

    void zeroDivisorIsReportedAndChangesNoSlot()
    {
        enter(w->BtntTrans, {"115", "40", "10,5"});
        w->BtnReadyClick();
        type(w->EditSnom, "0");
        ModalWatch watch;
        watch.arm();
        w->BtnReadyClick();
        QCOMPARE(watch.objectName, QStringLiteral("DivisionByZero"));
        QCOMPARE(slotText(*w, 0), QStringLiteral("  34.72"));
    }

    void resetHidesAndEmptiesTheResults()
    {
        enter(w->BtnTrans3, {"115", "40", "10,5", "17", "6,5"});
        w->BtnReadyClick();
        QCOMPARE(slotText(*w, 2), QStringLiteral("  21.49"));
        QTest::mouseClick(w->BtnOther, Qt::LeftButton);
        for (const auto &slot : w->slots_) {
            QVERIFY(!slot.value->isVisible());
            QVERIFY(slot.value->text().isEmpty());
            QVERIFY(!slot.caption->isVisible());
            QVERIFY(!slot.unit->isVisible());
        }
        for (auto *b : {w->BtnGen, w->BtnSystem, w->BtnSystem2, w->BtntTrans, w->BtnTrans3, w->BtnLine,
                        w->BtnReaktor, w->BtnReaktor2}) {
            QVERIFY(b->isVisible());
            QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(Qt::black));
        }
        QVERIFY(!w->BtnReady->isVisible());
        QVERIFY(!w->BtnOther->isVisible());
    }

    void fieldsFilterKeysAndSwallowEnter()
    {
        QTest::mouseClick(w->BtnSystem, Qt::LeftButton);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->EditUb->setFocus();
        QTest::keyClicks(w->EditUb, "1a.2,5");
        QTest::keyClick(w->EditUb, Qt::Key_Return);
        QTest::keyClick(w->EditUb, Qt::Key_Backspace);
        QCOMPARE(w->EditUb->text(), QStringLiteral("12,"));
        QVERIFY(w->EditUb->hasFocus());
    }

    void menuOpensPurposeAndAbout_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("purpose") << 0 << "Назначение программы";
        QTest::newRow("about") << 2 << "О программе";
    }
    void menuOpensPurposeAndAbout()
    {
        QFETCH(int, item);
        QFETCH(QString, title);
        QMenu *help = w->menuBar()->actions().first()->menu();
        QVERIFY(help->actions().at(1)->isSeparator());
        ModalWatch watch;
        watch.arm();
        help->actions().at(item)->trigger();
        QCOMPARE(watch.title, title);
        QVERIFY(w->isVisible());
        QVERIFY(!w->BtnOther->isVisible());
    }

    void purposeDialogClosesWithItsButton()
    {
        purpose->show();
        auto *close = purpose->findChild<QToolButton *>("SpeedButton1");
        QCOMPARE(close->text(), QStringLiteral("Закрыть"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!purpose->isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
