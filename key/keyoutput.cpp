/*
 * Turns a finished KeyDocument into a file, as HTML text or as a paged PDF, and reports whether it
 * was saved. writeKey picks the format and hands the save function either the bytes or a callback
 * that runs writePdf. In writePdf a lone section follows the title directly, while several are
 * laid out first, so that their page counts can fill a contents table put in front of them.
 */
#include "keyoutput.h"

#include "kit/save/savefile.h"
#include "pagedpdf.h"

#include <QBuffer>

#include <vector>

namespace key {

int writePdf(const KeyDocument &key, QIODevice &device)
{
    const QString title = QString::fromStdString(key.title);
    kit::pdf::PageSetup setup;
    setup.title = title;
    setup.creator = QStringLiteral("relaylab-key");
    setup.styleSheet = QStringLiteral(
        "td, th { text-align: center; font-size: 8pt; } h2 { font-size: 14pt; } h3 { font-size: 11pt; }");
    kit::pdf::PagedPdf pdf(device, setup);
    auto header = [&](const VariantSection &s) {
        return title + QStringLiteral(" — ") + QString::fromStdString(sectionHeader(s));
    };

    Html front;
    front.heading(1, key.title);
    if (!key.subtitle.empty())
        front.paragraph(key.subtitle);
    if (key.sections.size() == 1) {
        // One variant: its section follows the title on the same pages.
        const VariantSection &s = key.sections.front();
        front.heading(2, sectionHeader(s));
        pdf.addHtml(QString::fromStdString(front.text() + s.body), header(s));
        return pdf.finish();
    }

    // Each variant from a new page; the contents before them name the page
    // where each starts, known once all are laid out.
    std::vector<int> pages;
    for (const VariantSection &s : key.sections) {
        Html h;
        h.heading(2, sectionHeader(s));
        // Keeps page counts, not page numbers: the numbers depend on the length of the contents,
        // still unknown here.
        pages.push_back(pdf.addHtml(QString::fromStdString(h.text() + s.body), header(s)));
    }
    auto contents = [&](int contentsPages) {
        Html h = front;
        h.heading(2, "Содержание");
        std::vector<std::vector<std::string>> rows{{"Раздел", "Страница"}};
        // Start pages are running sums: after one page of contents, sections of 3 and 2 pages are
        // listed at 2 and 5.
        int first = contentsPages + 1;
        for (std::size_t i = 0; i < key.sections.size(); ++i) {
            rows.push_back({sectionHeader(key.sections[i]), std::to_string(first)});
            first += pages[i];
        }
        h.table(rows);
        return QString::fromStdString(h.text());
    };
    // The contents take one page unless the key holds very many variants.
    int contentsPages = 1;
    // The numbers printed depend on the length of the contents itself, so a trial layout into a
    // throwaway buffer repeats until the assumed and the measured length agree, three times at
    // most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QBuffer scratch;
        scratch.open(QIODevice::WriteOnly);
        kit::pdf::PagedPdf trial(scratch, setup);
        const int needed = trial.addHtml(contents(contentsPages), title);
        if (needed == contentsPages)
            break;
        contentsPages = needed;
    }
    pdf.insertHtml(0, contents(contentsPages), title);
    return pdf.finish();
}

bool writeKey(const KeyDocument &doc, Format format, const QString &path, QString *error)
{
    const auto failed =
        format == Format::Html
            ? kit::save::saveFile(path, QByteArray::fromStdString(toHtmlPage(doc)))
            : kit::save::saveFile(
                  path, [&doc](QIODevice &device) { return writePdf(doc, device) > 0; },
                  QStringLiteral("не удалось составить PDF"));
    // Callers may pass a null `error` when the result alone is enough.
    if (failed && error)
        *error = kit::save::failureText(QStringLiteral("ключ в файл"), path, *failed);
    return !failed;
}

} // namespace key
