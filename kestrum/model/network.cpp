/*
 * Holds the ring network as constexpr tables of elements, breakers and fault points, and answers
 * lookups and derived questions from them. Compile-time checks pin the row order, so a breaker or
 * point lookup is a range check and then an index of number minus one. The derived functions scan
 * the rows instead of keeping lists of their own, so an edited row changes their answers as well.
 * The load rules are plain functions or captureless lambdas stored in the breaker rows, and they
 * decide from the Net they are handed alone.
 */
#include "network.h"

#include <stdexcept>

namespace kestrum {

namespace {

// Bit n stands for number n and bit 0 stays clear, so Q({5, 3}) is 32 + 8 = 40.
constexpr NumberSet Q(std::initializer_list<int> numbers) { return numberSet(numbers); }

constexpr std::array<ElementRow, kElementCount> kElements{{
    {Element::L1, "Л1", false, "Короткое замыкание на линии Л1"},
    {Element::L2, "Л2", false, "Короткое замыкание на линии Л2"},
    {Element::L3, "Л3", false, "Короткое замыкание на линии Л3"},
    {Element::N1, "Н1", true, "Короткое замыкание на нагрузке Н1"},
    {Element::N2, "Н2", true, "Короткое замыкание на нагрузке Н2"},
}};

constexpr Assignment All{Assignment::All};
constexpr Assignment None{Assignment::None};
constexpr Assignment Pair(int first) { return {Assignment::Pair, first}; }

// Currents are reassigned only once Л1 is whole and reaches a load: Q7 at bus B directly, or Q8 at
// bus C over Л2. With Q1 closed but Q2 still open, w1 is false and all eight keep what they held.
Assignment closeLine1(const Net &n) { return n.w1 && (n.q7 || (n.w2 && n.q8)) ? All : None; }
// The mirror of closeLine1 from the other side of the source: Q8 at bus C directly, or Q7 at bus B
// over Л2.
Assignment closeLine3(const Net &n) { return n.w3 && (n.q8 || (n.w2 && n.q7)) ? All : None; }
Assignment openLine2(const Net &) { return All; }
// With Л3 open, only Л1 can still carry load. If it is in service but reaches neither Q7 nor, over
// Л2, Q8, just the pair starting at relay 5 is assigned; in the remaining cases all eight are.
Assignment openLine3(const Net &n) { return n.w1 && !n.q7 && !(n.w2 && n.q8) ? Pair(5) : All; }

// clang-format off
constexpr std::array<BreakerRow, kBreakerCount> kBreakers{{
    {1, Element::L1, Bus::A,
     closeLine1,
     [](const Net &n) { return n.w3 && !n.q8 && !(n.w2 && n.q7) ? Pair(1) : All; },
     {{6, 5, 4, 3, 2}, 5, true, Q({5, 3})}},
    {2, Element::L1, Bus::B,
     closeLine1,
     [](const Net &n) { return n.w2 && n.q8 && !n.w3 ? Pair(1) : All; },
     {{6, 5, 4, 3, 1}, 5, true, Q({5, 3})}},
    {3, Element::L2, Bus::B,
     [](const Net &n) { return n.w1 && n.w2 && n.w3 && (n.q7 || n.q8) ? All : !n.q4 ? Pair(3) : None; },
     openLine2,
     {{6, 5, 4, 2, 1}, 5, true, Q({5, 2})}},
    {4, Element::L2, Bus::C,
     [](const Net &n) { return n.w1 && n.w2 && n.w3 && (n.q7 || n.q8) ? All : !n.q3 ? Pair(3) : None; },
     openLine2,
     {{6, 5, 3, 2, 1}, 5, true, Q({5, 2})}},
    {5, Element::L3, Bus::C,
     closeLine3,
     openLine3,
     {{6, 4, 3, 2, 1}, 5, true, Q({4, 2})}},
    // Relay 6's trip never stops another relay.
    {6, Element::L3, Bus::A,
     closeLine3,
     openLine3,
     {{1, 2, 3, 4, 5}, 5, false, Q({2, 4})}},
    {7, Element::N1, Bus::B,
     [](const Net &n) { return n.w1 || (n.w2 && n.w3 && n.q8) ? All : None; },
     [](const Net &n) { return !n.q8 || n.w3 || (n.w1 && n.w2) ? All : None; },
     {{6, 5, 4, 3, 2, 1}, 6, true, Q({5, 3, 2})}},
    {8, Element::N2, Bus::C,
     [](const Net &n) { return n.w3 || (n.w1 && n.w2) ? All : None; },
     [](const Net &n) { return !n.q7 || n.w1 || (n.w2 && n.w3) ? All : None; },
     {{6, 5, 4, 3, 2, 1}, 6, true, Q({5, 4, 3, 2})}},
}};
// clang-format on

using enum Term;

// Closed together, these put all three lines in service, as a Ring row requires. K7 and K8 spell
// out their own sets because the feeder's breaker has to be closed too.
constexpr NumberSet Q1to6 = Q({1, 2, 3, 4, 5, 6});

// clang-format off
constexpr std::array<FaultPointRow, kFaultPointCount> kPoints{{
    // Electrically at bus "A".
    {1, Element::L1, 1, "K1", {{{
        {Q({1}), 0, Base::SourceBus, 0, {Plus, Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
        {Q({2, 3, 4, 5, 6}), Q({1}), Base::Radial, AllLines, {Zero, Plus, Minus, Plus, Minus, Plus, Zero, Zero}},
    }}, 2}},
    // Electrically at bus "B".
    {2, Element::L1, 2, "K2", {{{
        {Q({1}), Q({2, 3, 4, 5, 6}), Base::Radial, W1, {Plus, Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
        {Q({2, 3, 4, 5, 6}), Q({1}), Base::Radial, W2 | W3, {Zero, Plus, Minus, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1, {PlusCw, PlusCcw, MinusCcw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3}},
    // Electrically at bus "B".
    {3, Element::L2, 3, "K3", {{{
        {Q({1, 2, 3}), Q({4, 5, 6}), Base::Radial, W1, {Plus, Minus, Plus, Zero, Zero, Zero, Zero, Zero}},
        {Q({4, 5, 6}), Q({1, 2, 3}), Base::Radial, W2 | W3, {Zero, Zero, Zero, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1, {PlusCw, MinusCw, PlusCw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3}},
    // Electrically at bus "C".
    {4, Element::L2, 4, "K4", {{{
        {Q({1, 2, 3}), Q({4, 5, 6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Zero, Zero, Zero, Zero, Zero}},
        {Q({4, 5, 6}), Q({1, 2, 3}), Base::Radial, W3, {Zero, Zero, Zero, Plus, Minus, Plus, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, PlusCcw, MinusCcw, PlusCcw, Zero, Zero}},
    }}, 3}},
    // Electrically at bus "C".
    {5, Element::L3, 5, "K5", {{{
        {Q({6}), Q({1, 2, 3, 4, 5}), Base::Radial, W3, {Zero, Zero, Zero, Zero, Zero, Plus, Zero, Zero}},
        {Q({1, 2, 3, 4, 5}), Q({6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Minus, Plus, Zero, Zero, Zero}},
        {Q1to6, 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, MinusCw, PlusCw, PlusCcw, Zero, Zero}},
    }}, 3}},
    // Electrically at bus "A".
    {6, Element::L3, 6, "K6", {{{
        {Q({6}), 0, Base::SourceBus, 0, {Zero, Zero, Zero, Zero, Zero, Plus, Zero, Zero}},
        {Q({1, 2, 3, 4, 5}), Q({6}), Base::Radial, AllLines, {Plus, Minus, Plus, Minus, Plus, Zero, Zero, Zero}},
    }}, 2}},
    {7, Element::N1, 7, "K7", {{{
        {Q({1, 2, 7}), Q({3, 4, 5, 6}), Base::Radial, W1, {Plus, Minus, Zero, Zero, Zero, Zero, Plus, Zero}},
        {Q({3, 4, 5, 6, 7}), Q({1, 2}), Base::Radial, W2 | W3, {Zero, Zero, Minus, Plus, Minus, Plus, Plus, Zero}},
        {Q({1, 2, 3, 4, 5, 6, 7}), 0, Base::Ring, W1, {PlusCw, MinusCw, MinusCcw, PlusCcw, MinusCcw, PlusCcw, Total, Zero}},
    }}, 3}},
    {8, Element::N2, 8, "K8", {{{
        {Q({1, 2, 3, 4, 8}), Q({5, 6}), Base::Radial, W1 | W2, {Plus, Minus, Plus, Minus, Zero, Zero, Zero, Plus}},
        {Q({5, 6, 8}), Q({1, 2, 3, 4}), Base::Radial, W3, {Zero, Zero, Zero, Zero, Minus, Plus, Zero, Plus}},
        {Q({1, 2, 3, 4, 5, 6, 8}), 0, Base::Ring, W1 | W2, {PlusCw, MinusCw, PlusCw, MinusCw, MinusCcw, PlusCcw, Zero, Total}},
    }}, 3}},
}};
// clang-format on

// A table is complete when its rows stand in order, each with its own
// number: a left-out row shifts the ones after it, and the last row, given no
// initializer, has the number 0.
template <typename Row, std::size_t N>
constexpr bool numberedInOrder(const std::array<Row, N> &rows)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].number != static_cast<int>(i) + 1)
            return false;
    return true;
}

static_assert(numberedInOrder(kBreakers), "kBreakers: one row per breaker, Q1 first");
static_assert(numberedInOrder(kPoints), "kPoints: one row per fault point, K1 first");
// These rows carry no number, so the enum value is compared with the index; elementRow and
// feederAt rely on that match when they index by element.
static_assert([] {
    for (std::size_t i = 0; i < kElements.size(); ++i)
        if (static_cast<std::size_t>(kElements[i].element) != i || kElements[i].name.empty())
            return false;
    return true;
}(),
              "kElements: one row per element, in the order of Element");

// Reads the tables directly because breakerRow and elementRow are not constexpr and the assertion
// below needs a constant expression. It has no range check of its own, so breaker must be 1 to 8.
constexpr bool feederAt(int breaker)
{
    return kElements[static_cast<std::size_t>(kBreakers[static_cast<std::size_t>(breaker - 1)].element)].feeder;
}

// Relay-indexed tables of the directional element (OneBased<…,
// kDirectionalRelayCount>) assume the line relays come first.
static_assert([] {
    // Compares two booleans: for relay 6 both are false, for relay 7 both are true.
    for (int n = 1; n <= kBreakerCount; ++n)
        if (feederAt(n) != (n > kDirectionalRelayCount))
            return false;
    return true;
}(),
              "the line breakers are Q1 .. Q(kDirectionalRelayCount), the feeders' after them");

void checkNumber(int n, int last, const char *what)
{
    // Must run before a caller subtracts one and casts to an unsigned index. Zero, which is also
    // kNoFault, is rejected here.
    if (n < 1 || n > last)
        throw std::out_of_range(what);
}

// Plus is current leaving the bus, so the three minus terms are the ones entering it. Total has no
// minus counterpart.
bool towardsBus(Term term) { return term == Minus || term == MinusCw || term == MinusCcw; }

} // namespace

const ElementRow &elementRow(Element element)
{
    const auto index = static_cast<std::size_t>(element);
    // A negative value turns into a huge unsigned index, so this one comparison covers both ends
    // of the range.
    if (index >= kElements.size())
        throw std::out_of_range("element");
    return kElements[index];
}

const BreakerRow &breakerRow(int breaker)
{
    checkNumber(breaker, kBreakerCount, "breaker number");
    return kBreakers[static_cast<std::size_t>(breaker - 1)];
}

const FaultPointRow &faultPointRow(int point)
{
    checkNumber(point, kFaultPointCount, "fault point");
    return kPoints[static_cast<std::size_t>(point - 1)];
}

NumberSet elementBreakers(Element element)
{
    NumberSet set = 0;
    // Л1 is named by rows 1 and 2, which gives 2 | 4 = 6; Н1 only by row 7, which gives 128.
    for (const BreakerRow &row : kBreakers)
        if (row.element == element)
            set = static_cast<NumberSet>(set | numberSet({row.number}));
    return set;
}

bool feederBreaker(int breaker) { return elementRow(breakerRow(breaker).element).feeder; }

// Breaker n and relay n share a number, so the relay is looked up as a breaker; numbers outside 1
// to 8 throw.
bool hasDirectionalElement(int relay) { return !feederBreaker(relay); }

int otherEnd(int breaker)
{
    const NumberSet ends = elementBreakers(breakerRow(breaker).element);
    // For Q4 the set holds 3 and 4, so 3 is returned. For Q7 it holds only 7, and the loop ends
    // without a match.
    for (int n = 1; n <= kBreakerCount; ++n)
        if (n != breaker && contains(ends, n))
            return n;
    return 0;
}

int pointAt(int breaker)
{
    // The row itself is not used. Without this call a bad number would come back as kNoFault
    // instead of throwing.
    breakerRow(breaker); // range check
    for (const FaultPointRow &row : kPoints)
        if (row.atBreaker == breaker)
            return row.number;
    return kNoFault;
}

NumberSet pointBreakers(int point) { return elementBreakers(faultPointRow(point).element); }

int feederRelay(int point)
{
    const FaultPointRow &row = faultPointRow(point);
    return elementRow(row.element).feeder ? row.atBreaker : 0;
}

NumberSet directionalAt(int point)
{
    const FaultRows &rows = faultPointRow(point).currents;
    NumberSet set = 0;
    // Takes the union over the formula rows whatever the breakers' present state. K7 has minus
    // terms at relay 2 in its first row and at 3 and 5 in its second, so the set is 2, 3 and 5.
    // The loop stops at count, so a row added to the table without raising count is ignored.
    for (int i = 0; i < rows.count; ++i)
        for (int n = 1; n <= kRelayCount; ++n)
            if (hasDirectionalElement(n) && towardsBus(rows.rows[static_cast<std::size_t>(i)].relay[static_cast<std::size_t>(n - 1)]))
                set = static_cast<NumberSet>(set | numberSet({n}));
    return set;
}

const std::array<int, 2> &ringOpenings()
{
    // Worked out on the first call and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::array<int, 2> openings = [] {
        std::array<int, 2> found{};
        std::size_t count = 0;
        // Q1 and Q6 match, in table order. The count test keeps a third match from writing past
        // the array.
        for (const BreakerRow &row : kBreakers)
            if (row.bus == Bus::A && !elementRow(row.element).feeder && count < found.size())
                found[count++] = row.number;
        return found;
    }();
    return openings;
}

} // namespace kestrum
