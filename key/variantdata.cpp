/*
 * Checks and converts the texts of student variants between the command line, a CSV class file and
 * DataTexts. Both parsers first put the texts into the order of the fields given by the caller and
 * then pass them to dataError, so the two sources obey the same rules. Nothing is thrown for bad
 * input here: the first problem found ends the work and is returned as a message, and an empty
 * message means success. classCsv writes the column layout that parseClassCsv looks up by header.
 */
#include "variantdata.h"

#include "numtext.h"
#include "texttable.h"

#include <algorithm>
#include <set>

namespace key {

namespace {

std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

std::string quoted(const std::string &s) { return "«" + s + "»"; }

} // namespace

std::string studentHeading(const StudentVariant &s) { return "Студент: " + s.student; }

// Reports only the first problem, in field order. The text starts without saying where the data
// came from, because each parser puts its own place in front.
std::string dataError(std::span<const DataField> fields, const DataTexts &texts)
{
    // Checked first, because the loop indexes texts by the field's position.
    if (texts.size() != fields.size())
        return "нужно " + std::to_string(fields.size()) + " значений, а не " + std::to_string(texts.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DataField &f = fields[i];
        const std::string where = std::string("поле ") + quoted(f.label) + ": ";
        if (texts[i].empty())
            return where + "не заполнено";
        const auto v = common::parseNumber(texts[i]);
        if (!v)
            return where + quoted(texts[i]) + " – не число; пишите с десятичной запятой, например 0,04";
        // "0" passes only where zeroAllowed is set. The upper limit below is inclusive: 1000 is
        // accepted, 1000,5 is not.
        if (f.zeroAllowed ? *v < 0 : !(*v > 0))
            return where + quoted(texts[i]) + (f.zeroAllowed ? " – меньше нуля" : " – должно быть больше нуля");
        if (*v > kLargestValue)
            return where + quoted(texts[i]) + " – больше " + std::to_string(static_cast<int>(kLargestValue));
    }
    return {};
}

DataParse parseDataArgument(std::span<const DataField> fields, std::string_view argument)
{
    DataParse r;
    r.texts.assign(fields.size(), {});
    std::vector<bool> given(fields.size(), false);
    std::size_t start = 0;
    // The last item has no ';', so end becomes the argument's size and start moves one past it,
    // which ends the loop. An empty argument gives one blank item and is then reported as a
    // missing field.
    while (start <= argument.size()) {
        const std::size_t end = std::min(argument.find(';', start), argument.size());
        const std::string_view item = argument.substr(start, end - start);
        start = end + 1;
        // Blank items are skipped, so a trailing ';' does no harm.
        if (trimmed(item).empty())
            continue;
        const std::size_t eq = item.find('=');
        // Without '=' eq is npos and the name is the whole item, so a bare "Xs" would match its
        // field; the eq test below rejects it before eq + 1 is used.
        const std::string name = trimmed(item.substr(0, eq));
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const DataField &f) { return name == f.name; });
        if (eq == std::string_view::npos || field == fields.end()) {
            std::string names;
            for (const DataField &f : fields)
                names += (names.empty() ? "" : ", ") + std::string(f.name);
            r.error = "в --data " + quoted(trimmed(item)) + " не поле варианта; поля: " + names;
            return r;
        }
        const std::size_t i = static_cast<std::size_t>(field - fields.begin());
        // Kept apart from the texts because "Xs=" counts as given although its text is empty;
        // dataError then calls it unfilled, not missing.
        if (given[i]) {
            r.error = std::string("в --data поле ") + field->name + " указано дважды";
            return r;
        }
        given[i] = true;
        r.texts[i] = trimmed(item.substr(eq + 1));
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!given[i]) {
            r.error = std::string("в --data не указано поле ") + fields[i].name + " (" + fields[i].label + ")";
            return r;
        }
    // Values are judged only once every field is present, so a missing field is reported before a
    // bad number.
    if (const std::string e = dataError(fields, r.texts); !e.empty())
        r.error = "в --data " + e;
    return r;
}

