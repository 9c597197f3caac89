#pragma once

// The directional work's variant data as texts: its dialog's fields and
// built-in variants, and the network data the trainer stores from them.
// The header is free of the model, so the program's dispatch can use it.

#include "variantdata.h"

#include <span>

namespace kestrum {
struct RingState;
}

namespace key::directional {

inline constexpr const char *kWorkTitle = "Максимальная токовая направленная защита";

// The variant dialog's nine fields, in its order.
std::span<const DataField> fields();

// The texts a variant button writes (variant 0 … 9).
DataTexts builtinTexts(int variant);

// The network data as the dialog stores them; the texts are valid (dataError).
kestrum::RingState ringState(const DataTexts &texts);

} // namespace key::directional
