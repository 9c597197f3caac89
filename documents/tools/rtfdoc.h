#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rtfdoc {

// Thrown for text that is not valid UTF-8, so a broken source stops the build
// instead of producing a garbled document.
struct BadText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Escapes UTF-8 text for an RTF body: ASCII as is (with \, { and } escaped),
// everything else as \uN? so any word processor reads it whatever its code page.
std::string escape(std::string_view utf8);

// Turns the line-oriented markup of the report templates into a complete RTF
// document (A4, Times New Roman). One construct per line:
//   % comment            # title               ## heading
//   ^ centred text       > right-aligned text  ! bold paragraph
//   - bullet item        --- page break        (empty line) empty paragraph
//   |= 3 | 1 | 1 |       relative column widths of the next table
//   | a | b | c |        table row; consecutive rows form one table and its
//                        first row is the header
//   anything else        an ordinary paragraph
std::string toRtf(std::string_view markup);

} // namespace rtfdoc
