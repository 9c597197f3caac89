/*
 * Opens a trainer's report and help files through the desktop. DocumentCommands turns the table's
 * relative paths into absolute ones when constructed, and its commands then pass them to the
 * Desktop it was given. SystemDesktop carries the requests out with Qt's desktop services, a modal
 * file dialog and the shared conversion message.
 */
#include "desktop.h"

#include "conversion.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace kit {

void SystemDesktop::openDocument(const QString &absolutePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

QString SystemDesktop::chooseReport(QWidget *parent, const ReportQuestion &question)
{
    QFileDialog dialog(parent, question.title, question.startDir, question.filter);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void SystemDesktop::conversionError(QWidget *parent, const QString &text)
{
    common::showConversionError(parent, text);
}

DocumentPaths DocumentPaths::resolve(const QString &report, const QString &help, const QString &helpFallback,
                                     const QDir &workingDirectory)
{
    // Against /opt/lab, "Help/../Report/a.doc" becomes /opt/lab/Report/a.doc; a path that is
    // already absolute keeps its own root.
    const auto absolute = [&](const QString &relative) {
        return QDir::cleanPath(workingDirectory.absoluteFilePath(relative));
    };
    return {absolute(report), absolute(help), absolute(helpFallback)};
}

QString DocumentPaths::helpToOpen() const
{
    // The fallback is used only when it exists and the named file does not. With both missing the
    // named path is returned, so the desktop is asked for that one.
    return QFileInfo::exists(help) || !QFileInfo::exists(helpFallback) ? help : helpFallback;
}

// The desktop is kept by reference and must outlive this object; the table's strings are copied.
DocumentCommands::DocumentCommands(Desktop &desktop, const DocumentTable &table, const QDir &workingDirectory)
    : m_desktop(desktop)
    , m_paths(DocumentPaths::resolve(QString::fromUtf8(table.report), QString::fromUtf8(table.help),
                                     QString::fromUtf8(table.helpFallback), workingDirectory))
    , m_reportTitle(QString::fromUtf8(table.reportTitle))
{
}

void DocumentCommands::newReport() const
{
    m_desktop.openDocument(m_paths.report);
}

void DocumentCommands::openReport(QWidget *parent) const
{
    const QString chosen = m_desktop.chooseReport(parent, reportQuestion());
    if (!chosen.isEmpty())
        m_desktop.openDocument(chosen);
}

void DocumentCommands::help() const
{
    m_desktop.openDocument(m_paths.helpToOpen());
}

ReportQuestion DocumentCommands::reportQuestion() const
{
    return {m_reportTitle, QDir::homePath(), QStringLiteral("текстовые (*.doc)")};
}

} // namespace kit
