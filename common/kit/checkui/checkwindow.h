#pragma once

// The window of a settings check, shared by both trainers: non-modal, one tab
// per table (and a tab for a picture), a summary under each table, and the
// commands "Сохранить…" (every table as CSV), "Копировать" (the visible
// table's selected rows, or all, as tab-separated text and HTML) and
// "Сохранить PDF" (tables and picture on A4). The trainer fills it with
// setPages() after every run of its check; the window keeps the visible tab,
// and a run that gives the same pages (the usual case: a setting changed)
// refills the tables in place, keeping the selection and the scrolling.

#include "texttable.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace kit::checkui {

// Paints a picture into a rectangle of any size (screen, PDF page).
using PicturePainter = std::function<void(QPainter &painter, const QRectF &area)>;

class PictureView;

// What the check was run on, printed first in the PDF and the CSV: the
// trainer, the variant and the settings checked, one line each.
struct CheckHeading {
    QString trainer;
    QString variant;
    QStringList settings;
};

struct CheckPage {
    QString title;                               // the tab's caption
    QString objectName;                          // for tests and screen readers
    std::optional<kit::tables::TextTable> table; // shown with its note under it
    PicturePainter picture;                      // drawn above the table
};

class CheckWindow : public QWidget {
    Q_OBJECT
public:
    // `fileStem` names the suggested files ("Проверка селективности.csv").
    CheckWindow(const QString &title, const QString &fileStem, QWidget *parent = nullptr);

    void setPages(std::vector<CheckPage> pages);
    void setHeading(CheckHeading heading) { m_heading = std::move(heading); }
    int pageCount() const;
    QTableWidget *table(int page) const; // null for a page without a table
    QTabWidget *tabs() const { return m_tabs; }

    // The file forms, saved through the kit's one save: a failed one leaves
    // an earlier file as it was, says why in Russian and returns false.
    bool saveCsv(const QString &path);
    bool savePdf(const QString &path);
    void copyVisibleTable();
    QByteArray csvBytes() const;
    // The PDF: the heading and settings first, then every table, then each
    // picture on a page of its own; each page headed with the trainer, the
    // variant, the date and "стр. N из M".
    QByteArray pdfBytes() const;

    // How the window asks for a file name (tests put their own chooser in).
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &suggested,
                                              const QString &filter)>;
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Where the failure messages go (tests collect them).
    using ErrorReporter = std::function<void(QWidget *parent, const QString &text)>;
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // The colour of rows that need the student's attention.
    static QColor markColour();

private:
    void saveCsvClicked();
    void savePdfClicked();
    bool writeFile(const QString &path, const QByteArray &bytes);
    const kit::tables::TextTable *visibleTable(int *page = nullptr) const;
    bool samePages(const std::vector<CheckPage> &pages) const;
    void buildPages();
    void refillPages();

    QString m_title;
    QString m_fileStem;
    CheckHeading m_heading;
    std::vector<CheckPage> m_pages;
    std::vector<QTableWidget *> m_tables;
    std::vector<QWidget *> m_boxes;
    std::vector<PictureView *> m_pictures; // per page, or null
    std::vector<QLabel *> m_notes;         // per page, or null
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_pdf = nullptr;
    FileChooser m_chooser;
    ErrorReporter m_reportError;
};

// A widget that shows a picture painter at its own size.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(PicturePainter painter, QWidget *parent = nullptr);
    void setPainter(PicturePainter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PicturePainter m_painter;
};

// The tool-bar picture of the check: a time-grading staircase with a tick.
QIcon checkIcon();

// HTML of a page's table with its title and note, for the PDF and clipboard.
QString pageHtml(const kit::tables::TextTable &table);

} // namespace kit::checkui

namespace kit::checkui {

// Opens a check window on demand and refills it from `run` when opened and
// whenever the trainer's settings change while it is open. The window has no
// parent, so it stands beside the trainer; it closes with `owner`.
class CheckRunner : public QObject {
    Q_OBJECT
public:
    using Run = std::function<std::vector<CheckPage>()>;
    using Describe = std::function<CheckHeading()>;
    CheckRunner(const QString &title, const QString &objectName, Run run, QObject *owner);
    // What each run is headed with in print.
    void setDescribe(Describe describe) { m_describe = std::move(describe); }
    ~CheckRunner() override;

    void open();
    void settingsChanged();
    // For settings handed over one value at a time: one run when control
    // returns to the event loop (also the loop of a modal message saying
    // why the hand-over stopped), however many values came.
    void settingChangedSoon();
    CheckWindow *window() const { return m_window; }

private:
    QTimer *m_soon = nullptr;
    QString m_title;
    QString m_objectName;
    Run m_run;
    Describe m_describe;
    CheckWindow *m_window = nullptr;
    void fill();
};

} // namespace kit::checkui
