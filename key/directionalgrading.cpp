/*
 * Grades handed-in settings files by running their values through the same check that the answer
 * key uses. For each submission the file is read and decoded, its fields are turned into numbers
 * and switches, and the check's result is reduced to counts, relay lists and failure lines. A file
 * that fails at one of these stages still gives a complete row, with the reason in its last cell,
 * so the sheet keeps one row per submission. The failure lines decide whether a student passes;
 * the cells only summarise them.
 */
#include "directionalgrading.h"

#include "directionalkey.h"
#include "directionalwork.h"
#include "numbers.h"
#include "numtext.h"
#include "settingsfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace key::directional {

using namespace kestrum;

namespace {

// Relays 1 and 3 give "РЗ 1, РЗ 3", and an empty list gives a dash so that the cell is not blank.
// A relay that was added twice is printed twice.
std::string relayList(const std::vector<int> &relays)
{
    std::string s;
    for (int n : relays)
        s += (s.empty() ? "РЗ " : ", РЗ ") + std::to_string(n);
    return s.empty() ? "—" : s;
}

// The file's record as the panel's "Загрузить настройки" reads it, after the
// checks that tell a settings file from a cut or a foreign one.
std::optional<std::string> readRecord(const QString &path, SettingsRecord &record)
{
    const QFileInfo info(path);
    // A directory fails this test as well as a missing path.
    if (!info.isFile())
        return "нет такого файла";
    if (info.size() > kMaxSettingsFileBytes)
        return "файл больше " + std::to_string(kMaxSettingsFileBytes / 1024) + " КБ – это не файл настроек";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString().toStdString();
    // The read is bounded by one byte more than the limit, so a file that grew after the size
    // check still cannot fill the memory.
    QByteArray bytes = file.read(kMaxSettingsFileBytes + 1);
    // A failed read also yields an empty array; the error state tells it from an empty file, which
    // is reported below as cut.
    if (file.error() != QFileDevice::NoError)
        return file.errorString().toStdString();
    if (bytes.contains('\0'))
        return "двоичный файл – это не файл настроек";
    QList<QByteArray> lines = bytes.split('\n');
    // A final newline makes split() return one empty part too many: "a\nb\n" gives three parts for
    // two lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    // Extra blank lines at the end are forgiven, but only those beyond the record's length. An
    // empty last line within that length may be a field left blank, and dropping it would make a
    // whole file look cut.
    while (lines.size() > SettingsRecord::LineCount && lines.back().trimmed().isEmpty())
        lines.pop_back();
    if (lines.size() < SettingsRecord::LineCount)
        return "файл обрезан: строк " + std::to_string(lines.size()) + " из " +
               std::to_string(SettingsRecord::LineCount);
    if (lines.size() > SettingsRecord::LineCount)
        return "в файле больше " + std::to_string(SettingsRecord::LineCount) + " строк – это не файл настроек";
    // The decoder gets the original bytes; the list of lines served only for counting. The buffer
    // refers to the array without copying it, so the array must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!decodeSettings(buffer, record))
        return "ошибка чтения";
    return std::nullopt;
}

// The row for a file that could not be graded. It has as many cells as a graded one, so the table
// keeps its shape, and the reason stands both in the last cell and among the failures. The number
// of columns must be at least one, as front() and back() are used.
GradeRow unread(const StudentVariant &student, const QString &path, const std::string &why, std::size_t columns)
{
    GradeRow row{student.student, {}, false, {why}};
    row.cells.assign(columns, "");
    row.cells.front() = QFileInfo(path).fileName().toStdString();
    row.cells.back() = why;
    return row;
}

// The order and number of these headings must match the cells filled at the end of
// gradeSettingsFile; unread() takes its cell count from here.
const std::vector<std::string> &headers()
{
    static const std::vector<std::string> h{"Файл",
                                            "Кольцо замкнуто: отключено верно",
                                            "Кольцо разомкнуто: отключено верно",
                                            "kч < 1,5",
                                            "Нарушено согласование выдержек",
                                            "Нет органа направления",
                                            "Итог"};
    return h;
}

// Describes one failed case as point, fault kind and, if a breaker was open before the fault, that
// breaker, followed by the verdict and the check's remark.
std::string caseLine(const check::CaseResult &r)
{
    std::string where = check::pointText(r.fault) + ", " + check::kindText(r.fault.kind);
    if (r.fault.openBreaker != 0)
        where += ", отключён " + check::openedText(r.fault);
    return where + ": " + kit::check::verdictText(r.verdict, check::kWording) + " – " + check::remarkText(r);
}

} // namespace

