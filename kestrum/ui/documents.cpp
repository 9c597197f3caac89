/*
 * Supplies the report and help paths, and the open-report dialog's start folder and filter.
 */
#include "documents.h"

namespace kestrum {

DocumentPaths trainerDocuments()
{
    // kDocuments repeats these three paths, so change both together.
    return DocumentPaths::resolve(QStringLiteral("Report/Report2.doc"), QStringLiteral("Help/KESTRUM.chm"),
                                  QStringLiteral("Help/KESTRUM.html"));
}

kit::ReportQuestion reportQuestion()
{
    return {QString(), QDir::homePath(), QStringLiteral("текстовые (*.doc)")};
}

} // namespace kestrum
