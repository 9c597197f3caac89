#pragma once

// The suite's one page form for print: A4 pages laid out by Qt's rich-text
// engine from HTML sections, each page headed with a line of its section
// ("… — Вариант 3") and "стр. N из M". Tables repeat their header row on
// every page they run onto, and a heading or caption stays on the page of
// the table it introduces. A section may also be a picture on a page of its
// own. Only the bytes are made here: the caller owns the device and the file.

#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QPdfWriter;
class QTextDocument;

namespace kit::pdf {

struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title;   // the PDF's title
    QString creator; // the PDF's creator
    double fontPt = 9;
    // Extra CSS for the sections, e.g. the tables' look.
    QString styleSheet;
};

// Paints a picture into a rectangle of a page.
using PicturePainter = std::function<void(QPainter &painter, const QRectF &area)>;

class PagedPdf {
public:
    PagedPdf(QIODevice &device, const PageSetup &setup);
    ~PagedPdf();
    PagedPdf(const PagedPdf &) = delete;
    PagedPdf &operator=(const PagedPdf &) = delete;

    // Lays a section out from a new page; returns its page count. `insertHtml`
    // puts it before the section at `position` (a contents page that needs
    // the others' page counts).
    int addHtml(const QString &html, const QString &header);
    int insertHtml(std::size_t position, const QString &html, const QString &header);
    // A page with a title and a picture under it.
    void addPicture(const QString &title, PicturePainter picture, const QString &header);

    int pageCount() const;
    // Draws every page; returns the page count. Call once.
    int finish();

    // The text of a page's number, "стр. 2 из 5".
    static QString pageNumberText(int page, int pages);

private:
    struct Section;
    std::unique_ptr<QTextDocument> layOut(const QString &html) const;

    PageSetup m_setup;
    std::unique_ptr<QPdfWriter> m_writer;
    QRectF m_header; // the header line, in device pixels
    QRectF m_body;   // where a page's text goes
    std::vector<std::unique_ptr<Section>> m_sections;
};

} // namespace kit::pdf
