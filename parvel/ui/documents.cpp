/*
 * Supplies the report and help paths, resolved against the caller's working directory, and the
 * open-report question, which starts in the user's home directory.
 */
#include "documents.h"

namespace parvel {

DocumentPaths trainerDocuments(const QDir &workingDirectory)
{
    return DocumentPaths::resolve(QStringLiteral("Report/Report3.doc"), QStringLiteral("Help/PARVEL.chm"),
                                  QStringLiteral("Help/PARVEL.html"), workingDirectory);
}

kit::ReportQuestion reportQuestion()
{
    return {QStringLiteral("Открыть отчет"), QDir::homePath(), QStringLiteral("текстовые (*.doc)")};
}

} // namespace parvel
