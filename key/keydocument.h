#pragma once

// The content of an answer key as simple HTML: headings, paragraphs and
// tables, in a form that both a browser and Qt's rich-text engine (which
// lays out the PDF) render the same way.

#include "texttable.h"

#include <string>
#include <vector>

namespace key {

class Html {
public:
    void heading(int level, const std::string &text, const std::string &anchor = {});
    void paragraph(const std::string &text);
    // The first row is the header. Cells are plain text.
    void table(const std::vector<std::vector<std::string>> &rows);
    // A finished table with its title above and its note below.
    void textTable(const kit::tables::TextTable &t);
    // A raw fragment the caller has already escaped.
    void raw(const std::string &html) { out_ += html; }

    const std::string &text() const { return out_; }

private:
    std::string out_;
};

std::string escape(const std::string &text);

// One variant's part of a key: its number and its body; a student's
// variant of the teacher's own data goes under the student's name.
struct VariantSection {
    int variant = 0;
    std::string body;         // HTML fragment
    std::string heading = {}; // when set, the section's header instead of "Вариант N"
};

// A key of one work for one or all variants.
struct KeyDocument {
    std::string title;    // the work's name, for the page header
    std::string subtitle; // e.g. the method's coefficients
    std::vector<VariantSection> sections;
};

// The header line of each page of a variant: "Вариант N".
std::string variantHeader(int variant);
std::string sectionHeader(const VariantSection &section);

// A whole HTML page: the title, a table of contents when there is more than
// one variant, then each variant.
std::string toHtmlPage(const KeyDocument &doc);

} // namespace key