GradeRow gradeSettingsFile(const StudentVariant &student, const QString &path)
{
    const std::size_t columns = headers().size();
    if (path.isEmpty())
        return unread(student, path, "файл не сдан", columns);
    SettingsRecord record;
    if (const std::optional<std::string> why = readRecord(path, record))
        return unread(student, path, "файл не прочитан: " + *why, columns);

    // "Защиты  настроены" converts all sixteen fields; the check needs them all.
    DirectionalSettings settings;
    // Relays are numbered from 1, while the record's arrays start at 0. The loop stops at the
    // first field that cannot be used, so a student is told of one bad field, not of all.
    for (int n = 1; n <= kRelayCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const auto pickup = common::parseNumber(record.current[i].toStdString());
        const auto delay = common::parseNumber(record.time[i].toStdString());
        if (!pickup || !delay) {
            // If both fields of the relay are bad, the current is the one reported.
            const bool current = !pickup;
            const QString text = current ? record.current[i] : record.time[i];
            return unread(student, path,
                          "тренажёр не примет настройки: " +
                              std::string(current ? "ток срабатывания РЗ" : "время срабатывания РЗ") +
                              std::to_string(n) + (text.isEmpty() ? " не заполнено" : " «" + text.toStdString() + "» – не число"),
                          columns);
        }
        // Zero passes here and is left for the check to judge; only negative values are refused.
        if (*pickup < 0 || *delay < 0)
            return unread(student, path, "тренажёр не примет настройки: у РЗ" + std::to_string(n) + " значение меньше нуля",
                          columns);
        settings.pickup[n] = *pickup;
        settings.delay[n] = *delay;
    }
    check::Switches switches;
    // Only the exact text "1" switches a relay on; an empty or different flag counts as off.
    for (int n = 1; n <= kRelayCount; ++n)
        switches.relayEnabled[n] = record.flags[static_cast<std::size_t>(SettingsRecord::relayFlag(n))] == "1";
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        switches.directionalEnabled[n] =
            record.flags[static_cast<std::size_t>(SettingsRecord::directionalFlag(n))] == "1";

    const RingState variant = ringState(student.texts);
    check::Result result;
    try {
        // A check that throws costs this student a row with the message, while the grading of the
        // others goes on.
        result = checkSettings(variant, settings, switches);
    } catch (const std::exception &e) {
        return unread(student, path, std::string("настройки не проверены: ") + e.what(), columns);
    }

    GradeRow row;
    row.student = student.student;
    // Clearing in two steps (the far end after the near one opened) is how a
    // ring's protection is meant to work, so a cascade counts as right.
    auto selective = [&row](const std::vector<check::CaseResult> &cases) {
        // Counts the cases that did not fail and adds a line for each that did: 16 cases with 2
        // failures give the pair 14 and 16, and two lines.
        int n = 0;
        for (const check::CaseResult &r : cases) {
            if (!kit::check::failed(r.verdict))
                ++n;
            else
                row.failures.push_back(caseLine(r));
        }
        return std::pair{n, static_cast<int>(cases.size())};
    };
    // The closed ring goes first, which also sets the order of the failure lines.
    const auto [closed, closedTotal] = selective(result.closedRing);
    const auto [opened, openedTotal] = selective(result.openedRing);

    std::vector<int> insensitive;
    for (const check::SensitivityRow &s : result.sensitivity)
        if (!s.sufficient) {
            insensitive.push_back(s.relay);
            // A relay with an opposite end is described by its cascade text, which covers both
            // ends; one without gets its own kч, or a dash if there is no value.
            row.failures.push_back(s.otherEnd != 0
                                       ? check::cascadeText(s) + " при КЗ в точке K" + std::to_string(s.point)
                                       : "РЗ " + std::to_string(s.relay) + ": kч = " +
                                             (s.kch ? fixed(*s.kch, 2) : std::string("—")) +
                                             " < 1,5 при КЗ в точке K" + std::to_string(s.point) +
                                             (s.openBreaker ? " (откл. Q" + std::to_string(s.openBreaker) + ")" : ""));
        }
    std::vector<int> violated;
    for (const check::GradingChain &chain : result.chains)
        for (const check::GradingStep &s : chain.steps)
            if (s.violates) {
                // The required delay comes from the check's own chains, so it follows from the
                // delays the student has set further down the chain, not from the key's.
                violated.push_back(s.relay);
                row.failures.push_back("РЗ " + std::to_string(s.relay) + ": выдержка " + seconds(s.delayS) +
                                       " с, по согласованию нужно не менее " + seconds(s.requiredS) + " с");
            }
    std::vector<int> missing;
    for (int n = 1; n <= kDirectionalRelayCount; ++n) {
        // The need is worked out from the student's delays. A relay that needs a directional
        // element in the key may do without one here if its delay was set long enough.
        const DirectionalNeed need = directionalNeed(variant, n, settings.delay, check::kGradingStepS);
        // As the check's grading page judges it: a relay out of service
        // lacks no directional element.
        if (need.needed && switches.relayEnabled[n] && !switches.directionalEnabled[n]) {
            missing.push_back(n);
            row.failures.push_back("РЗ " + std::to_string(n) + ": нужен орган направления (ток КЗ к шинам при K" +
                                   std::to_string(need.conflictCase.point) + ", а выдержка меньше, чем у РЗ " +
                                   std::to_string(need.conflictRelay) + " плюс Δt), «Вкл KW» не включён");
        }
    }
    // Passing depends on the failure list alone, so a new kind of finding must add a line there; a
    // number in a cell would not fail the student.
    row.passed = row.failures.empty();
    row.cells = {QFileInfo(path).fileName().toStdString(),
                 std::to_string(closed) + " из " + std::to_string(closedTotal),
                 std::to_string(opened) + " из " + std::to_string(openedTotal),
                 relayList(insensitive),
                 relayList(violated),
                 relayList(missing),
                 row.passed ? "верно" : "ошибок: " + std::to_string(row.failures.size())};
    return row;
}

