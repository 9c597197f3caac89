#include "checkwindow.h"

#include "kit/paintedicon.h"
#include "kit/placement.h"
#include "kit/save/savefile.h"
#include "pagedpdf.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kit::checkui {

namespace {

// The smallest a check window wants to become to stand beside the trainer:
// the results' columns still read with their explanations wrapped.
constexpr QSize kSmallest(640, 300);

QString q(const std::string &text) { return QString::fromStdString(text); }

QString defaultChooser(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

// Titled by the window the save came from.
void defaultReporter(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, parent->window()->windowTitle(), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("checkSaveError"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// A page's table. A new run of the check refills it in place: the rows keep
// their selection and the view its scrolling, and only a row whose texts
// changed is measured again, since fitting every wrapped row's height is
// what a refill would otherwise spend its time on.
class CheckTable : public QTableWidget {
public:
    CheckTable(const QString &name, QWidget *parent)
        : QTableWidget(parent)
    {
        setObjectName(name);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        // The last column (the explanation) takes what the others leave of
        // the view and wraps there, its rows growing to fit, so a window
        // beside the trainer reads without scrolling sideways. The rows are
        // fitted here rather than by the header's ResizeToContents, which
        // measures every row again on each change of any item.
        setWordWrap(true);
        setTextElideMode(Qt::ElideNone);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Headings wrap at their spaces, so a short column ("—", a time) is
        // as wide as its values or its longest word, and leaves the room to
        // the explanation.
        horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
        horizontalHeader()->setStretchLastSection(true);
    }

    void fill(const kit::tables::TextTable &t)
    {
        m_filling = true;
        const int rows = static_cast<int>(t.rows.size());
        const int columns = static_cast<int>(t.columnCount());
        setColumnCount(columns);
        setRowCount(rows);
        setAccessibleName(q(t.title));
        for (int c = 0; c < columns; ++c) {
            const QString heading = q(t.headers[static_cast<std::size_t>(c)]);
            QTableWidgetItem *header = horizontalHeaderItem(c);
            if (!header)
                setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
            else if (header->text() != heading)
                header->setText(heading);
        }
        std::vector<int> changed;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            bool rowChanged = false;
            for (std::size_t c = 0; c < t.columnCount(); ++c) {
                const int row = static_cast<int>(r), column = static_cast<int>(c);
                QTableWidgetItem *cell = item(row, column);
                if (!cell) {
                    cell = new QTableWidgetItem;
                    setItem(row, column, cell);
                    rowChanged = true;
                }
                const QString text = q(t.cell(r, c));
                if (cell->text() != text) {
                    cell->setText(text);
                    rowChanged = true;
                }
                // Only what differs is set: each change repaints and is
                // announced to screen readers.
                const QVariant alignment = t.isNumeric(c) ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant();
                if (cell->data(Qt::TextAlignmentRole) != alignment)
                    cell->setData(Qt::TextAlignmentRole, alignment);
                const QVariant background = t.isMarked(r) ? QVariant(QBrush(CheckWindow::markColour())) : QVariant();
                if (cell->data(Qt::BackgroundRole) != background)
                    cell->setData(Qt::BackgroundRole, background);
                if (c + 1 == t.columnCount() && cell->toolTip() != text)
                    cell->setToolTip(text);
            }
            if (rowChanged)
                changed.push_back(static_cast<int>(r));
        }
        fitColumns(t);
        m_filling = false;
        if (!refitRows())
            for (int row : changed)
                resizeRowToContents(row);
    }

protected:
    // A column grown or shrunk (the window resized, a scroll bar come or
    // gone) rewraps every row.
    void updateGeometries() override
    {
        QTableWidget::updateGeometries();
        if (!m_filling)
            refitRows();
    }

private:
    std::vector<int> columnWidths() const
    {
        std::vector<int> widths;
        for (int c = 0; c < columnCount(); ++c)
            widths.push_back(columnWidth(c));
        return widths;
    }

    // Fits every row again if the columns' widths are not those the rows
    // were fitted to; false when they are.
    bool refitRows()
    {
        if (m_fitting)
            return false;
        m_fitting = true;
        // The explanation's column stretches only when the header gets round
        // to it; stretched now, the rows are fitted to the width shown.
        QMetaObject::invokeMethod(horizontalHeader(), "resizeSections", Qt::DirectConnection);
        bool refitted = false;
        for (int pass = 0; pass < 3 && columnWidths() != m_fittedWidths; ++pass) {
            m_fittedWidths = columnWidths();
            resizeRowsToContents();
            refitted = true;
        }
        m_fitting = false;
        return refitted;
    }

    void fitColumns(const kit::tables::TextTable &t)
    {
        QHeaderView *header = horizontalHeader();
        // The margins the style puts round a text, and a little air so that
        // a value never breaks by a pixel.
        const int headingPadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
        const int cellPadding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
        const int last = static_cast<int>(t.columnCount()) - 1;
        const int widestList = fontMetrics().averageCharWidth() * 20 + cellPadding;
        int headingHeight = header->fontMetrics().height();
        for (int c = 0; c < last; ++c) {
            const auto column = static_cast<std::size_t>(c);
            const QString heading = q(t.headers[column]);
            // A list of trips is allowed to break into lines too, down to its
            // longest word, so that the explanation is not squeezed into a
            // sliver.
            int words = 0;
            int width = 0;
            // A heading breaks into two lines, or more only for a long word.
            width = header->fontMetrics().horizontalAdvance(heading) / 2 + headingPadding;
            for (const QString &word : heading.split(QLatin1Char(' ')))
                width = std::max(width, header->fontMetrics().horizontalAdvance(word) + headingPadding);
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                const QString value = q(t.cell(r, column));
                width = std::max(width, fontMetrics().horizontalAdvance(value) + cellPadding);
                for (const QString &word : value.split(QLatin1Char(' ')))
                    words = std::max(words, fontMetrics().horizontalAdvance(word) + cellPadding);
            }
            width = std::min(width, std::max({words, width / 2 + cellPadding, widestList}));
            setColumnWidth(c, width);
            headingHeight = std::max(headingHeight, header->fontMetrics()
                                                        .boundingRect(QRect(0, 0, width - headingPadding, 1000),
                                                                      Qt::TextWordWrap, heading)
                                                        .height());
        }
        header->setMinimumHeight(headingHeight + headingPadding / 2);
    }

    bool m_filling = false;
    bool m_fitting = false;
    std::vector<int> m_fittedWidths; // what the rows' heights were fitted to
};

// The check's icon: a staircase of delays with a tick.
void drawCheck(QPainter &p, QIcon::Mode mode)
{
    const bool off = mode == QIcon::Disabled;
    // Axes.
    p.setPen(QPen(off ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x40, 0x40, 0x40), 1.2));
    p.drawLine(QPointF(2.5, 2), QPointF(2.5, 21.5));
    p.drawLine(QPointF(2.5, 21.5), QPointF(22, 21.5));
    // The staircase of delays.
    QPainterPath stairs;
    stairs.moveTo(3.5, 6);
    stairs.lineTo(9, 6);
    stairs.lineTo(9, 11);
    stairs.lineTo(14.5, 11);
    stairs.lineTo(14.5, 16);
    stairs.lineTo(21, 16);
    p.setPen(QPen(off ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x00, 0x40, 0x90), 2.2));
    p.drawPath(stairs);
    // The tick of a passed check.
    QPainterPath tick;
    tick.moveTo(12, 5);
    tick.lineTo(15.5, 8.5);
    tick.lineTo(22, 1.5);
    p.setPen(QPen(off ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x00, 0x90, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(tick);
}

} // namespace

QColor CheckWindow::markColour() { return QColor(0xff, 0xd6, 0xd6); }

QIcon checkIcon() { return kit::paintedIconPerMode(drawCheck, 24); }

QString pageHtml(const kit::tables::TextTable &table)
{
    QString html;
    if (!table.title.empty())
        html += QStringLiteral("<h3>%1</h3>").arg(q(table.title).toHtmlEscaped());
    html += q(kit::tables::toHtmlTable(table));
    if (!table.note.empty())
        html += QStringLiteral("<p>%1</p>").arg(q(table.note).toHtmlEscaped());
    return html;
}

CheckWindow::CheckWindow(const QString &title, const QString &fileStem, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_title(title)
    , m_fileStem(fileStem)
    , m_chooser(defaultChooser)
    , m_reportError(defaultReporter)
{
    setWindowTitle(title);
    setAccessibleName(title);
    resize(980, 620);

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("checkTabs"));
    layout->addWidget(m_tabs, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(text);
        buttons->addWidget(b);
        return b;
    };
    m_save = button(QStringLiteral("checkSave"), QStringLiteral("Сохранить…"));
    m_copy = button(QStringLiteral("checkCopy"), QStringLiteral("Копировать"));
    m_pdf = button(QStringLiteral("checkPdf"), QStringLiteral("Сохранить PDF"));
    buttons->addStretch(1);
    QPushButton *close = button(QStringLiteral("checkClose"), QStringLiteral("Закрыть"));
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &CheckWindow::saveCsvClicked);
    connect(m_copy, &QPushButton::clicked, this, &CheckWindow::copyVisibleTable);
    connect(m_pdf, &QPushButton::clicked, this, &CheckWindow::savePdfClicked);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void CheckWindow::setPages(std::vector<CheckPage> pages)
{
    const bool same = samePages(pages);
    m_pages = std::move(pages);
    if (same)
        refillPages();
    else
        buildPages();
}

// The same tabs with the same parts: the widgets shown can take the new run.
bool CheckWindow::samePages(const std::vector<CheckPage> &pages) const
{
    if (pages.size() != m_pages.size() || pages.size() != m_boxes.size())
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const CheckPage &now = pages[i], &before = m_pages[i];
        if (now.objectName != before.objectName || now.title != before.title ||
            bool(now.picture) != bool(before.picture) || now.table.has_value() != before.table.has_value() ||
            (now.table && now.table->note.empty() != before.table->note.empty()))
            return false;
    }
    return true;
}

