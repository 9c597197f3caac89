#pragma once

// Writing a key to a file: HTML as it is, or a PDF on A4 in the suite's page
// form (kit::pdf), one variant per section with "Вариант N" and
// "стр. N из M" in the header of each of its pages. Files are written through
// the suite's one save, so a failed write leaves an earlier file as it was and
// no half-written one.

#include "keydocument.h"

#include <QString>

class QIODevice;

namespace key {

enum class Format { Pdf, Html };

// Lays the PDF out into a device; returns the number of pages.
int writePdf(const KeyDocument &doc, QIODevice &device);

// Writes the file; on failure returns false and a message in Russian that
// names the file and the reason.
bool writeKey(const KeyDocument &doc, Format format, const QString &path, QString *error);

} // namespace key
