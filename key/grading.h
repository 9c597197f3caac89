#pragma once

// A class's settings graded: one row per student, in the class file's order,
// and for the PDF each student's failing cases with their reason. Free of
// both models: each work fills the sheet with its own check's verdicts.

#include "keydocument.h"
#include "texttable.h"

#include <string>
#include <vector>

namespace key {

struct GradeRow {
    std::string student;
    std::vector<std::string> cells;    // one per header after the student's
    bool passed = false;               // the settings pass every test
    std::vector<std::string> failures; // each failing test with its reason
};

struct GradeSheet {
    std::string title;                // the work's name
    std::string rule;                 // what is tested, for the PDF
    std::vector<std::string> headers; // after the student column
    std::vector<GradeRow> rows;
};

// The summary table, student column first; failed rows marked.
kit::tables::TextTable gradeTable(const GradeSheet &sheet);

// The CSV form of the journal's tables.
std::string gradeCsv(const GradeSheet &sheet);

// The PDF's content: the summary first, then a section per student whose
// settings fail, listing the failing tests.
KeyDocument gradeDocument(const GradeSheet &sheet);

} // namespace key
