/*
 * Builds an A4 PDF from sections, each either an HTML text of one or more pages or a picture of
 * exactly one. Adding a text lays it out at once against the writer's resolution, so its page
 * count is known before anything is drawn. Layout repeats table header rows and moves captions
 * that would be parted from their tables. Finishing comes last: it adds up the pages, then draws
 * each with a header line carrying the running number and the total.
 */
#include "pagedpdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

namespace kit::pdf {

namespace {

const char *const kFontFamily = "Liberation Sans";
constexpr double kMarginMm = 15;
constexpr double kHeaderMm = 10;
// A heading or caption goes to the next page unless the table after it has
// room for its header row and a first row of values on the same page.
constexpr double kRowsKeptWithCaption = 2.5;

// Collects tables at any depth, an outer one before those inside it. A table is itself a frame, so
// the search also goes into its cells.
std::vector<QTextTable *> tablesOf(QTextFrame *frame)
{
    std::vector<QTextTable *> out;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            out.push_back(table);
        const std::vector<QTextTable *> inner = tablesOf(child);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// Pages count from 0: with a height of 1000, y = 999 is on page 0 and y = 1000 on page 1.
int pageOf(double y, double pageHeight) { return static_cast<int>(std::floor(y / pageHeight)); }

// Changes only the break policy and keeps the rest of the block's format.
void breakBefore(const QTextBlock &block)
{
    QTextBlockFormat f = block.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(f);
}

// Every table repeats its first row on each page it runs onto. Set before
// the document is laid out: a table format changed afterwards leaves the
// blocks below the table unlaid.
void repeatHeaderRows(QTextDocument &doc)
{
    for (QTextTable *table : tablesOf(doc.rootFrame())) {
        QTextTableFormat f = table->format();
        f.setHeaderRowCount(1);
        table->setFormat(f);
    }
}

// The heading and caption right above a table move with it to the next page
// when the table would start there anyway.
void keepCaptionsWithTables(QTextDocument &doc)
{
    const double pageHeight = doc.pageSize().height();
    const double line = QFontMetricsF(doc.defaultFont(), doc.documentLayout()->paintDevice()).lineSpacing();
    doc.pageCount(); // the whole layout, before positions are read
    // The blocks of the root frame in order, each table after the block
    // that introduces it.
    QTextBlock previous;
    // Blank paragraphs are passed over, so a caption counts as introducing the table even with
    // empty lines between them.
    QTextBlock beforePrevious;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table) {
            if (it.currentBlock().isValid() && !it.currentBlock().text().trimmed().isEmpty()) {
                beforePrevious = previous;
                previous = it.currentBlock();
            }
            continue;
        }
        QTextBlock first = previous;
        // Forgotten after each table, so that of two tables in a row the second does not claim the
        // first one's caption.
        previous = beforePrevious = QTextBlock();
        if (!first.isValid())
            continue;
        // A caption paragraph with a heading right above it moves with the heading.
        if (first.blockFormat().headingLevel() == 0 && first.previous().isValid() &&
            first.previous().blockFormat().headingLevel() > 0)
            first = first.previous();
        QAbstractTextDocumentLayout *layout = doc.documentLayout();
        const double top = layout->blockBoundingRect(first).top();
        // With pages 1000 high, lines of 20 and a table starting at 960, this gives 960 + 50 =
        // 1010. A caption at 930 is then on page 0 and the rows on page 1, so the caption moves.
        const double rows = layout->frameBoundingRect(table).top() + kRowsKeptWithCaption * line;
        // The second test leaves a caption alone that already stands within a line of the page
        // top, where a break would gain no room.
        if (pageOf(top, pageHeight) != pageOf(rows, pageHeight) && top - pageOf(top, pageHeight) * pageHeight > line) {
            breakBefore(first);
            // Later tables have shifted, and their positions must be read from the new layout.
            doc.pageCount(); // laid out again below the break
        }
    }
}

} // namespace

// One entry of the output. A text section has its document, a picture section its title and
// painter; which one it is shows in whether doc is null.
struct PagedPdf::Section {
    QString header;
    std::unique_ptr<QTextDocument> doc; // null for a picture
    QString pictureTitle;
    PicturePainter picture;
    int pages() const { return doc ? doc->pageCount() : 1; }
};

// The writer keeps using the device, so the device must stay usable until finish() is done.
PagedPdf::PagedPdf(QIODevice &device, const PageSetup &setup)
    : m_setup(setup)
{
    m_writer = std::make_unique<QPdfWriter>(&device);
    m_writer->setResolution(300);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), setup.orientation,
                                        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                        QPageLayout::Millimeter));
    m_writer->setTitle(setup.title);
    m_writer->setCreator(setup.creator);
    const QRectF paint = m_writer->pageLayout().paintRectPixels(m_writer->resolution());
    // Pixels per millimetre: 300 / 25.4 is about 11.8.
    const double mm = m_writer->resolution() / 25.4;
    // The header takes 6 of its 10 mm and the body starts below all 10, which leaves a 4 mm gap
    // under the line. Coordinates start at 0 because the painter's origin is already inside the
    // margins.
    m_header = QRectF(0, 0, paint.width(), kHeaderMm * mm * 0.6);
    m_body = QRectF(0, kHeaderMm * mm, paint.width(), paint.height() - kHeaderMm * mm);
}

