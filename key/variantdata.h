#pragma once

// A task variant as the student types it: the texts of a work's variant
// dialog, given on the command line ("--data Unom=10,5;Xs=1,2;…") or as the
// rows of a class file, a CSV table for a spreadsheet with one student a
// row. Free of both trainers' models, so the program and either work's
// content share it.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace key {

// One field of a variant dialog.
struct DataField {
    const char *name;  // its design name: how --data names it
    const char *label; // the label beside it: the class file's column, the card's line
    bool zeroAllowed;  // a delay may be 0; a voltage, a length or a current may not
};

// The dialog's texts, in its fields' order.
using DataTexts = std::vector<std::string>;

// One student's variant.
struct StudentVariant {
    std::string student; // a name or a number, as the teacher wrote it
    DataTexts texts;
    // Further columns of the class file a command reads (the differential
    // work's settings to grade), by their header.
    std::map<std::string, std::string> extra;
    int line = 0; // the class file's line, for messages; 0 off the command line
};

// "Студент: …", the header of a student's section.
std::string studentHeading(const StudentVariant &s);

// Values above this are typing errors in any field of either work.
inline constexpr double kLargestValue = 1000;

// What is wrong with the texts, in Russian naming the field, or empty: each
// must be a number with a decimal comma, above zero (or zero where the field
// allows it) and not above kLargestValue.
std::string dataError(std::span<const DataField> fields, const DataTexts &texts);

struct DataParse {
    DataTexts texts;
    std::string error; // Russian; empty when the texts are whole and valid
};

// "Unom=10,5;Xs=1,2;…": every field once, by its design name.
DataParse parseDataArgument(std::span<const DataField> fields, std::string_view argument);

// --- The class file ----------------------------------------------------------

inline constexpr const char *kStudentHeader = "Студент";
inline constexpr std::size_t kMaxStudents = 500;
inline constexpr long long kMaxClassFileBytes = 1 << 20;

// The CSV form of the journal's tables: the student column, the fields under
// their labels, then the extra columns.
std::string classCsv(std::span<const DataField> fields, const std::vector<StudentVariant> &students,
                     const std::vector<std::string> &extraHeaders = {});

struct ClassParse {
    std::vector<StudentVariant> students;
    std::string error; // Russian, naming the line and the column; empty when every row converts
};

// Reads a class file back. Columns are found by their headers, in any order
// and beside columns of the teacher's own; the extra headers asked for are
// optional. A student left without a name is called by their row's number.
ClassParse parseClassCsv(std::span<const DataField> fields, std::string_view bytes,
                         const std::vector<std::string> &extraHeaders = {});

} // namespace key
