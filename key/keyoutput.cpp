#include "keyoutput.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace key {

namespace {

const char *const kFontFamily = "Liberation Sans";
constexpr double kMarginMm = 15;
constexpr double kHeaderMm = 10;

struct Layout {
    QRectF body;   // where a page's text goes, in device pixels
    QRectF header; // the header line above it
};

std::unique_ptr<QTextDocument> makeDocument(const QString &html, QPdfWriter &writer, const QSizeF &pageSize)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&writer);
    doc->setDefaultFont(QFont(kFontFamily, 9));
    doc->setDefaultStyleSheet("th { background-color: #e8e8e8; } td, th { text-align: center; }"
                              "h2 { font-size: 14pt; } h3 { font-size: 11pt; }");
    doc->setHtml(html);
    doc->setPageSize(pageSize);
    return doc;
}

void drawPages(QPainter &painter, QPdfWriter &writer, QTextDocument &doc, const Layout &layout, const QString &header,
               int &pageNumber, bool &firstPage)
{
    const int pages = doc.pageCount();
    QFont headerFont(kFontFamily, 8);
    for (int page = 0; page < pages; ++page) {
        if (!firstPage)
            writer.newPage();
        firstPage = false;
        ++pageNumber;

        painter.save();
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        painter.drawText(layout.header, Qt::AlignLeft | Qt::AlignVCenter, header);
        painter.drawText(layout.header, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("стр. %1").arg(pageNumber));
        painter.drawLine(layout.header.bottomLeft(), layout.header.bottomRight());
        painter.restore();

        painter.save();
        const double height = layout.body.height();
        painter.translate(layout.body.left(), layout.body.top() - page * height);
        const QRectF clip(0, page * height, layout.body.width(), height);
        doc.drawContents(&painter, clip);
        painter.restore();
    }
}

} // namespace

int writePdf(const KeyDocument &key, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(key.title));
    writer.setCreator(QStringLiteral("relaylab-key"));

    const QRectF paint = writer.pageLayout().paintRectPixels(writer.resolution());
    const double mm = writer.resolution() / 25.4;
    Layout layout;
    layout.header = QRectF(0, 0, paint.width(), kHeaderMm * mm * 0.6);
    layout.body = QRectF(0, kHeaderMm * mm, paint.width(), paint.height() - kHeaderMm * mm);

    const QString title = QString::fromStdString(key.title);
    std::vector<std::unique_ptr<QTextDocument>> variants;
    for (const VariantSection &s : key.sections) {
        Html h;
        h.heading(2, sectionHeader(s));
        variants.push_back(makeDocument(QString::fromStdString(h.text() + s.body), writer, layout.body.size()));
    }

    QPainter painter(&writer);
    int pageNumber = 0;
    bool firstPage = true;

    // The title page, with a table of contents when the key holds more than
    // one variant; page numbers are known once every variant is laid out.
    {
        Html h;
        h.heading(1, key.title);
        if (!key.subtitle.empty())
            h.paragraph(key.subtitle);
        if (key.sections.size() > 1) {
            h.heading(2, "Содержание");
            int first = 2;
            std::vector<std::vector<std::string>> rows{{"Раздел", "Страница"}};
            for (std::size_t i = 0; i < key.sections.size(); ++i) {
                rows.push_back({sectionHeader(key.sections[i]), std::to_string(first)});
                first += variants[i]->pageCount();
            }
            h.table(rows);
            auto doc = makeDocument(QString::fromStdString(h.text()), writer, layout.body.size());
            drawPages(painter, writer, *doc, layout, title, pageNumber, firstPage);
        } else {
            // One variant: its section follows the title on the same pages.
            auto doc = makeDocument(QString::fromStdString(h.text() + "<h2>" + escape(sectionHeader(key.sections[0])) +
                                                           "</h2>" + key.sections[0].body),
                                    writer, layout.body.size());
            drawPages(painter, writer, *doc, layout,
                      title + QStringLiteral(" — ") + QString::fromStdString(sectionHeader(key.sections[0])),
                      pageNumber, firstPage);
            painter.end();
            return pageNumber;
        }
    }
    for (std::size_t i = 0; i < key.sections.size(); ++i)
        drawPages(painter, writer, *variants[i], layout,
                  title + QStringLiteral(" — ") + QString::fromStdString(sectionHeader(key.sections[i])),
                  pageNumber, firstPage);
    painter.end();
    return pageNumber;
}

bool writeKey(const KeyDocument &doc, Format format, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Не удалось создать файл «%1»: %2").arg(path, file.errorString());
        return false;
    }
    if (format == Format::Html) {
        const std::string html = toHtmlPage(doc);
        file.write(html.data(), static_cast<qint64>(html.size()));
    } else {
        writePdf(doc, file);
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace key
