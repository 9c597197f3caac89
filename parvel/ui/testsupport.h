#pragma once

// Helpers for the window tests: a desktop that records instead of launching,
// and a watcher that answers the modal messages a step shows.

#include "documents.h"
#include "tfault.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace parvel::testing {

class RecordingDesktop : public Desktop
{
public:
    void open(const QString &absolutePath) override { opened.append(absolutePath); }
    QString chooseReport(QWidget *) override
    {
        ++chooserShown;
        return choice;
    }

    QStringList opened;
    QString choice;
    int chooserShown = 0;
};

// While alive, closes every modal window that appears (the input-error
// message by its "Закрыть", a message box by its default button) and keeps
// what it showed: "Label2|Label3" for the error message, the text for a
// message box.
class ModalAnswerer : public QObject
{
public:
    ModalAnswerer()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    QStringList seen;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *fault = qobject_cast<TFault *>(modal)) {
            seen.append(fault->Label2->text() + QLatin1Char('|') + fault->Label3->text());
            fault->SpeedButton1->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->text());
            box->accept();
        }
    }

    QTimer m_timer;
};

} // namespace parvel::testing
