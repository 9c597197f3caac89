#pragma once

// The documents the trainer hands to the desktop: its report template, its
// help file and any report the student picks. Paths are fixed against the
// working directory once, when the main window is made, so a later change of
// directory does not move them.

#include <QDir>
#include <QString>

class QWidget;

namespace parvel {

struct DocumentPaths
{
    QString reportTemplate; // Report/Report3.doc
    QString help;           // Help/PARVEL.chm
    QString helpFallback;   // Help/PARVEL.html: this desktop has no viewer for the former

    static DocumentPaths resolve(const QDir &workingDirectory = QDir::current());

    // The named help file if it is there (a laboratory's own file), else the
    // readable fallback.
    QString helpToOpen() const;
};

// The seam to the desktop. The real one opens files with their associated
// applications and asks for a report with the standard open dialog; tests put
// a recorder in its place.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Opens the file with the application associated with its type. Failures
    // are the desktop's to report.
    virtual void open(const QString &absolutePath);

    // Lets the student pick a report; an empty string when cancelled.
    virtual QString chooseReport(QWidget *parent);
};

} // namespace parvel
