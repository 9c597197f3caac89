/*
 * Checks the ring's fault and load currents in three ways: against literal ammeter texts for one
 * variant, against a second formula for the rows of the fault table, and through properties swept
 * over all 256 breaker states. A test takes a network state, sets breakers from a string or a bit
 * pattern where it needs them, and passes it to the functions of currents.h, comparing the results
 * as doubles or as formatted text. Further tests cover balanced loads, zero reactance, zero line
 * lengths and the fault texts. The tests share constants and row types but no mutable state, so
 * they can run in any order.
 */
#include "currents.h"
#include "modeltestkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace kestrum;
using namespace kestrum::testkit;
using Ammeters = std::array<std::string, kRelayCount>;

namespace {

// Ratio of a two-phase to a three-phase fault current on the same path, about 0.866. For K1 with
// Q1 closed it turns 5,052 into 4,375.
const double kRoot3Half = std::sqrt(3.0) / 2.0;

struct FaultRow {
    const char *name;
    int point;
    // Character n of the string is breaker n, with 1 for closed, so "01111111" opens Q1 alone.
    const char *closed;
    FaultKind kind;
    // Texts in relay order 1 to 8, compared after formatting. Both the rounding to three decimals
    // and the sign column therefore have to match.
    Ammeters expected;
};

class FaultCurrentsOfVariant0 : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultCurrentsOfVariant0, AmmeterTexts)
{
    const FaultRow &row = GetParam();
    RingState s = Variant0();
    s.QClosed = Breakers(row.closed);
    EXPECT_EQ(Texts(computeFaultCurrents(s, row.point, row.kind)), row.expected);
}

