#pragma once

// What the trainer asks of the desktop, behind one seam so tests can observe
// it without launching anything or blocking on a dialog: opening documents
// with their associated applications, the open-report file dialog and the
// conversion error message.

#include <QString>

class QWidget;

namespace kestrum {

class Desktop
{
public:
    virtual ~Desktop() = default;

    // Opens the file with the application associated with its type. A
    // missing file or application is not reported.
    virtual void openDocument(const QString &absolutePath) = 0;

    // The open-report dialog; an empty string when the student cancels.
    virtual QString chooseReport(QWidget *parent, const QString &startDir) = 0;

    // The platform's message for a text that is not a number.
    virtual void conversionError(QWidget *parent, const QString &text) = 0;
};

// The real desktop: QDesktopServices, QFileDialog, the shared conversion
// message.
class SystemDesktop : public Desktop
{
public:
    void openDocument(const QString &absolutePath) override;
    QString chooseReport(QWidget *parent, const QString &startDir) override;
    void conversionError(QWidget *parent, const QString &text) override;
};

// The two documents of the trainer, resolved once against the working
// directory at start, as a laboratory installs them next to the program's
// working folder.
struct DocumentPaths
{
    QString report; // Report/Report2.doc
    QString help;         // Help/KESTRUM.chm
    QString helpFallback; // Help/KESTRUM.html

    static DocumentPaths resolve();
    // The help file to open now: the named .chm first, so a laboratory's own
    // file still opens; this platform has no viewer for it otherwise.
    QString helpToOpen() const;
};

// The filter of the open-report dialog.
QString reportFilter();

} // namespace kestrum
