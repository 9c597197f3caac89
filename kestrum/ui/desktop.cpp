/*
 * Opens documents, asks for a report and shows conversion errors through Qt and a shared helper,
 * and works out where the trainer's documents lie.
 */
#include "desktop.h"

#include "conversion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace kestrum {

void SystemDesktop::openDocument(const QString &absolutePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

QString SystemDesktop::chooseReport(QWidget *parent, const QString &startDir)
{
    QFileDialog dialog(parent, QString(), startDir, reportFilter());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling and accepting with nothing selected both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void SystemDesktop::conversionError(QWidget *parent, const QString &text)
{
    common::showConversionError(parent, text);
}

DocumentPaths DocumentPaths::resolve()
{
    // The paths become absolute here, so a later change of working directory does not move them.
    const QDir cwd = QDir::current();
    DocumentPaths paths;
    paths.report = cwd.absoluteFilePath(QStringLiteral("Report/Report2.doc"));
    paths.help = cwd.absoluteFilePath(QStringLiteral("Help/KESTRUM.chm"));
    paths.helpFallback = cwd.absoluteFilePath(QStringLiteral("Help/KESTRUM.html"));
    return paths;
}

QString DocumentPaths::helpToOpen() const
{
    // The fallback is used only if it exists and the .chm does not; with neither present the .chm
    // path is still returned.
    if (QFileInfo::exists(help) || !QFileInfo::exists(helpFallback))
        return help;
    return helpFallback;
}

QString reportFilter()
{
    return QStringLiteral("текстовые (*.doc)");
}

} // namespace kestrum