void CheckWindow::refillPages()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const CheckPage &page = m_pages[i];
        if (page.picture)
            m_pictures[i]->setPainter(page.picture);
        if (page.table) {
            static_cast<CheckTable *>(m_tables[i])->fill(*page.table);
            if (m_notes[i] && m_notes[i]->text() != q(page.table->note))
                m_notes[i]->setText(q(page.table->note));
        }
    }
}

void CheckWindow::buildPages()
{
    const int current = m_tabs->currentIndex();
    m_tabs->clear();
    // Gone at once, so that nobody finds last run's tables by their names.
    for (QWidget *box : m_boxes)
        delete box;
    m_boxes.clear();
    m_tables.clear();
    m_pictures.clear();
    m_notes.clear();

    for (const CheckPage &page : m_pages) {
        auto *box = new QWidget;
        box->setObjectName(page.objectName + QStringLiteral("Page"));
        auto *layout = new QVBoxLayout(box);
        PictureView *view = nullptr;
        if (page.picture) {
            view = new PictureView(page.picture, box);
            view->setObjectName(page.objectName + QStringLiteral("Picture"));
            view->setAccessibleName(page.title);
            layout->addWidget(view, 3);
        }
        CheckTable *table = nullptr;
        QLabel *note = nullptr;
        if (page.table) {
            table = new CheckTable(page.objectName, box);
            table->fill(*page.table);
            layout->addWidget(table, 2);
            if (!page.table->note.empty()) {
                note = new QLabel(q(page.table->note), box);
                note->setObjectName(page.objectName + QStringLiteral("Note"));
                note->setWordWrap(true);
                note->setTextInteractionFlags(Qt::TextSelectableByMouse);
                layout->addWidget(note);
            }
        }
        m_tables.push_back(table);
        m_pictures.push_back(view);
        m_notes.push_back(note);
        // A window made smaller than its page scrolls the page instead of
        // squeezing the table over the picture.
        auto *scroll = new QScrollArea;
        scroll->setObjectName(page.objectName + QStringLiteral("Scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(box);
        m_boxes.push_back(scroll);
        m_tabs->addTab(scroll, page.title);
    }
    if (current >= 0 && current < m_tabs->count())
        m_tabs->setCurrentIndex(current);
}

int CheckWindow::pageCount() const { return static_cast<int>(m_pages.size()); }

QTableWidget *CheckWindow::table(int page) const
{
    return page >= 0 && page < static_cast<int>(m_tables.size()) ? m_tables[static_cast<std::size_t>(page)] : nullptr;
}

namespace {

// "Trainer — variant — date", leaving out what is not known.
QString headingLine(const CheckHeading &h, const QString &date)
{
    QStringList parts;
    for (const QString &part : {h.trainer, h.variant, date})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" — "));
}

} // namespace

