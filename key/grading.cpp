/*
 * Lays a graded class out as one table, used both for the CSV and for the first section of the
 * document, which then gains a section for each student whose settings failed.
 */
#include "grading.h"

#include "variantdata.h"

namespace key {

kit::tables::TextTable gradeTable(const GradeSheet &sheet)
{
    kit::tables::TextTable t;
    t.title = "Проверка настроек класса";
    t.headers.push_back(kStudentHeader);
    t.headers.insert(t.headers.end(), sheet.headers.begin(), sheet.headers.end());
    for (const GradeRow &r : sheet.rows) {
        std::vector<std::string> row{r.student};
        row.insert(row.end(), r.cells.begin(), r.cells.end());
        // Brings the row to the header's width: missing cells become empty and surplus ones are
        // cut, so a short row keeps its columns aligned.
        row.resize(t.headers.size());
        t.rows.push_back(std::move(row));
        // Kept in step with the rows: one mark is pushed per row, at the same index.
        t.marked.push_back(!r.passed);
    }
    return t;
}

std::string gradeCsv(const GradeSheet &sheet) { return kit::tables::toCsv(gradeTable(sheet)); }

KeyDocument gradeDocument(const GradeSheet &sheet)
{
    KeyDocument doc;
    doc.title = "Проверка настроек: " + sheet.title;
    doc.subtitle = sheet.rule;
    int passed = 0;
    for (const GradeRow &r : sheet.rows)
        passed += r.passed ? 1 : 0;
    Html summary;
    summary.paragraph("Студентов: " + std::to_string(sheet.rows.size()) + ", настройки верны у " +
                      std::to_string(passed) + ".");
    summary.textTable(gradeTable(sheet));
    doc.sections.push_back({0, summary.text(), "Сводная ведомость"});
    for (const GradeRow &r : sheet.rows) {
        if (r.passed)
            continue;
        Html h;
        for (const std::string &f : r.failures)
            h.paragraph(f);
        doc.sections.push_back({0, h.text(), studentHeading({r.student, {}, {}, 0})});
    }
    return doc;
}

} // namespace key
