#pragma once

// The differential work's variant data as texts: its dialog's fields and
// built-in variants, and the network data the trainer stores from them.
// The header is free of the model, so the program's dispatch can use it.

#include "variantdata.h"

#include <span>

namespace parvel {
struct NetworkData;
}

namespace key::differential {

inline constexpr const char *kWorkTitle = "Поперечная дифференциальная защита";

// The variant dialog's four fields, in its order.
std::span<const DataField> fields();

// The texts a variant button writes (variant 0 … 9).
DataTexts builtinTexts(int variant);

// The network data as the dialog stores them; the texts are valid (dataError).
parvel::NetworkData networkData(const DataTexts &texts);

} // namespace key::differential