QByteArray CheckWindow::csvBytes() const
{
    // One file holds every table, each under its title, a blank line
    // between; first what was checked, as the PDF prints it.
    std::string out = "\xEF\xBB\xBF";
    auto line = [&](const QString &text) {
        kit::tables::TextTable one;
        one.headers = {text.toStdString()};
        out += kit::tables::toCsv(one).substr(3);
    };
    line(m_title);
    const QString heading = headingLine(m_heading, {});
    if (!heading.isEmpty())
        line(heading);
    for (const QString &setting : m_heading.settings)
        line(setting);
    for (const CheckPage &page : m_pages) {
        if (!page.table)
            continue;
        out += "\r\n";
        std::string csv = kit::tables::toCsv(*page.table);
        csv.erase(0, 3); // the file has one byte-order mark, at its start
        if (!page.table->title.empty())
            out += page.table->title + "\r\n";
        out += csv;
        if (!page.table->note.empty())
            line(QString::fromStdString(page.table->note));
    }
    return QByteArray::fromStdString(out);
}

bool CheckWindow::writeFile(const QString &path, const QByteArray &bytes)
{
    const auto error = kit::save::saveFile(path, bytes);
    if (error && m_reportError)
        m_reportError(this, kit::save::failureText(QStringLiteral("файл"), path, *error));
    return !error;
}

