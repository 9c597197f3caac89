#include "documents.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace parvel {

DocumentPaths DocumentPaths::resolve(const QDir &workingDirectory)
{
    const auto absolute = [&](const QString &relative) {
        return QDir::cleanPath(workingDirectory.absoluteFilePath(relative));
    };
    return {absolute(QStringLiteral("Report/Report3.doc")),
            absolute(QStringLiteral("Help/PARVEL.chm")),
            absolute(QStringLiteral("Help/PARVEL.html"))};
}

QString DocumentPaths::helpToOpen() const
{
    return QFileInfo::exists(help) || !QFileInfo::exists(helpFallback) ? help : helpFallback;
}

void Desktop::open(const QString &absolutePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

QString Desktop::chooseReport(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть отчет"), QDir::homePath(),
                                        QStringLiteral("текстовые (*.doc)"));
}

} // namespace parvel