GradeSheet gradeSettings(const std::vector<Submission> &submissions)
{
    GradeSheet sheet;
    sheet.title = kWorkTitle;
    // The step is inserted from the check's constant, while the limit 1,5, the points and the
    // breakers are written out, so a change of those in the check has to be repeated in this text.
    sheet.rule = "Настройки из файла «*.ust» проверены так же, как окном проверки тренажёра: КЗ в точках K1 … K8, "
                 "трёх- и двухфазные, при замкнутом кольце и при кольце, разомкнутом выключателем Q1 или Q6; "
                 "чувствительность достаточна при kч ≥ 1,5 (защите линии с меньшим kч при замкнутом кольце – "
                 "только каскадно, если защита противоположного конца чувствительна при замкнутом кольце); "
                 "ступень селективности Δt = " +
                 seconds(check::kGradingStepS) +
                 " с; орган направления нужен защите, через которую ток КЗ может протекать к шинам, если её "
                 "выдержка меньше выдержки другой защиты тех же шин (линии или нагрузки), через которую это КЗ "
                 "питается, плюс Δt.";
    sheet.headers = headers();
    // Rows keep the order of the submissions.
    for (const Submission &s : submissions)
        sheet.rows.push_back(gradeSettingsFile(s.student, s.path));
    return sheet;
}

} // namespace key::directional