// Defined where Section is complete, as its unique_ptr needs to delete it.
PagedPdf::~PagedPdf() = default;

// The order matters: the device comes before anything is measured, the style sheet before the HTML
// it applies to, the header rows before the page size and layout, and the captions last, since
// they need final positions.
std::unique_ptr<QTextDocument> PagedPdf::layOut(const QString &html) const
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(m_writer.get());
    doc->setDefaultFont(QFont(kFontFamily, static_cast<int>(m_setup.fontPt)));
    doc->setDefaultStyleSheet(QStringLiteral("th { background-color: #e8e8e8; }") + m_setup.styleSheet);
    doc->setHtml(html);
    repeatHeaderRows(*doc);
    // The page is the body area in device pixels, so a layout page matches exactly the slice that
    // finish() draws.
    doc->setPageSize(m_body.size());
    keepCaptionsWithTables(*doc);
    return doc;
}

int PagedPdf::addHtml(const QString &html, const QString &header)
{
    return insertHtml(m_sections.size(), html, header);
}

// Returns the pages of this section alone. A position past the end appends, which is how addHtml()
// uses it.
int PagedPdf::insertHtml(std::size_t position, const QString &html, const QString &header)
{
    auto section = std::make_unique<Section>();
    section->header = header;
    section->doc = layOut(html);
    const int pages = section->pages();
    m_sections.insert(m_sections.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_sections.size())),
                      std::move(section));
    return pages;
}

void PagedPdf::addPicture(const QString &title, PicturePainter picture, const QString &header)
{
    auto section = std::make_unique<Section>();
    section->header = header;
    section->pictureTitle = title;
    section->picture = std::move(picture);
    m_sections.push_back(std::move(section));
}

int PagedPdf::pageCount() const
{
    int pages = 0;
    for (const auto &s : m_sections)
        pages += s->pages();
    return pages;
}

QString PagedPdf::pageNumberText(int page, int pages)
{
    // Page 3 of 12 gives "стр. 3 из 12".
    return QStringLiteral("стр. %1 из %2").arg(page).arg(pages);
}

int PagedPdf::finish()
{
    // Needed before the first page is drawn, since each page prints the total.
    const int total = pageCount();
    QPainter painter(m_writer.get());
    int number = 0;
    const QFont headerFont(kFontFamily, 8);
    for (const auto &section : m_sections) {
        for (int page = 0; page < section->pages(); ++page) {
            // The painter opens the first page itself, so three pages take two calls.
            if (number > 0)
                m_writer->newPage();
            ++number;

            painter.save();
            painter.setFont(headerFont);
            painter.setPen(Qt::black);
            const QString numberText = pageNumberText(number, total);
            // A fifth more than the number's width is held free, so a long header is cut with an
            // ellipsis before it touches the number.
            const double numberWidth = painter.fontMetrics().horizontalAdvance(numberText) * 1.2;
            painter.drawText(m_header.adjusted(0, 0, -numberWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(section->header, Qt::ElideRight,
                                                              static_cast<int>(m_header.width() - numberWidth)));
            painter.drawText(m_header, Qt::AlignRight | Qt::AlignVCenter, numberText);
            painter.drawLine(m_header.bottomLeft(), m_header.bottomRight());
            painter.restore();

            painter.save();
            if (section->doc) {
                const double height = m_body.height();
                // Shifts the document up so that this page's slice lands on the body: for a height
                // of 3000, page 2 moves up by 6000 and shows 6000 to 9000.
                painter.translate(m_body.left(), m_body.top() - page * height);
                section->doc->drawContents(&painter, QRectF(0, page * height, m_body.width(), height));
            } else {
                QFont font(kFontFamily);
                font.setPointSizeF(12);
                font.setBold(true);
                painter.setFont(font);
                // The title gets a strip two lines high; the picture gets the rest of the body.
                const double titleHeight = painter.fontMetrics().height() * 2;
                painter.drawText(QRectF(m_body.left(), m_body.top(), m_body.width(), titleHeight),
                                 Qt::AlignLeft | Qt::AlignTop, section->pictureTitle);
                if (section->picture)
                    section->picture(painter, QRectF(m_body.left(), m_body.top() + titleHeight, m_body.width(),
                                                     m_body.height() - titleHeight));
            }
            painter.restore();
        }
    }
    // Ends the drawing, which completes the PDF on the device.
    painter.end();
    return total;
}

} // namespace kit::pdf
