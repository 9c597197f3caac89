/*
 * Checks the RTF converter through the strings it returns. escape is compared exactly, including
 * code points that need a negative number or two units, and must throw BadText for each malformed
 * text. toRtf gets small pieces of markup, and the result is searched for control words or walked
 * brace by brace. Several searched strings span the end of a format, the text and \par, so
 * reordering control words in the Writer breaks these tests even when the page would look the
 * same.
 */
#include "rtfdoc.h"

#include <gtest/gtest.h>

namespace {

// Counts plain substring matches, so `part` must not also be the beginning of some longer control
// word in the text.
std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct EscapeCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::string_view utf8;
    std::string_view rtf;
};

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, EncodesForAnyCodePage)
{
    EXPECT_EQ(rtfdoc::escape(GetParam().utf8), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest,
                         testing::Values(EscapeCase{"ascii", "Q1 - 0,5 kA", "Q1 - 0,5 kA"},
                                         EscapeCase{"rtf_specials", "a\\b{c}", "a\\\\b\\{c\\}"},
                                         EscapeCase{"cyrillic", "Ток", "\\u1058?\\u1086?\\u1082?"},
                                         EscapeCase{"sign_above_int16", "\xEF\xBC\x8B", "\\u-245?"},
                                         EscapeCase{"surrogate_pair", "\xF0\x9D\x9B\xA2", "\\u-10187?\\u-8478?"},
                                         EscapeCase{"tab", "a\tb", "a\\tab b"}),
                         [](const auto &info) { return std::string(info.param.name); });

class BadTextTest : public testing::TestWithParam<std::string_view> {};

TEST_P(BadTextTest, StopsTheBuild)
{
    EXPECT_THROW(rtfdoc::escape(GetParam()), rtfdoc::BadText);
}

// Together these reach each throw in decode() and the one in escape() itself. The overlong slash
// and the surrogate ED A0 80, which decodes to 0xD800, both end at the code point check.
INSTANTIATE_TEST_SUITE_P(Texts, BadTextTest,
                         testing::Values(std::string_view("\xD0"),         // cut after the lead byte
                                         std::string_view("\xD0\x41"),     // not a continuation
                                         std::string_view("\xC0\xAF"),     // overlong slash
                                         std::string_view("\xED\xA0\x80"), // surrogate
                                         std::string_view("\x80"),         // stray continuation
                                         std::string_view("a\x01")));      // control character

TEST(ToRtf, IsOneGroupWithCyrillicFontsAndA4Page)
{
    const std::string rtf = rtfdoc::toRtf("# Отчёт\n");
    // rfind with position 0 looks at the start of the text alone, so this means "begins with".
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(rtf.back(), '\n');
    EXPECT_EQ(rtf[rtf.size() - 2], '}');
    EXPECT_NE(rtf.find("\\fcharset204"), std::string::npos);
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos);
    // Counts open groups; the depth must stay above zero up to the brace that closes the document.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped brace does not open a group
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1
                                                   : 0;
        ASSERT_GE(depth, 0);
        // Leaves out the last two characters, the closing brace and its newline, where a depth of
        // zero is right.
        if (i + 2 < rtf.size()) {
            ASSERT_GT(depth, 0) << "text after the document's group at " << i;
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST(ToRtf, LineKindsBecomeParagraphFormats)
{
    // One line of each kind outside tables, so every prefix is seen next to the others and none is
    // taken for another.
    const std::string rtf = rtfdoc::toRtf("% hidden\n# T\n## H\n^ C\n> R\n! B\n- item\n---\nplain\n");
    EXPECT_EQ(rtf.find("hidden"), std::string::npos);
    EXPECT_NE(rtf.find("\\qc\\sb120\\sa120\\b\\fs36\\cf2 T\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\b\\fs28 H\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\qc C\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\qr R\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\qj\\keepn\\b B\\par"), std::string::npos);
    // The bullet is code point 8226, and the tab after it goes through escape() as well, hence
    // \tab.
    EXPECT_NE(rtf.find("\\u8226?\\tab item\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\page"), std::string::npos);
    EXPECT_NE(rtf.find("\\fi567 plain\\par"), std::string::npos);
}

TEST(ToRtf, TableRowsShareWidthsAndOnlyFirstIsHeader)
{
    // The second row has one blank cell and the third has two, which shows that empty cells keep
    // their place.
    const std::string rtf = rtfdoc::toRtf("|= 2 | 1 | 1 |\n| Точка | I | t |\n| K1 | | 0,5 |\n| K2 |  |  |\nafter\n");
    // Three rows, each with the same three cell edges over the text width.
    EXPECT_EQ(occurrences(rtf, "\\row"), 3u);
    // Repeats the sum behind kTextWidth. The layout 2, 1, 1 puts the edges at 4819, 7228 and 9638,
    // with the same integer division as in the Writer.
    const int width = 11906 - 1418 - 850;
    for (int edge : {width / 2, width * 3 / 4, width}) {
        EXPECT_EQ(occurrences(rtf, "\\cellx" + std::to_string(edge)), 3u) << edge;
    }
    EXPECT_EQ(rtf.find("\\trhdr"), rtf.rfind("\\trhdr")) << "one header row";
    // A blank cell leaves nothing but its own \cell between its neighbours.
    EXPECT_NE(rtf.find(" K1\\cell \\cell 0,5\\cell \\row"), std::string::npos);
    // The paragraph after the table leaves the table.
    EXPECT_LT(rtf.rfind("\\row"), rtf.find("\\fi567 after"));
}

TEST(ToRtf, TwoTablesSeparatedByTextEachHaveAHeader)
{
    // Rows a and c open their tables and are headers; b follows a directly and is not.
    const std::string rtf = rtfdoc::toRtf("| a |\n| b |\ntext\n| c |\n");
    EXPECT_EQ(occurrences(rtf, "\\trhdr"), 2u);
}

} // namespace
