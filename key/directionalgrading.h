#pragma once

// A class's directional settings graded: each student's "*.ust" file, as the
// trainer's panel reads it, run through the trainer's selectivity check on
// the student's variant.

#include "grading.h"
#include "variantdata.h"

#include <QString>

#include <vector>

namespace key::directional {

// The panel writes at most 138 bytes; anything much larger is another file.
inline constexpr qint64 kMaxSettingsFileBytes = 4096;

struct Submission {
    StudentVariant student;
    QString path; // empty: nothing handed in
};

// One student's row: never throws, whatever the file holds.
GradeRow gradeSettingsFile(const StudentVariant &student, const QString &path);

GradeSheet gradeSettings(const std::vector<Submission> &submissions);

} // namespace key::directional
