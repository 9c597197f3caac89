#pragma once

// Reactances of equivalent-circuit elements in ohms at a base voltage. Free of
// Qt: the window reads the fields, this decides which fields a kind needs,
// computes and formats the results.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobrel {

enum class ElementKind {
    None = 0,
    Generator = 1,
    System1 = 2,
    Transformer2 = 3,
    Transformer3 = 4,
    Line = 5,
    System2 = 6,
    Reactor = 7,
    DoubleReactor = 8,
};

// The five input values in field order: U, S, A, B, C.
enum Field { U = 0, S, A, B, C, FieldCount };

struct ElementInfo {
    ElementKind kind;
    std::string_view buttonCaption;
    // Label captions of the fields the kind shows; empty where the field
    // stays hidden. U keeps the label's own caption.
    std::array<std::string_view, FieldCount> labels;
    // Fields that must be filled before "Готово" computes anything.
    std::array<bool, FieldCount> required;
    // Captions of the result slots the kind fills (one to three).
    std::vector<std::string_view> slotCaptions;
};

const ElementInfo &elementInfo(ElementKind kind);

// Every kind in the order of its code.
const std::array<ElementKind, 8> &allKinds();

// First required field (in the order U, S, A, B, C) whose text is empty.
std::optional<Field> firstEmptyRequired(ElementKind kind,
                                        const std::array<std::string, FieldCount> &texts);

// The reactances of one kind from its converted values, one per slot.
// Values of fields the kind does not use are ignored.
std::vector<double> compute(ElementKind kind, const std::array<double, FieldCount> &v);

// The generator's negative-sequence reactance, the only result computed
// apart (only when its field is filled).
double generatorX2(const std::array<double, FieldCount> &v);

// Why results cannot be shown, if they cannot: a zero power or average
// voltage S divides, or a result overflows or is too long for its slot
// (huge inputs).
enum class ResultFault { None, ZeroDivisor, TooLarge };
ResultFault checkResults(const std::array<double, FieldCount> &v, const std::vector<double> &results);

} // namespace tobrel
