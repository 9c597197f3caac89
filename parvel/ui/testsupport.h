#pragma once

// Helpers for the window tests beside the kit's test kit: the answer that
// reads and closes the trainer's messages.

#include "documents.h"
#include "inputerrordialog.h"
#include "widgets.h"

#include "kit/testkit.h"

#include <QLabel>
#include <QMessageBox>
#include <QStringList>

namespace parvel::testing {

using kit::testing::ModalAnswerer;
using kit::testing::RecordingDesktop;

// Closes the input-error message by its "Закрыть" and a message box by its
// default button, keeping what each showed in seen: "Label2|Label3" for the
// error message, the text for a message box.
inline ModalAnswerer::Answer readMessage(QStringList &seen)
{
    return [&seen](QWidget *modal) {
        if (auto *fault = qobject_cast<InputErrorDialog *>(modal)) {
            seen.append(fault->Label2->text() + QLatin1Char('|') + fault->Label3->text());
            fault->closeButton->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->text());
            box->accept();
        }
    };
}

} // namespace parvel::testing