bool CheckWindow::saveCsv(const QString &path) { return writeFile(path, csvBytes()); }

QByteArray CheckWindow::pdfBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    kit::pdf::PageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    setup.title = m_title;
    setup.creator = QApplication::applicationDisplayName();
    kit::pdf::PagedPdf pdf(buffer, setup);
    const QString header =
        headingLine(m_heading, QLocale(QLocale::Russian).toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")));

    QString html = QStringLiteral("<h2>%1</h2>").arg(m_title.toHtmlEscaped());
    if (!m_heading.settings.isEmpty()) {
        html += QStringLiteral("<p><b>Проверенные уставки</b><br>");
        for (const QString &setting : m_heading.settings)
            html += setting.toHtmlEscaped() + QStringLiteral("<br>");
        html += QStringLiteral("</p>");
    }
    for (const CheckPage &p : m_pages)
        if (p.table)
            html += pageHtml(*p.table);
    pdf.addHtml(html, header);
    for (const CheckPage &p : m_pages)
        if (p.picture)
            pdf.addPicture(p.title, p.picture, header);
    pdf.finish();
    return buffer.data();
}

bool CheckWindow::savePdf(const QString &path) { return writeFile(path, pdfBytes()); }

const kit::tables::TextTable *CheckWindow::visibleTable(int *pageOut) const
{
    const int page = m_tabs->currentIndex();
    if (page < 0 || page >= pageCount() || !m_pages[static_cast<std::size_t>(page)].table)
        return nullptr;
    if (pageOut)
        *pageOut = page;
    return &*m_pages[static_cast<std::size_t>(page)].table;
}

void CheckWindow::copyVisibleTable()
{
    int page = 0;
    const kit::tables::TextTable *t = visibleTable(&page);
    if (!t)
        return;
    // No selection gives an empty list, which the forms read as all rows.
    std::vector<std::size_t> rows;
    for (const QModelIndex &index : table(page)->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const kit::tables::TextTableView view(*t);
    auto *mime = new QMimeData;
    mime->setText(q(kit::tables::toTabSeparated(view, rows)));
    mime->setHtml(q(kit::tables::toHtmlTable(view, rows)));
    QApplication::clipboard()->setMimeData(mime);
}

void CheckWindow::saveCsvClicked()
{
    const QString path = m_chooser(this, QStringLiteral("Сохранить результаты проверки"),
                                   kit::save::suggestedPath(m_fileStem + QStringLiteral(".csv")),
                                   QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        saveCsv(path);
}

void CheckWindow::savePdfClicked()
{
    const QString path = m_chooser(this, QStringLiteral("Сохранить проверку в PDF"),
                                   kit::save::suggestedPath(m_fileStem + QStringLiteral(".pdf")),
                                   QStringLiteral("Документы PDF (*.pdf);;Все файлы (*)"));
    if (!path.isEmpty())
        savePdf(path);
}

// --- PictureView --------------------------------------------------------------

PictureView::PictureView(PicturePainter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    // Low enough that the smallest window still fits the table under it
    // rather than painting it over the picture.
    setMinimumSize(320, 160);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPainter(PicturePainter painter)
{
    m_painter = std::move(painter);
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_painter)
        m_painter(p, QRectF(rect()));
}

} // namespace kit::checkui

namespace kit::checkui {

CheckRunner::CheckRunner(const QString &title, const QString &objectName, Run run, QObject *owner)
    : QObject(owner)
    , m_soon(new QTimer(this))
    , m_title(title)
    , m_objectName(objectName)
    , m_run(std::move(run))
{
    m_soon->setSingleShot(true);
    m_soon->setInterval(0);
    connect(m_soon, &QTimer::timeout, this, &CheckRunner::settingsChanged);
}

CheckRunner::~CheckRunner() { delete m_window; }

void CheckRunner::fill()
{
    if (m_describe)
        m_window->setHeading(m_describe());
    m_window->setPages(m_run());
}

void CheckRunner::open()
{
    const bool first = !m_window;
    if (first) {
        m_window = new CheckWindow(m_title, m_title);
        m_window->setObjectName(m_objectName);
    }
    m_soon->stop();
    fill();
    // Beside the trainer the first time; later where the student left it.
    if (first)
        if (auto *owner = qobject_cast<QWidget *>(parent())) {
            // On a small screen it shrinks to the strip the trainer leaves free.
            m_window->setMinimumSize(160, 120);
            kit::placeBeside(m_window, owner->window(), kSmallest);
        }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void CheckRunner::settingChangedSoon()
{
    if (m_window && m_window->isVisible())
        m_soon->start();
}

void CheckRunner::settingsChanged()
{
    m_soon->stop();
    if (m_window && m_window->isVisible())
        fill();
}

} // namespace kit::checkui