constexpr auto Three = FaultKind::ThreePhase;
constexpr auto Two = FaultKind::TwoPhase;
// The leading blank is the sign column. A current formatted as "-0,000" does not equal this text,
// so comparing with it also catches a negative zero.
const char *const Z = " 0,000";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultCurrentsOfVariant0,
    ::testing::Values(
        FaultRow{"K1_own_breaker_closed", 1, "10000000", Three, {" 5,052", Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K1_own_breaker_closed_ring_closed", 1, "11111111", Three, {" 5,052", Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K1_two_phase", 1, "11111111", Two, {" 4,375", Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K1_fed_around_ring", 1, "01111111", Three,
                 {Z, " 0,230", "-0,230", " 0,230", "-0,230", " 0,230", Z, Z}},
        FaultRow{"K1_Q1_open_ring_broken", 1, "01101111", Three, {Z, Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K2_closed_ring", 2, "11111100", Three,
                 {" 0,506", " 0,333", "-0,333", " 0,333", "-0,333", " 0,333", Z, Z}},
        FaultRow{"K2_far_end_branch_dead", 2, "11101111", Three, {" 0,541", Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K5_Q6_open", 5, "11111011", Three,
                 {" 0,309", "-0,309", " 0,309", "-0,309", " 0,309", Z, Z, Z}},
        FaultRow{"K6_own_breaker_closed", 6, "00000100", Three, {Z, Z, Z, Z, Z, " 5,052", Z, Z}},
        FaultRow{"K7_Q7_open", 7, "11111101", Three, {Z, Z, Z, Z, Z, Z, Z, Z}},
        FaultRow{"K8_Q1_open", 8, "01111111", Three, {Z, Z, Z, Z, "-0,758", " 0,758", Z, " 0,758"}},
        FaultRow{"K8_Q1_open_two_phase", 8, "01111111", Two, {Z, Z, Z, Z, "-0,656", " 0,656", Z, " 0,656"}},
        FaultRow{"K8_Q8_open", 8, "11111110", Three, {Z, Z, Z, Z, Z, Z, Z, Z}}),
    RowName<FaultRow>);
// clang-format on

// Every case of the fault table, one breaker state each, on a variant whose
// path lengths all differ (L1, L2, L3, L1 + L2, L2 + L3 and the whole ring),
// so that a row taking the wrong path, base or sign cannot pass. Breakers the
// case does not name are set either way.
namespace table {

// With these lengths L1 + L2 is 55, L2 + L3 is 46 and the whole ring is 76. When changing one,
// keep all six path lengths distinct, or a row with the wrong path could give the right current.
constexpr double Unom = 35, Xs = 1.7, L1 = 30, L2 = 25, L3 = 21;
constexpr double Sum = L1 + L2 + L3;

// I = Irad(path) (path 0: the source bus, E / Xs), or J = Iring(a, b) split
// into Icw = J * cwLength / Sum and Iccw = J * ccwLength / Sum.
struct Base {
    double path = 0;
    // The two parallel path lengths a and b set the total current. cwLength and ccwLength are the
    // numerators of its split, and each is the length of the opposite half because the shorter
    // path carries more.
    double a = 0, b = 0, cwLength = 0, ccwLength = 0;
    bool ring = false;
};
Base Radial(double path) { return {path, 0, 0, 0, 0, false}; }
// For a fault at bus B, Ring(L1, L2 + L3, L2 + L3, L1) puts 30 km in parallel with 46 km, which is
// 1380 / 76 = 18.16 km or 7.26 Ohm. With Xs = 1.7 the total is 20.21 / 8.96 = 2.254, split into cw
// = 2.254 * 46 / 76 = 1.365 and ccw = 0.890.
Base Ring(double a, double b, double cwLength, double ccwLength) { return {0, a, b, cwLength, ccwLength, true}; }
// Holds the same values as Radial(0), so Expected still computes a non-zero current from it. A
// dead row reads zero only because all eight of its relay terms are "0".
const Base Dead{};

struct CaseRow {
    const char *name;
    int point;
    const char *closed;
    Base base;
    // Element n - 1 belongs to relay n, while Currents and BreakerStates are indexed from 1.
    std::array<const char *, kRelayCount> relay; // "0", "+I", "-I", "+cw", "-cw", "+ccw", "-ccw", "cw+ccw"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CaseRow. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const CaseRow &row, std::ostream *out) { *out << row.name; }

// Works out one relay's current from the row's lengths alone, without the production fault table
// or its share helper. It writes 0.4 out as a literal, so a change of kOhmPerKm makes these cases
// fail until it is changed here too. It applies no lower limit to the reactance, which holds as
// long as Xs stays above kMinPathReactance.
double Expected(const Base &base, const char *term, FaultKind kind)
{
    const double e = Unom / std::sqrt(3.0);
    const double factor = kind == FaultKind::TwoPhase ? std::sqrt(3.0) / 2 : 1.0;
    const double i = factor * e / (Xs + 0.4 * base.path);
    // The ring test is needed because a radial or dead row has a = b = 0, and 0 / 0 would make j,
    // cw and ccw NaN.
    const double j = base.ring ? factor * e / (Xs + 0.4 * base.a * base.b / (base.a + base.b)) : 0.0;
    const double cw = j * base.cwLength / Sum, ccw = j * base.ccwLength / Sum;
    // Converted to std::string so that the comparisons below look at the characters. Comparing the
    // const char pointer with a literal would compare addresses.
    const std::string t = term;
    // clang-format off
    if (t == "0") return 0;
    if (t == "+I") return i;
    if (t == "-I") return -i;
    if (t == "+cw") return cw;
    if (t == "-cw") return -cw;
    if (t == "+ccw") return ccw;
    if (t == "-ccw") return -ccw;
    if (t == "cw+ccw") return cw + ccw;
    // clang-format on
    ADD_FAILURE() << "unknown term " << t;
    // ADD_FAILURE records the failure and carries on, so a value still has to be returned. The
    // FAIL macro could not be used here because it returns void.
    return 0;
}

} // namespace table

class FaultTableCase : public ::testing::TestWithParam<table::CaseRow> {};

TEST_P(FaultTableCase, GivesTheRowsCurrents)
{
    const table::CaseRow &row = GetParam();
    // The last two arguments are the load currents. computeFaultCurrents does not read them, so
    // their values have no effect on these cases.
    RingState s = MakeVariant(table::Unom, table::Xs, table::L1, table::L2, table::L3, 0.08, 0.09);
    s.QClosed = Breakers(row.closed);
    for (FaultKind kind : {Three, Two}) {
        const Currents c = computeFaultCurrents(s, row.point, kind);
        for (int n = 1; n <= kRelayCount; ++n) {
            const double expected = table::Expected(row.base, row.relay[static_cast<std::size_t>(n - 1)], kind);
            // The tolerance is absolute near zero and relative for large currents. It is needed
            // because Expected multiplies by the two-phase factor before dividing, while the
            // production code scales the finished current, so the last bits may differ.
            EXPECT_NEAR(c[n], expected, 1e-12 * (1 + std::fabs(expected)))
                << "relay " << n << (kind == Two ? ", two-phase" : ", three-phase");
        }
    }
}

using table::Dead;
using table::L1;
using table::L2;
using table::L3;
using table::Radial;
using table::Ring;
using table::Sum;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, FaultTableCase,
    ::testing::Values(
        table::CaseRow{"K1_Q1_closed", 1, "10010110", Radial(0), {"+I", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K1_around_ring", 1, "01111100", Radial(Sum), {"0", "+I", "-I", "+I", "-I", "+I", "0", "0"}},
        table::CaseRow{"K1_otherwise", 1, "01110111", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K6_Q6_closed", 6, "00100101", Radial(0), {"0", "0", "0", "0", "0", "+I", "0", "0"}},
        table::CaseRow{"K6_around_ring", 6, "11111011", Radial(Sum), {"+I", "-I", "+I", "-I", "+I", "0", "0", "0"}},
        table::CaseRow{"K6_otherwise", 6, "10111011", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K2_over_L1", 2, "11101111", Radial(L1), {"+I", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K2_over_L3_L2", 2, "01111100", Radial(L2 + L3), {"0", "+I", "-I", "+I", "-I", "+I", "0", "0"}},
        table::CaseRow{"K2_dead", 2, "01011111", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K2_ring", 2, "11111100", Ring(L1, L2 + L3, L2 + L3, L1),
                       {"+cw", "+ccw", "-ccw", "+ccw", "-ccw", "+ccw", "0", "0"}},
        table::CaseRow{"K5_over_L3", 5, "11110100", Radial(L3), {"0", "0", "0", "0", "0", "+I", "0", "0"}},
        table::CaseRow{"K5_over_L1_L2", 5, "11111011", Radial(L1 + L2), {"+I", "-I", "+I", "-I", "+I", "0", "0", "0"}},
        table::CaseRow{"K5_dead", 5, "11011011", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K5_ring", 5, "11111111", Ring(L3, L1 + L2, L3, L1 + L2),
                       {"+cw", "-cw", "+cw", "-cw", "+cw", "+ccw", "0", "0"}},
        table::CaseRow{"K3_over_L1", 3, "11101111", Radial(L1), {"+I", "-I", "+I", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K3_over_L3_L2", 3, "10111100", Radial(L2 + L3), {"0", "0", "0", "+I", "-I", "+I", "0", "0"}},
        table::CaseRow{"K3_dead", 3, "10110111", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K3_ring", 3, "11111100", Ring(L1, L2 + L3, L2 + L3, L1),
                       {"+cw", "-cw", "+cw", "+ccw", "-ccw", "+ccw", "0", "0"}},
        table::CaseRow{"K4_over_L1_L2", 4, "11110011", Radial(L1 + L2), {"+I", "-I", "+I", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K4_over_L3", 4, "11011111", Radial(L3), {"0", "0", "0", "+I", "-I", "+I", "0", "0"}},
        table::CaseRow{"K4_dead", 4, "01101011", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K4_ring", 4, "11111111", Ring(L1 + L2, L3, L3, L1 + L2),
                       {"+cw", "-cw", "+cw", "+ccw", "-ccw", "+ccw", "0", "0"}},
        table::CaseRow{"K7_over_L1", 7, "11111010", Radial(L1), {"+I", "-I", "0", "0", "0", "0", "+I", "0"}},
        table::CaseRow{"K7_over_L3_L2", 7, "10111111", Radial(L2 + L3), {"0", "0", "-I", "+I", "-I", "+I", "+I", "0"}},
        table::CaseRow{"K7_dead", 7, "11111101", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K7_ring", 7, "11111110", Ring(L1, L2 + L3, L2 + L3, L1),
                       {"+cw", "-cw", "-ccw", "+ccw", "-ccw", "+ccw", "cw+ccw", "0"}},
        table::CaseRow{"K8_over_L1_L2", 8, "11110101", Radial(L1 + L2), {"+I", "-I", "+I", "-I", "0", "0", "0", "+I"}},
        table::CaseRow{"K8_over_L3", 8, "11011101", Radial(L3), {"0", "0", "0", "0", "-I", "+I", "0", "+I"}},
        table::CaseRow{"K8_dead", 8, "11111110", Dead, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        table::CaseRow{"K8_ring", 8, "11111101", Ring(L1 + L2, L3, L3, L1 + L2),
                       {"+cw", "-cw", "+cw", "-cw", "-ccw", "+ccw", "0", "cw+ccw"}}),
    RowName<table::CaseRow>);
// clang-format on

TEST(FaultCurrents, AllBreakersOpenGiveZerosAtEveryPoint)
{
    // QClosed is not set in this test, so it depends on Variant0 returning a state with every
    // breaker open.
    RingState s = Variant0();
    for (int point = 1; point <= kFaultPointCount; ++point) {
        for (FaultKind kind : {Three, Two}) {
            const Currents c = computeFaultCurrents(s, point, kind);
            for (int n = 1; n <= kRelayCount; ++n)
                EXPECT_EQ(c[n], 0.0) << "K" << point << " relay " << n;
            EXPECT_FALSE(faultIsFed(point, s.QClosed));
        }
    }
}

// All breakers are closed here, so the zeros come from the early return for kNoFault, which
// precedes any lookup in the fault point table, and not from an interrupted path.
TEST(FaultCurrents, NoFaultGivesZeros)
{
    RingState s = Variant0();
    s.QClosed = Breakers("11111111");
    EXPECT_EQ(computeFaultCurrents(s, kNoFault, Three), Currents{});
    EXPECT_FALSE(faultIsFed(kNoFault, s.QClosed));
}

TEST(FaultCurrents, SourceBusFaultIgnoresLinesAndOtherBreakers)
{
    for (RingState s : SomeVariants()) {
        // The expected value is e / Xs with no lower limit, so each variant from SomeVariants
        // needs an Xs of at least kMinPathReactance.
        const double expected = s.Unom / std::sqrt(3.0) / s.Xs;
        for (unsigned bits = 0; bits < 256; ++bits) {
            s.QClosed = BreakersFromBits(bits);
            // With Q1 open, a fault at point 1 is either fed around the whole ring or dead, so the
            // source bus value applies only while Q1 is closed. The same holds for Q6 and point 6.
            if (s.QClosed[1]) {
                EXPECT_DOUBLE_EQ(computeFaultCurrents(s, 1, Three)[1], expected);
            }
            if (s.QClosed[6]) {
                EXPECT_DOUBLE_EQ(computeFaultCurrents(s, 6, Three)[6], expected);
            }
        }
    }
}

// The two halves of a closed-ring fault add up to the total, and faults at
// the same bus divide alike.
TEST(FaultCurrents, ClosedRingSplitsInInverseProportionToLength)
{
    for (RingState s : SomeVariants()) {
        s.QClosed = Breakers("11111111");
        const double e = s.Unom / std::sqrt(3.0);
        const double sum = s.L1 + s.L2 + s.L3;
        const double a = s.L1 + s.L2, b = s.L3;
        const double jc = e / (s.Xs + 0.4 * a * b / (a + b)); // fault at bus C
        const Currents k4 = computeFaultCurrents(s, 4, Three);
        const Currents k5 = computeFaultCurrents(s, 5, Three);
        const Currents k8 = computeFaultCurrents(s, 8, Three);
        // Points 4, 5 and 8 all lie at bus C electrically, so relays 1 and 6 must read the same
        // for each. Relay 1 sees the path over L1 and L2 and thus the share L3 / sum, and relay 6
        // sees the complement.
        for (const Currents *c : {&k4, &k5, &k8}) {
            EXPECT_NEAR((*c)[1], jc * s.L3 / sum, 1e-12);
            EXPECT_NEAR((*c)[6], jc * (s.L1 + s.L2) / sum, 1e-12);
            EXPECT_NEAR((*c)[1] + (*c)[6], jc, 1e-12);
        }
        // Only a fault on the feeder itself sends the joined halves through relay 8; for points 4
        // and 5 that relay reads zero.
        EXPECT_NEAR(k8[8], jc, 1e-12);

        const double jb = e / (s.Xs + 0.4 * s.L1 * (s.L2 + s.L3) / sum); // fault at bus B
        for (int point : {2, 3, 7}) {
            const Currents c = computeFaultCurrents(s, point, Three);
            EXPECT_NEAR(c[1] + c[6], jb, 1e-12) << "K" << point;
            EXPECT_NEAR(c[1], jb * (s.L2 + s.L3) / sum, 1e-12) << "K" << point;
        }
        EXPECT_NEAR(computeFaultCurrents(s, 7, Three)[7], jb, 1e-12);
    }
}

// Relays 1 and 6 at the source bus and 7, 8 on the load feeders never see a
// fault current flowing into their bus.
TEST(FaultCurrents, SourceAndFeederRelaysNeverNegative)
{
    RingState s = Variant0();
    for (unsigned bits = 0; bits < 256; ++bits) {
        s.QClosed = BreakersFromBits(bits);
        for (int point = 1; point <= kFaultPointCount; ++point) {
            // The three-phase kind is enough here, because the two-phase one only scales by a
            // positive factor and cannot change a sign.
            const Currents c = computeFaultCurrents(s, point, Three);
            for (int n : {1, 6, 7, 8})
                EXPECT_GE(c[n], 0.0);
        }
    }
}

TEST(FaultCurrents, LoadBreakersOnlyMatterForTheirOwnFeeder)
{
    RingState s = Variant0();
    // The six low bits fix the line breakers, and the inner loop runs through the four states of
    // Q7 and Q8. The first permitted state becomes the reference for the others, so each point and
    // line pattern is compared only with itself.
    for (unsigned bits = 0; bits < 64; ++bits) {
        for (int point = 1; point <= kFaultPointCount; ++point) {
            Currents reference;
            bool first = true;
            for (unsigned loads = 0; loads < 4; ++loads) {
                const bool q7 = loads & 1u, q8 = loads & 2u;
                // With its own breaker open a feeder fault is dead and reads zero, which would
                // rightly differ from the fed states. Point 7 keeps loads 1 and 3, and point 8
                // keeps loads 2 and 3.
                if ((point == 7 && !q7) || (point == 8 && !q8))
                    continue; // the faulted feeder's own breaker matters
                // Bit n - 1 stands for breaker n, so a shift by 6 places the two load bits on Q7
                // and Q8.
                s.QClosed = BreakersFromBits(bits | (loads << 6));
                if (point == 7)
                    s.QClosed[7] = true;
                if (point == 8)
                    s.QClosed[8] = true;
                const Currents c = computeFaultCurrents(s, point, Three);
                if (first)
                    reference = c;
                first = false;
                // Exact equality is justified because Q7 and Q8 can only influence which table row
                // is chosen. The arithmetic that follows never reads them.
                EXPECT_EQ(c, reference) << "K" << point << " bits " << bits << " loads " << loads;
            }
        }
    }
}

// Breaker states, fault points and kinds all together: Kirchhoff at the
// buses, open breakers carry nothing, two-phase is √3/2 of three-phase, and
// a fault counts as fed exactly when some relay sees current.
TEST(FaultCurrents, PropertiesOverAllBreakerStates)
{
    for (RingState s : SomeVariants()) {
        for (unsigned bits = 0; bits < 256; ++bits) {
            s.QClosed = BreakersFromBits(bits);
            for (int point = 1; point <= kFaultPointCount; ++point) {
                const Currents three = computeFaultCurrents(s, point, Three);
                const Currents two = computeFaultCurrents(s, point, Two);
                bool anyCurrent = false;
                for (int n = 1; n <= kRelayCount; ++n) {
                    // The tolerance is purely relative, so where the three-phase current is zero
                    // the two-phase one must be exactly zero as well.
                    EXPECT_NEAR(two[n], kRoot3Half * three[n], 1e-12 * std::fabs(three[n]));
                    if (!s.QClosed[n]) {
                        EXPECT_EQ(three[n], 0.0);
                    }
                    anyCurrent = anyCurrent || three[n] != 0.0;
                    // Needed beside the comparisons with 0.0, because a negative zero compares
                    // equal to 0.0 and only signbit tells them apart.
                    EXPECT_FALSE(std::signbit(three[n]) && three[n] == 0.0);
                }
                // The sum holds for faults at the bus too, since the fault points lie beyond the
                // relays. For K7 in a closed ring it is -cw - ccw + (cw + ccw) = 0.
                EXPECT_NEAR(three[2] + three[3] + three[7], 0.0, 1e-12) << "bus B";
                EXPECT_NEAR(three[4] + three[5] + three[8], 0.0, 1e-12) << "bus C";
                // Ties the two public functions together: both select a row by the same lookup, so
                // a row whose relay terms were all zero would show up here as fed but without
                // current.
                EXPECT_EQ(faultIsFed(point, s.QClosed), anyCurrent) << "K" << point << " bits " << bits;
            }
        }
    }
}

// The explicit "still fed after opening" table: after opening the column's
// line breaker the fault is fed exactly when every breaker of the cell is
// closed.
struct FedCell {
    // Points in one row share their cells. A feeder has a single fault point, so it is entered
    // twice to fill the pair.
    std::array<int, 2> points;
    std::array<const char *, 6> cells; // after Q1o .. Q6o
};

TEST(FaultIsFed, MatchesTheTableOfOpenings)
{
    // Example from the first row: with Q1 open, a fault on the first line is reached only the long
    // way round through Q6, 5, 4, 3 and 2, hence "23456". With any of Q2 to Q6 open instead, Q1
    // alone decides.
    const std::array<FedCell, 5> table = {{
        {{1, 2}, {"23456", "1", "1", "1", "1", "1"}},
        {{3, 4}, {"456", "456", "456", "123", "123", "123"}},
        {{5, 6}, {"6", "6", "6", "6", "6", "12345"}},
        {{7, 7}, {"34567", "34567", "127", "127", "127", "127"}},
        {{8, 8}, {"568", "568", "568", "568", "12348", "12348"}},
    }};
    for (const FedCell &row : table) {
        for (int point : row.points) {
            for (int opened = 1; opened <= 6; ++opened) {
                const std::string cell = row.cells[static_cast<std::size_t>(opened - 1)];
                for (unsigned bits = 0; bits < 256; ++bits) {
                    BreakerStates q = BreakersFromBits(bits);
                    // Overrides whatever the bit pattern gave this breaker, so the 256 patterns
                    // cover the 128 remaining states twice.
                    q[opened] = false;
                    bool allClosed = true;
                    // Each character is a breaker digit, and subtracting '0' gives its number. One
                    // open breaker in the cell is enough to expect a dead fault.
                    for (char c : cell)
                        allClosed = allClosed && q[c - '0'];
                    EXPECT_EQ(faultIsFed(point, q), allClosed) << "K" << point << " after Q" << opened << "o";
                }
            }
        }
    }
}

struct LoadRow {
    const char *name;
    const char *closed;
    // In the closed ring relays 1 and 6 read 0,034 and 0,042, together the two loads of 0,040 and
    // 0,036. Relay 3 reads 0,034 - 0,040 = -0,006, the part of the first load that arrives over
    // the middle line.
    Ammeters expected;
};

class LoadCurrentsOfVariant0 : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadCurrentsOfVariant0, AmmeterTexts)
{
    RingState s = Variant0();
    s.QClosed = Breakers(GetParam().closed);
    EXPECT_EQ(Texts(computeLoadCurrents(s)), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCurrentsOfVariant0,
    ::testing::Values(
        LoadRow{"closed_ring", "11111111",
                {" 0,034", "-0,034", "-0,006", " 0,006", "-0,042", " 0,042", " 0,040", " 0,036"}},
        LoadRow{"closed_ring_without_H1", "11111101",
                {" 0,010", "-0,010", " 0,010", "-0,010", "-0,026", " 0,026", Z, " 0,036"}},
        LoadRow{"H1_over_L1_only", "11000010", {" 0,040", "-0,040", Z, Z, Z, Z, " 0,040", Z}},
        LoadRow{"L1_out_of_service", "10111111",
                {Z, Z, "-0,040", " 0,040", "-0,076", " 0,076", " 0,040", " 0,036"}},
        LoadRow{"H2_over_L1_and_L2", "11111011",
                {" 0,076", "-0,076", " 0,036", "-0,036", Z, Z, " 0,040", " 0,036"}},
        LoadRow{"loads_unreachable", "10101011", {Z, Z, Z, Z, Z, Z, Z, Z}},
        LoadRow{"everything_open", "00000000", {Z, Z, Z, Z, Z, Z, Z, Z}}),
    RowName<LoadRow>);
// clang-format on

// Equal loads on a ring whose outer lines are equally long send nothing
// over "Л2". Its ammeters must read a clean zero, not rounding noise that
// "%6.3f" would show as "-0,000".
struct BalancedRow {
    const char *name;
    // A row is balanced when i1 * l1 equals i2 * l3; l2 may take any value. A new row has to keep
    // to this or the middle line will carry current.
    double l1, l2, l3, i1, i2;
};

void PrintTo(const BalancedRow &row, std::ostream *out) { *out << row.name; }

class BalancedRing : public ::testing::TestWithParam<BalancedRow> {};

TEST_P(BalancedRing, LeavesTheMiddleLineAtZero)
{
    const BalancedRow &row = GetParam();
    RingState s = MakeVariant(10.5, 1.2, row.l1, row.l2, row.l3, row.i1, row.i2);
    s.QClosed = Breakers("11111111");
    const Currents c = computeLoadCurrents(s);
    for (int n : {3, 4}) {
        EXPECT_EQ(c[n], 0.0) << "relay " << n;
        // The text check adds the sign to the test above, which a negative zero would pass. Relay
        // 4 is the negation of relay 3, so it would be -0.0 if computeLoadCurrents did not
        // normalise its results at the end.
        EXPECT_EQ(common::formatCurrent(c[n]), Z) << "relay " << n;
    }
}

// In the row with lengths 10, 11 and 10 both loads contribute 0.05 * 10 / 31 to the middle line,
// and the difference is exactly zero. The zero-length row goes through the degenerate branch
// instead, where each share is 1 / 3.
INSTANTIATE_TEST_SUITE_P(Rows, BalancedRing,
                         ::testing::Values(BalancedRow{"three_equal_lines", 10, 10, 10, 0.04, 0.04},
                                           BalancedRow{"equal_outer_lines", 10, 11, 10, 0.05, 0.05},
                                           BalancedRow{"equal_outer_lines_small_loads", 10, 10, 10, 0.03, 0.03},
                                           BalancedRow{"zero_lengths", 0, 0, 0, 0.04, 0.04}),
                         RowName<BalancedRow>);

TEST(LoadCurrents, KirchhoffAndOpenBreakersOverAllStates)
{
    for (RingState s : SomeVariants()) {
        for (unsigned bits = 0; bits < 256; ++bits) {
            s.QClosed = BreakersFromBits(bits);
            const Currents c = computeLoadCurrents(s);
            EXPECT_NEAR(c[2] + c[3] + c[7], 0.0, 1e-12) << "bus B, bits " << bits;
            EXPECT_NEAR(c[4] + c[5] + c[8], 0.0, 1e-12) << "bus C, bits " << bits;
            // At bus A relays 1 and 6 both count current leaving the source as positive, so their
            // sum has to equal what the two loads draw.
            EXPECT_NEAR(c[1] + c[6], c[7] + c[8], 1e-12) << "bus A, bits " << bits;
            for (int n = 1; n <= kRelayCount; ++n) {
                if (!s.QClosed[n]) {
                    EXPECT_EQ(c[n], 0.0);
                }
                EXPECT_FALSE(c[n] == 0.0 && std::signbit(c[n])) << "negative zero at " << n;
            }
            // A connected load draws its whole current or, unreachable, nothing.
            EXPECT_TRUE(c[7] == 0.0 || c[7] == s.I1);
            EXPECT_TRUE(c[8] == 0.0 || c[8] == s.I2);
        }
    }
}

// Degenerate variants the dialog lets through: a zero power-system reactance
// and three zero lengths. Nothing becomes infinite or NaN.
TEST(DegenerateVariants, CurrentsStayFiniteEverywhere)
{
    RingState zeroXs = Variant0();
    zeroXs.Xs = 0;
    RingState zeroLines = Variant0();
    zeroLines.L1 = zeroLines.L2 = zeroLines.L3 = 0;
    RingState both = zeroLines;
    both.Xs = 0;
    RingState nothing; // all zero, as at program start
    for (RingState s : {zeroXs, zeroLines, both, nothing}) {
        for (unsigned bits = 0; bits < 256; ++bits) {
            s.QClosed = BreakersFromBits(bits);
            for (int point = kNoFault; point <= kFaultPointCount; ++point)
                for (FaultKind kind : {Three, Two})
                    for (const std::string &text : Texts(computeFaultCurrents(s, point, kind))) {
                        // Fault currents are checked as text, in the form the ammeters show, where
                        // printf-style formatting spells such values "inf" or "nan". The load
                        // currents below are tested as numbers.
                        EXPECT_EQ(text.find("inf"), std::string::npos);
                        EXPECT_EQ(text.find("nan"), std::string::npos);
                    }
            for (double value : computeLoadCurrents(s))
                EXPECT_TRUE(std::isfinite(value));
        }
    }
}

TEST(DegenerateVariants, ZeroReactanceIsLimitedToTheSmallestPathReactance)
{
    RingState s = Variant0();
    s.Xs = 0;
    s.QClosed = Breakers("11111111");
    const double e = s.Unom / std::sqrt(3.0);
    // The source bus path consists of Xs alone, so a zero Xs is raised to 0.001 Ohm and the
    // current stays finite.
    EXPECT_DOUBLE_EQ(computeFaultCurrents(s, 1, Three)[1], e / kMinPathReactance);
    // Paths with line reactance are not affected.
    s.QClosed = Breakers("01111111");
    // The three lines of Variant0 add up to 63 km. With Q1 open the path around the ring has 0.4 *
    // 63 = 25.2 Ohm, far above the limit, and relay 2 is read because relay 1 carries nothing.
    EXPECT_DOUBLE_EQ(computeFaultCurrents(s, 1, Three)[2], e / (0.4 * 63));
}

TEST(DegenerateVariants, ZeroLengthRingDividesLikeEqualLines)
{
    RingState s = Variant0();
    s.L1 = s.L2 = s.L3 = 0;
    s.QClosed = Breakers("11111111");
    // Without line length the parallel paths add no reactance, so the total is limited by Xs
    // alone, just as at the source bus.
    const double j = s.Unom / std::sqrt(3.0) / s.Xs;
    const Currents k2 = computeFaultCurrents(s, 2, Three);
    EXPECT_DOUBLE_EQ(k2[1], j * 2 / 3); // the direct line against the two others
    EXPECT_DOUBLE_EQ(k2[6], j / 3);
    const Currents load = computeLoadCurrents(s);
    // Each load splits 2 to 1 in favour of its direct line. With loads of 0.040 and 0.036 relay 1
    // gets 0.116 / 3 = 0.0387 and relay 6 gets 0.112 / 3 = 0.0373, together 0.076.
    EXPECT_DOUBLE_EQ(load[1], (2 * s.I1 + s.I2) / 3);
    EXPECT_DOUBLE_EQ(load[6], (s.I1 + 2 * s.I2) / 3);
}

TEST(FaultPoints, Texts)
{
    const std::array<const char *, kFaultPointCount> texts = {
        "Короткое замыкание на линии Л1",
        "Короткое замыкание на линии Л1",
        "Короткое замыкание на линии Л2",
        "Короткое замыкание на линии Л2",
        "Короткое замыкание на линии Л3",
        "Короткое замыкание на линии Л3",
        "Короткое замыкание на нагрузке Н1",
        "Короткое замыкание на нагрузке Н2",
    };
    for (int point = 1; point <= kFaultPointCount; ++point)
        EXPECT_EQ(faultText(point), texts[static_cast<std::size_t>(point - 1)]) << "K" << point;
    // faultText has no range check of its own, so the exception has to come from the table lookups
    // it calls. Replacing their checked access with an unchecked one would break this.
    EXPECT_THROW(faultText(9), std::out_of_range);
    EXPECT_THROW(faultText(0), std::out_of_range);
}

} // namespace
