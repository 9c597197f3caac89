#include "keydocument.h"

namespace key {

std::string escape(const std::string &text) { return kit::tables::escapeHtml(text); }

void Html::heading(int level, const std::string &text, const std::string &anchor)
{
    const std::string tag = "h" + std::to_string(level);
    out_ += "<" + tag;
    if (!anchor.empty())
        out_ += " id=\"" + escape(anchor) + "\"";
    out_ += ">";
    if (!anchor.empty()) // Qt's rich text finds anchors by name only
        out_ += "<a name=\"" + escape(anchor) + "\"></a>";
    out_ += escape(text) + "</" + tag + ">\n";
}

void Html::paragraph(const std::string &text) { out_ += "<p>" + escape(text) + "</p>\n"; }

void Html::table(const std::vector<std::vector<std::string>> &rows)
{
    out_ += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
    bool header = true;
    for (const auto &row : rows) {
        out_ += "<tr>";
        for (const std::string &cell : row) {
            const char *tag = header ? "th" : "td";
            out_ += std::string("<") + tag + ">" + escape(cell) + "</" + tag + ">";
        }
        out_ += "</tr>\n";
        header = false;
    }
    out_ += "</table>\n";
}

void Html::textTable(const kit::tables::TextTable &t)
{
    paragraph(t.title);
    std::vector<std::vector<std::string>> rows{t.headers};
    rows.insert(rows.end(), t.rows.begin(), t.rows.end());
    table(rows);
    if (!t.note.empty())
        paragraph(t.note);
}

std::string variantHeader(int variant) { return "Вариант " + std::to_string(variant); }

std::string sectionHeader(const VariantSection &section)
{
    return section.heading.empty() ? variantHeader(section.variant) : section.heading;
}

namespace {

std::string sectionAnchor(const VariantSection &section, std::size_t index)
{
    return section.heading.empty() ? "variant-" + std::to_string(section.variant)
                                   : "section-" + std::to_string(index + 1);
}

} // namespace

std::string toHtmlPage(const KeyDocument &doc)
{
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escape(doc.title) +
        "</title>\n<style>\n"
        "body { font-family: 'Liberation Sans', sans-serif; font-size: 10pt; }\n"
        "table { border-collapse: collapse; margin: 4pt 0 8pt 0; }\n"
        "th, td { border: 1px solid #000; padding: 2pt 4pt; text-align: center; }\n"
        "th { background: #e8e8e8; }\n"
        "h1 { font-size: 15pt; } h2 { font-size: 13pt; } h3 { font-size: 11pt; }\n"
        "</style>\n</head>\n<body>\n";
    out += "<h1>" + escape(doc.title) + "</h1>\n";
    if (!doc.subtitle.empty())
        out += "<p>" + escape(doc.subtitle) + "</p>\n";
    if (doc.sections.size() > 1) {
        out += "<h2>Содержание</h2>\n<ul>\n";
        for (std::size_t i = 0; i < doc.sections.size(); ++i)
            out += "<li><a href=\"#" + sectionAnchor(doc.sections[i], i) + "\">" + escape(sectionHeader(doc.sections[i])) +
                   "</a></li>\n";
        out += "</ul>\n";
    }
    for (std::size_t i = 0; i < doc.sections.size(); ++i) {
        Html h;
        h.heading(2, sectionHeader(doc.sections[i]), sectionAnchor(doc.sections[i], i));
        out += h.text() + doc.sections[i].body;
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace key
