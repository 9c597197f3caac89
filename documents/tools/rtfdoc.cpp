/*
 * Turns line-oriented markup into an RTF document in one pass. toRtf cuts the text at newlines and
 * feeds the lines in order to a Writer, which recognises each construct by its first characters
 * and appends RTF to one string. Text bound for the document goes through escape, which decodes
 * the UTF-8 and throws BadText on malformed input, so the output is plain ASCII. Between lines the
 * Writer remembers whether a table is open and which column widths apply, so the meaning of a
 * table row depends on the lines before it.
 */
#include "rtfdoc.h"

#include <cstdint>
#include <numeric>
#include <vector>

namespace rtfdoc {
namespace {

// Gives 9638. The margins repeat \margl and \margr in the Writer's constructor; change them
// together, or tables stop matching the width of the text.
constexpr int kTextWidth = 11906 - 1418 - 850; // A4 width minus the margins, twips

// Reads the code point that starts at `i` and moves `i` past it; `i` must be inside the text. For
// the bytes D0 A2 the lead gives 0x10, shifted by six bits 0x400, and the second byte adds 0x22,
// which makes 0x422.
char32_t decode(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        throw BadText("invalid UTF-8 lead byte");
    }
    // The last byte needed sits at i + extra, so that index has to exist before the loop reads it.
    if (i + static_cast<std::size_t>(extra) >= text.size())
        throw BadText("truncated UTF-8 sequence");
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
            throw BadText("invalid UTF-8 continuation byte");
        cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each number of continuation bytes. C0 AF decodes to 0x2F,
    // below 0x80, and is refused as overlong; surrogates are refused by the range test.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        throw BadText("invalid UTF-8 code point");
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void appendUnit(std::string &out, unsigned unit)
{
    // RTF's \u takes a signed 16-bit number; '?' is what readers without
    // Unicode show instead.
    out += "\\u";
    // Units from 0x8000 up come out negative: 0xFF0B is 65291 and is written as -245.
    out += std::to_string(static_cast<int>(static_cast<int16_t>(unit)));
    out += '?';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The '\r' goes too, so sources with CRLF line ends read the same as those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> cells(std::string_view row)
{
    // "| a | b |" -> {"a", "b"}
    row = trim(row);
    // Drops the first character unseen: the bar of a table row, or the '=' that line() leaves in
    // front of a width layout. The row must therefore not be empty.
    row.remove_prefix(1);
    // Without this the closing bar would add an empty cell at the end.
    if (!row.empty() && row.back() == '|')
        row.remove_suffix(1);
    std::vector<std::string_view> result;
    std::size_t start = 0;
    // Runs one step past the end to store the last cell. An empty row still gives one empty cell,
    // so the result is never empty.
    for (std::size_t i = 0; i <= row.size(); ++i) {
        if (i == row.size() || row[i] == '|') {
            result.push_back(trim(row.substr(start, i - start)));
            start = i + 1;
        }
    }
    return result;
}

class Writer {
public:
    // Call once, after the last line: the text is moved out. The brace closes the group the
    // constructor opened.
    std::string finish()
    {
        closeTable();
        out_ += "}\n";
        return std::move(out_);
    }

    Writer()
    {
        out_ = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n"
               "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset204 Arial;}}\n"
               "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red230\\green230\\blue230;}\n"
               "\\paperw11906\\paperh16838\\margl1418\\margr850\\margt1134\\margb1134\n"
               "\\viewkind1\\lang1049\\f0\\fs24\n";
    }

    void line(std::string_view raw)
    {
        const std::string_view text = trim(raw);
        if (!text.empty() && text.front() == '|') {
            if (text.substr(0, 2) == "|=")
                widths(text.substr(1));
            else
                row(cells(text));
            return;
        }
        // Any line that is not a table line ends the table, even a % comment, so the next row
        // after it becomes a new header.
        closeTable();
        if (text.empty())
            paragraph("\\ql", "");
        else if (text.front() == '%')
            return;
        else if (text == "---")
            out_ += "\\page\n";
        else if (text.substr(0, 3) == "## ")
            paragraph("\\ql\\sb240\\sa120\\keepn\\b\\fs28", text.substr(3));
        else if (text.substr(0, 2) == "# ")
            paragraph("\\qc\\sb120\\sa120\\b\\fs36\\cf2", text.substr(2));
        else if (text.substr(0, 2) == "^ ")
            paragraph("\\qc", text.substr(2));
        else if (text.substr(0, 2) == "> ")
            paragraph("\\qr", text.substr(2));
        else if (text.substr(0, 2) == "! ")
            paragraph("\\qj\\keepn\\b", text.substr(2));
        else if (text.substr(0, 2) == "- ")
            paragraph("\\qj\\fi-284\\li567", "\xE2\x80\xA2\t" + std::string(text.substr(2)));
        else
            paragraph("\\qj\\fi567", text);
    }

private:
    void paragraph(std::string_view format, std::string_view text)
    {
        // Resets what the previous paragraph set, such as bold or centring; `format` comes after
        // it so that its own \fs can override \fs24.
        out_ += "\\pard\\plain\\f0\\fs24\\sa60";
        out_ += format;
        // Ends the last control word; without the space, text starting with a digit would be read
        // as part of its number.
        out_ += ' ';
        out_ += escape(text);
        out_ += "\\par\n";
    }

    void widths(std::string_view layout)
    {
        // The new widths hold for the rows that follow until closeTable() ends a table.
        weights_.clear();
        for (std::string_view cell : cells(layout)) {
            int weight = 0;
            for (char c : cell) {
                if (c < '0' || c > '9')
                    throw BadText("column width must be a whole number");
                weight = weight * 10 + (c - '0');
            }
            // An empty or zero width counts as 1, which keeps the total that row() divides by
            // above zero.
            weights_.push_back(weight > 0 ? weight : 1);
        }
    }

    void row(const std::vector<std::string_view> &values)
    {
        const bool header = !inTable_;
        inTable_ = true;
        std::vector<int> weights = weights_;
        // Fits the widths to this row: missing ones repeat the last, so 3, 1 becomes 3, 1, 1 for
        // three cells, and surplus ones are dropped.
        weights.resize(values.size(), weights.empty() ? 1 : weights.back());
        const int total = std::accumulate(weights.begin(), weights.end(), 0);

        out_ += "\\trowd\\trgaph70\\trleft0\\trqc";
        // Rows stay tall enough to write in by hand.
        out_ += header ? "\\trhdr" : "\\trrh380";
        int edge = 0;
        int used = 0;
        for (int weight : weights) {
            used += weight;
            // Taken from the running sum, so rounding does not pile up and the last edge is
            // exactly kTextWidth: widths 2, 1, 1 give 4819, 7228 and 9638.
            edge = kTextWidth * used / total;
            out_ += "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            if (header)
                out_ += "\\clcbpat3";
            out_ += "\\cellx" + std::to_string(edge);
        }
        out_ += "\n\\pard\\plain\\intbl\\f0\\fs22\\qc";
        if (header)
            out_ += "\\b";
        out_ += ' ';
        for (std::string_view value : values) {
            out_ += escape(value);
            out_ += "\\cell ";
        }
        out_ += "\\row\n";
    }

    void closeTable()
    {
        if (inTable_) {
            inTable_ = false;
            // Widths belong to one table; the next starts with equal columns unless it brings its
            // own layout.
            weights_.clear();
            out_ += "\\pard\\plain\\f0\\fs24\\par\n";
        }
    }

    std::string out_;
    std::vector<int> weights_;
    bool inTable_ = false;
};

} // namespace

std::string escape(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    // No step in the loop header, because decode() advances `i`.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decode(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp < 0x20) {
            throw BadText("control character in text");
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            appendUnit(out, static_cast<unsigned>(cp));
        } else {
            // Splits the code point into a surrogate pair: for 0x1D6E2, v is 0xD6E2, the units are
            // 0xD835 and 0xDEE2, written as -10187 and -8478.
            const char32_t v = cp - 0x10000;
            appendUnit(out, static_cast<unsigned>(0xD800 + (v >> 10)));
            appendUnit(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string toRtf(std::string_view markup)
{
    Writer writer;
    std::size_t start = 0;
    // A newline at the very end adds no empty paragraph, and empty markup gives a document without
    // paragraphs.
    while (start < markup.size()) {
        std::size_t end = markup.find('\n', start);
        if (end == std::string_view::npos)
            end = markup.size();
        writer.line(markup.substr(start, end - start));
        start = end + 1;
    }
    return writer.finish();
}

} // namespace rtfdoc
