#pragma once

// A class's differential settings graded: the work has no settings file, so
// each student's two pickups and switches come from columns of the class
// file, and go through the trainer's protection check on their variant.

#include "grading.h"
#include "variantdata.h"

#include <string>
#include <vector>

namespace key::differential {

// The class file's columns the grading reads, under the settings dialog's
// labels.
const std::vector<std::string> &settingsHeaders();

GradeRow gradeStudent(const StudentVariant &student);

GradeSheet gradeSettings(const std::vector<StudentVariant> &students);

} // namespace key::differential