std::string classCsv(std::span<const DataField> fields, const std::vector<StudentVariant> &students,
                     const std::vector<std::string> &extraHeaders)
{
    kit::tables::TextTable t;
    t.headers.push_back(kStudentHeader);
    for (const DataField &f : fields)
        t.headers.push_back(f.label);
    t.headers.insert(t.headers.end(), extraHeaders.begin(), extraHeaders.end());
    for (const StudentVariant &s : students) {
        std::vector<std::string> row{s.student};
        // The texts are copied unchecked; one per field is needed to keep the extra columns under
        // their headers.
        row.insert(row.end(), s.texts.begin(), s.texts.end());
        for (const std::string &h : extraHeaders) {
            const auto it = s.extra.find(h);
            // An empty cell holds the place of a missing extra value, so later columns do not
            // shift.
            row.push_back(it == s.extra.end() ? std::string() : it->second);
        }
        t.rows.push_back(std::move(row));
    }
    return kit::tables::toCsv(t);
}

ClassParse parseClassCsv(std::span<const DataField> fields, std::string_view bytes,
                         const std::vector<std::string> &extraHeaders)
{
    ClassParse r;
    // One row more than the student limit, to leave room for the header.
    const auto rows = kit::tables::fromCsv(bytes, kMaxStudents + 1);
    if (!rows) {
        r.error = "файл класса не читается как таблица CSV (незакрытые кавычки) или в нём больше " +
                  std::to_string(kMaxStudents) + " строк";
        return r;
    }
    if (rows->empty()) {
        r.error = "файл класса пуст";
        return r;
    }
    const std::vector<std::string> &header = rows->front();
    auto column = [&header](const std::string &name) -> int {
        for (std::size_t c = 0; c < header.size(); ++c)
            if (trimmed(header[c]) == name)
                return static_cast<int>(c);
        return -1;
    };
    // May be -1 without an error: cell then returns an empty name and the row number takes its
    // place. A missing field column, by contrast, stops the reading.
    const int studentColumn = column(kStudentHeader);
    std::vector<int> fieldColumns;
    for (const DataField &f : fields) {
        fieldColumns.push_back(column(f.label));
        if (fieldColumns.back() < 0) {
            r.error = std::string("в первой строке файла класса нет столбца ") + quoted(f.label);
            return r;
        }
    }
    // A row shorter than the header yields empty cells instead of reading past its end.
    auto cell = [](const std::vector<std::string> &row, int c) {
        return c >= 0 && static_cast<std::size_t>(c) < row.size() ? trimmed(row[static_cast<std::size_t>(c)])
                                                                  : std::string();
    };
    std::map<std::string, int> seen;
    for (std::size_t i = 1; i < rows->size(); ++i) {
        const std::vector<std::string> &row = (*rows)[i];
        StudentVariant s;
        s.line = static_cast<int>(i + 1);
        s.student = cell(row, studentColumn);
        if (s.student.empty())
            s.student = std::to_string(i);
        for (int c : fieldColumns)
            s.texts.push_back(cell(row, c));
        const std::string where = "строка " + std::to_string(s.line) + " (" + s.student + ")";
        if (const std::string e = dataError(fields, s.texts); !e.empty()) {
            r.error = where + ", " + e;
            // Rows already read are dropped, so a result with an error never carries part of a
            // class.
            r.students.clear();
            return r;
        }
        if (const auto [it, fresh] = seen.emplace(s.student, s.line); !fresh) {
            r.error = where + ": это имя уже есть в строке " + std::to_string(it->second) +
                      "; файлы настроек сопоставляются по имени";
            r.students.clear();
            return r;
        }
        // An absent column leaves no key in extra; a blank cell in a present column stores an
        // empty string.
        for (const std::string &h : extraHeaders)
            if (const int c = column(h); c >= 0)
                s.extra[h] = cell(row, c);
        r.students.push_back(std::move(s));
    }
    if (r.students.empty())
        r.error = "в файле класса нет ни одного студента";
    return r;
}

} // namespace key
