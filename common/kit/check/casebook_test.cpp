/*
 * Pins down the exact wording and counting of the check results. A table of verdicts drives one
 * parameterized test for texts, failure marks and counters; the plain tests cover the counts line,
 * the filter for foreign actions, the joining of parts and the pickup detail. Texts are compared
 * whole, so a changed comma or dash fails them.
 */
#include "casebook.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace kit::check;

namespace {

struct VerdictRow {
    Verdict verdict;
    const char *differential; // the same in the directional check but for the cascade
    const char *directional;
    const char *heading;
    bool failed;
    // The counters expected after the verdict has been added twice, in the order the fields of
    // Counts are declared.
    Counts counted;
};

class Verdicts : public testing::TestWithParam<VerdictRow> {};

TEST_P(Verdicts, ReadCountAndStandOut)
{
    const VerdictRow &row = GetParam();
    EXPECT_EQ(verdictText(row.verdict, CheckWording::Differential), row.differential);
    EXPECT_EQ(verdictText(row.verdict, CheckWording::Directional), row.directional);
    // The heading is a C string, so its characters have to be compared, not its address.
    EXPECT_STREQ(verdictWords(row.verdict, CheckWording::Differential).heading, row.heading);
    EXPECT_EQ(failed(row.verdict), row.failed);
    Counts c;
    c.add(row.verdict);
    // A second add tells counting from merely setting the field to 1.
    c.add(row.verdict);
    // Comparing all five fields at once also catches an add that touches a counter of another
    // verdict.
    EXPECT_EQ(std::tie(c.selective, c.cascade, c.nonSelective, c.notCleared, c.outOfZone),
              std::tie(row.counted.selective, row.counted.cascade, row.counted.nonSelective, row.counted.notCleared,
                       row.counted.outOfZone));
    EXPECT_EQ(c.of(row.verdict), 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Each, Verdicts,
    testing::Values(VerdictRow{Verdict::Selective, "селективно", "селективно", "Селективно", false, {2, 0, 0, 0, 0}},
                    VerdictRow{Verdict::Cascade, "каскадно", "селективно (каскадно)", "Каскадно", false, {0, 2, 0, 0, 0}},
                    VerdictRow{Verdict::NonSelective, "неселективно", "неселективно", "Неселективно", true,
                               {0, 0, 2, 0, 0}},
                    VerdictRow{Verdict::NotCleared, "не отключено", "не отключено", "Не отключено", true,
                               {0, 0, 0, 2, 0}},
                    VerdictRow{Verdict::OutOfZone, "вне зоны (защита не действует — верно)",
                               "вне зоны (защита не действует — верно)", "Вне зоны", false, {0, 0, 0, 0, 2}}));
// clang-format on

TEST(CaseBook, CountsReadInTheCheckOrderWithItsWords)
{
    // No case is non-selective, so the texts below also show that a zero count is printed.
    Counts c;
    for (Verdict v : {Verdict::Selective, Verdict::Selective, Verdict::Cascade, Verdict::OutOfZone, Verdict::NotCleared})
        c.add(v);
    // OutOfZone is not in this order, so its one case goes unmentioned: the line accounts for four
    // of the five.
    EXPECT_EQ(countsText(c, {Verdict::Selective, Verdict::Cascade, Verdict::NonSelective, Verdict::NotCleared},
                         CheckWording::Directional),
              "Селективно: 2, селективно (каскадно): 1, неселективно: 0, не отключено: 1");
    // The same counts with OutOfZone asked for third: the order comes from the list, not from the
    // enum or the fields.
    EXPECT_EQ(countsText(c,
                         {Verdict::Selective, Verdict::Cascade, Verdict::OutOfZone, Verdict::NonSelective,
                          Verdict::NotCleared},
                         CheckWording::Differential),
              "Селективно: 2, каскадно: 1, вне зоны: 1, неселективно: 0, не отключено: 1");
}

struct Trip {
    int breaker;
    int atMs;
};

TEST(CaseBook, ActionsOutsideTheElementKeepTheirOrder)
{
    // The breakers are not in numeric order, so a result sorted by number would be noticed.
    const std::vector<Trip> trips{{3, 600}, {1, 1600}, {8, 1700}, {2, 2200}, {4, 2300}};
    // Dropping breakers 1 and 2 leaves 3, 8 and 4, in that order.
    const std::vector<Trip> foreign = outside(trips, {1, 2}, [](const Trip &t) { return t.breaker; });
    ASSERT_EQ(foreign.size(), 3u);
    EXPECT_EQ(foreign[0].breaker, 3);
    EXPECT_EQ(foreign[1].breaker, 8);
    // Checks the time of the last one, breaker 4: whole actions are kept, not just breaker
    // numbers.
    EXPECT_EQ(foreign[2].atMs, 2300);
    EXPECT_TRUE(outside(trips, {1, 2, 3, 4, 8}, [](const Trip &t) { return t.breaker; }).empty());
    // With an empty element every breaker lies outside, so nothing is dropped.
    EXPECT_EQ(outside(trips, {}, [](const Trip &t) { return t.breaker; }).size(), trips.size());
}

TEST(CaseBook, ListsAndRemarksJoinTheirParts)
{
    EXPECT_EQ(listText({}, ", "), "—");
    // A single part gets no separator.
    EXPECT_EQ(listText({"Q1"}, ", "), "Q1");
    EXPECT_EQ(listText({"РЗ 1 — 1600 мс", "РЗ 2 — 2200 мс"}, "; "), "РЗ 1 — 1600 мс; РЗ 2 — 2200 мс");

    Remark r;
    EXPECT_TRUE(r.empty());
    r.add("отключены лишние: Q3");
    // The part has a colon of its own, which stays as it is; only "; " is put between parts.
    r.add("РЗ 1: защита выведена из работы");
    EXPECT_FALSE(r.empty());
    EXPECT_EQ(r.text(), "отключены лишние: Q3; РЗ 1: защита выведена из работы");
}

TEST(CaseBook, PickupDetailShowsTheCurrentAsTheDisplaysDo)
{
    // 5.0524 is cut to three decimals, while the whole pickup 10 gets none.
    EXPECT_EQ(pickupDetail(5.0524, 10), "(5,052 кА при уставке 10 кА)");
    EXPECT_EQ(pickupDetail(0.3334, 0.45), "(0,333 кА при уставке 0,45 кА)");
    // A tiny negative current rounds to zero and must not keep its minus sign.
    EXPECT_EQ(pickupDetail(-0.00001, 1.5), "(0,000 кА при уставке 1,5 кА)");
}

} // namespace
