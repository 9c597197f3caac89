#pragma once

// The ten task variants of the differential work, as the texts the variant
// buttons write into the dialog's four fields.

#include <array>

namespace parvel {

struct VariantRow {
    const char *unom;  // kV
    const char *xs;    // Ohm
    const char *l;     // km
    const char *iload; // kA
};

inline constexpr std::array<VariantRow, 10> VariantTable{{
    {"110", "2,2", "55", "0,087"},
    {"220", "3,6", "65", "0,15"},
    {"110", "1,7", "62", "0,22"},
    {"220", "2,6", "48", "0,14"},
    {"110", "2,1", "63", "0,12"},
    {"220", "3,2", "66", "0,23"},
    {"110", "2,8", "52", "0,2"},
    {"220", "4,2", "70", "0,18"},
    {"110", "3", "54", "0,21"},
    {"220", "3,5", "64", "0,16"},
}};

// The dialog's four fields in their order: design name and the label on the
// field's left (the voltage's with a blank before the comma).
struct VariantDialogField {
    const char *name;
    const char *label;
};

inline constexpr std::array<VariantDialogField, 4> kVariantDialogFields{{
    {"Edit1", "Номинальное напряжение , кВ"},
    {"Edit2", "Сопротивление системы, Ом"},
    {"Edit3", "Длина линии, км"},
    {"Edit4", "Ток нагрузки, кА"},
}};

} // namespace parvel
