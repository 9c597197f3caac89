#include "desktop.h"

#include <QDir>
#include <QProcess>

namespace velgor {

void SystemDesktop::minimiseWindow(const QString &title)
{
    minimisePlatformWindows(title);
}

void SystemDesktop::startProgram(const QString &relativePath)
{
    // The started program inherits the launcher's directory, so its own
    // relative paths (reports, help) resolve against the same folder.
    const QDir here = QDir::current();
    QProcess::startDetached(QDir::toNativeSeparators(here.absoluteFilePath(QDir::fromNativeSeparators(relativePath))),
                            {}, here.absolutePath());
}

} // namespace velgor
