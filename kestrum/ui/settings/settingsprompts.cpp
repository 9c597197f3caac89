/*
 * Puts up each prompt as a modal dialog built on the stack, so every call blocks until the user
 * answers and leaves no dialog behind. Saving and opening share askFile, where the accept mode
 * selects the object name and the overwrite option, and conversion errors go on to the common
 * helper.
 */
#include "settingsprompts.h"

#include "appsetup.h"
#include "conversion.h"

#include <QFileDialog>
#include <QMessageBox>

namespace kestrum {

namespace {

QString askFile(QWidget *parent, const QString &startDir, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString(), startDir, QStringLiteral("Файлы настроек (*.ust)"));
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("saveSettingsDialog")
                                                         : QStringLiteral("openSettingsDialog"));
    dialog.setAcceptMode(mode);
    // The suffix is added to a name typed without one, so "relays" comes back as "relays.ust".
    dialog.setDefaultSuffix(QStringLiteral("ust"));
    // Qt's own dialog: the same on every desktop and reachable by the
    // accessibility tools the tests use.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (mode == QFileDialog::AcceptSave)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Cancelling gives a null QString, for which isEmpty() is true, so callers need just that one
    // test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // AnyFile mode lets one file be selected at most, so the first entry is the whole answer.
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DesktopSettingsPrompts::saveFileName(QWidget *parent, const QString &startDir)
{
    return askFile(parent, startDir, QFileDialog::AcceptSave);
}

QString DesktopSettingsPrompts::openFileName(QWidget *parent, const QString &startDir)
{
    return askFile(parent, startDir, QFileDialog::AcceptOpen);
}

void DesktopSettingsPrompts::fileError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, common::applicationTitle(), text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("settingsFileError"));
    box.exec();
}

void DesktopSettingsPrompts::conversionError(QWidget *parent, const QString &text)
{
    common::showConversionError(parent, text);
}

} // namespace kestrum
