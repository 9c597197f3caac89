/*
 * Builds an answer key as HTML text. Html appends headings, paragraphs and tables to one growing
 * string in call order, escaping the text as it goes. Tables get percentage column widths computed
 * from their cell contents before any row is written. toHtmlPage wraps ready-made section bodies
 * in a full page, where contents links and section headings meet through shared anchor names.
 */
#include "keydocument.h"

#include <algorithm>

namespace key {

std::string escape(const std::string &text) { return kit::tables::escapeHtml(text); }

void Html::heading(int level, const std::string &text, const std::string &anchor)
{
    // The level goes into the tag name unchecked, so callers keep it within HTML's h1 to h6.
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

namespace {

// Letters, not bytes, of a UTF-8 text.
std::size_t letters(const std::string &text)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts code points:
    // "Да" is four bytes but gives 2.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Each column's share of a table's width, in per cent: enough for its
// longest word (a heading like "Подействовали" never breaks inside itself),
// and a little more for columns of long texts, which wrap at their blanks.
std::vector<int> columnShares(const std::vector<std::vector<std::string>> &rows)
{
    // The first row fixes the number of columns; cells beyond it in longer rows get no weight, and
    // shorter rows are skipped below.
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    std::vector<double> weight(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        std::size_t longestWord = 0;
        std::size_t total = 0;
        for (const auto &row : rows) {
            if (c >= row.size())
                continue;
            total += letters(row[c]);
            std::size_t word = 0;
            // The added blank closes the last word, which would otherwise never reach longestWord.
            // Only blanks end a word, so a hyphenated term counts as one.
            for (char ch : row[c] + ' ') {
                if (ch == ' ') {
                    longestWord = std::max(longestWord, word);
                    word = 0;
                } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
                    ++word;
                }
            }
        }
        // Short rows count in the divisor too, as if their missing cells were empty. Without rows
        // there are no columns, so this never divides by zero.
        const double average = static_cast<double>(total) / static_cast<double>(rows.size());
        // The 3 added keeps even an empty column's weight, and so the sum, above zero. The cap
        // limits the long-text side to 15: a longest word of 8 and an average of 60 give max(11,
        // 15) = 15.
        weight[c] = std::max(static_cast<double>(longestWord) + 3, std::min(average, 45.0) / 3);
    }
    double sum = 0;
    for (double w : weight)
        sum += w;
    std::vector<int> shares;
    // The cast rounds down, so shares may total less than 100 but never more: three equal columns
    // get 33 each.
    for (double w : weight)
        shares.push_back(static_cast<int>(100 * w / sum));
    return shares;
}

} // namespace

void Html::table(const std::vector<std::vector<std::string>> &rows)
{
    out_ += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
    const std::vector<int> shares = columnShares(rows);
    bool header = true;
    for (const auto &row : rows) {
        out_ += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Only header cells carry a width, which sets the whole column.
            if (header)
                out_ += "<th width=\"" + std::to_string(c < shares.size() ? shares[c] : 0) + "%\">" + escape(row[c]) +
                        "</th>";
            else
                out_ += "<td>" + escape(row[c]) + "</td>";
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

// Contents links and headings must both take their anchor from here, with the same index, or the
// links lead nowhere. The result holds only ASCII letters, digits and hyphens, so it can go into
// an href unescaped. Sections without a heading are told apart by variant number alone.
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
        // The body is inserted as it stands, so whoever fills it must have escaped its text
        // already, as Html's methods do.
        out += h.text() + doc.sections[i].body;
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace key
