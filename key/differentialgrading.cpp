/*
 * Grades the differential settings typed into the class file, one row for each student.
 * gradeSettings makes the sheet and calls gradeStudent, which reads four cells, runs the trainer's
 * protection check on the student's own data and turns failed cases into remarks. Settings that
 * cannot be read or checked give a row with the reason, so one student's mistake does not stop the
 * class.
 */
#include "differentialgrading.h"

#include "check.h"
#include "differentialkey.h"
#include "differentialwork.h"
#include "numtext.h"

#include <optional>

namespace key::differential {

using namespace parvel;

namespace {

// "да", "1" or an empty cell put a set in service (both boxes start
// checked); "нет" or "0" take it out.
std::optional<bool> inService(const std::string &text)
{
    // The texts are compared exactly, without trimming or folding case, so "ДА" is not accepted.
    if (text.empty() || text == "да" || text == "Да" || text == "1")
        return true;
    if (text == "нет" || text == "Нет" || text == "0")
        return false;
    // An unknown word is reported to the teacher instead of being taken as either state.
    return std::nullopt;
}

std::string cell(const StudentVariant &s, const std::string &header)
{
    // A missing column reads like an empty cell: for a pickup that is a refusal, for a switch it
    // means in service.
    const auto it = s.extra.find(header);
    return it == s.extra.end() ? std::string() : it->second;
}

const std::vector<std::string> &headers()
{
    using kit::check::Verdict;
    // Verdict headings are taken from the trainer's wording, so the sheet uses the same words.
    // Their order must match row.cells in gradeStudent.
    const auto heading = [](Verdict v) { return kit::check::verdictWords(v, check::kWording).heading; };
    static const std::vector<std::string> h{"Iсз 1К, кА",
                                            "Iсз 2К, кА",
                                            heading(Verdict::Selective),
                                            heading(Verdict::Cascade),
                                            heading(Verdict::NonSelective),
                                            heading(Verdict::NotCleared),
                                            "Итог"};
    return h;
}

} // namespace

const std::vector<std::string> &settingsHeaders()
{
    // The order is fixed: two pickups, then two switches. gradeStudent finds them at set and set +
    // 2. The double spaces belong to the labels, which are looked up exactly.
    static const std::vector<std::string> h{"Ток срабатывания  1К", "Ток срабатывания  2К", "Первый комплект",
                                            "Второй комплект"};
    return h;
}

GradeRow gradeStudent(const StudentVariant &student)
{
    GradeRow row;
    row.student = student.student;
    // Keeps the full number of columns, with blanks and the reason in the last one, so a refused
    // row still fits the table.
    auto refuse = [&row](const std::string &why) {
        row.cells.assign(headers().size(), "");
        row.cells.back() = why;
        row.failures = {why};
        return row;
    };
    const std::vector<std::string> &h = settingsHeaders();
    check::Sets sets;
    for (int set = 0; set < 2; ++set) {
        const std::string text = cell(student, h[static_cast<std::size_t>(set)]);
        // A pickup of zero is accepted. The cell must hold a number even when the set is out of
        // service.
        const auto pickup = common::parseNumber(text);
        if (!pickup || *pickup < 0)
            return refuse("настройки не прочитаны: «" + h[static_cast<std::size_t>(set)] + "» " +
                          (text.empty() ? "не заполнено" : "«" + text + "» – не число"));
        const std::string switchText = cell(student, h[static_cast<std::size_t>(set + 2)]);
        const auto enabled = inService(switchText);
        if (!enabled)
            return refuse("настройки не прочитаны: «" + h[static_cast<std::size_t>(set + 2)] + "» «" + switchText +
                          "» – пишите «да» или «нет»");
        (set == 0 ? sets.pickup1 : sets.pickup2) = *pickup;
        (set == 0 ? sets.set1 : sets.set2) = *enabled;
    }
    check::Result result;
    // An exception from the check becomes this student's refusal and leaves the other rows
    // untouched.
    try {
        result = checkDifferentialSettings(student.texts, sets);
    } catch (const std::exception &e) {
        return refuse(std::string("настройки не проверены: ") + e.what());
    }
    // Only failed verdicts become remarks; a cascade trip is counted in its own column but does
    // not spoil the result.
    for (const check::CaseResult &r : result.cases)
        if (kit::check::failed(r.verdict))
            row.failures.push_back("K" + std::to_string(r.point) + ", " + check::kindText(r.kind) + ": " +
                                   kit::check::verdictText(r.verdict, check::kWording) + " – " + check::remarkText(r));
    const check::Counts c = result.counts();
    row.passed = row.failures.empty();
    // The pickup is shown as typed. A set switched off is marked: "0,5" becomes "0,5 (выведен)".
    row.cells = {cell(student, h[0]) + (sets.set1 ? "" : " (выведен)"),
                 cell(student, h[1]) + (sets.set2 ? "" : " (выведен)"),
                 std::to_string(c.selective),
                 std::to_string(c.cascade),
                 std::to_string(c.nonSelective),
                 std::to_string(c.notCleared),
                 row.passed ? "верно" : "ошибок: " + std::to_string(row.failures.size())};
    return row;
}

GradeSheet gradeSettings(const std::vector<StudentVariant> &students)
{
    GradeSheet sheet;
    sheet.title = kWorkTitle;
    sheet.rule = "Уставки и включение комплектов взяты из столбцов файла класса и проверены так же, как окном "
                 "проверки тренажёра: КЗ в точках K1 … K7, трёх- и двухфазные, все выключатели включены. "
                 "Каскадное отключение не считается ошибкой; ошибки – неселективное отключение и неотключённое КЗ.";
    sheet.headers = headers();
    for (const StudentVariant &s : students)
        sheet.rows.push_back(gradeStudent(s));
    return sheet;
}

} // namespace key::differential
