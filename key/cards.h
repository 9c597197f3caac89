#pragma once

// Cards to hand out: one per student on A4 sheets, four A6 cards a sheet
// with cut lines between them, each with the student, the work's title and
// the variant's data under the labels of the fields the student types them
// into.

#include "variantdata.h"

#include <span>
#include <string>
#include <vector>

class QIODevice;

namespace key {

inline constexpr int kCardsPerSheet = 4;

// Lays the cards out into a device; returns the number of sheets.
int writeCards(const std::string &workTitle, std::span<const DataField> fields,
               const std::vector<StudentVariant> &students, QIODevice &device);

} // namespace key
