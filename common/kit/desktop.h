#pragma once

// What a trainer asks of the desktop, behind one seam so tests can watch it
// without launching anything or blocking on a dialog: opening documents with
// their associated applications, the open-report file dialog and the
// conversion error message.

#include <QDir>
#include <QString>

class QWidget;

namespace kit {

// The open-report dialog as a trainer asks for it.
struct ReportQuestion {
    QString title;    // the dialog's caption
    QString startDir; // the folder it shows first
    QString filter;   // "текстовые (*.doc)"
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens the file with the application associated with its type. A
    // missing file or application is the desktop's to report.
    virtual void openDocument(const QString &absolutePath) = 0;
    // The chosen report; an empty string when the student cancels.
    virtual QString chooseReport(QWidget *parent, const ReportQuestion &question) = 0;
    // The platform's message for a text that is not a number.
    virtual void conversionError(QWidget *parent, const QString &text) = 0;
};

// The real desktop: the desktop services, Qt's file dialog and the shared
// conversion message.
class SystemDesktop : public Desktop {
public:
    void openDocument(const QString &absolutePath) override;
    QString chooseReport(QWidget *parent, const ReportQuestion &question) override;
    void conversionError(QWidget *parent, const QString &text) override;
};

// A trainer's report template and help file, fixed against the working
// directory once at start so a later change of directory does not move them.
struct DocumentPaths {
    QString report;       // the report template
    QString help;         // the named help file (.chm)
    QString helpFallback; // a readable form of it: this desktop has no viewer for the former

    static DocumentPaths resolve(const QString &report, const QString &help, const QString &helpFallback,
                                 const QDir &workingDirectory = QDir::current());
    // The named help file if it is there (a laboratory's own file), else the
    // readable fallback.
    QString helpToOpen() const;
};

// A trainer's documents as data: where its report template and help file
// lie against the working directory, and the open-report dialog's caption.
struct DocumentTable {
    const char *report;       // "Report/Report2.doc"
    const char *help;         // "Help/KESTRUM.chm"
    const char *helpFallback; // "Help/KESTRUM.html"
    const char *reportTitle;  // UTF-8; null for a dialog with no caption of its own
};

// A trainer's report and help commands: the table's files fixed against the
// working directory when the window is made, opened through the desktop. The
// open-report dialog starts in the home folder and lists the .doc files.
class DocumentCommands {
public:
    DocumentCommands(Desktop &desktop, const DocumentTable &table, const QDir &workingDirectory = QDir::current());

    // A new report: the template, opened as it stands.
    void newReport() const;
    // An existing report the student chooses, if not cancelled.
    void openReport(QWidget *parent) const;
    // The help file, or its readable form where the named one is missing.
    void help() const;

    const DocumentPaths &paths() const { return m_paths; }
    ReportQuestion reportQuestion() const;

private:
    Desktop &m_desktop;
    DocumentPaths m_paths;
    QString m_reportTitle;
};

} // namespace kit
