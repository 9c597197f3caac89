// The teacher's class commands: the acceptance rule of drawn variants, the
// class file through the CSV forms, and grading settings files against the
// trainer's own check.

#include "differentialgen.h"
#include "differentialkey.h"
#include "differentialwork.h"
#include "directionalgrading.h"
#include "directionalkey.h"
#include "directionalwork.h"
#include "keyprogram.h"
#include "keysettingsfile.h"
#include "variantdata.h"
#include "variantgen.h"

// Both models name their check check.h: the differential one by its folder.
#include "parvel/model/check.h"


#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

using namespace key;
using key::Flaw;

namespace {

// Splits at each semicolon and keeps empty pieces, so "1;;2" gives three texts and an empty string
// gives one empty text. The order of the pieces matters afterwards: the data are addressed by
// field position, as in t[0] for the voltage.
DataTexts texts(const std::string &joined)
{
    DataTexts t;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = joined.find(';', start);
        t.push_back(joined.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return t;
        start = end + 1;
    }
}

// Data a student can work: every current readable, the key's settings
// selective and sensitive.
const char *const kGoodData = "10,5;2,3;11;22;23;0,031;0,5;0,025;1,0";

// --- The acceptance rule ------------------------------------------------------

struct RuleCase {
    const char *name;
    Work work;
    const char *data;
    std::optional<Flaw> flaw;
};

class AcceptanceRule : public testing::TestWithParam<RuleCase> {};

// Both works report the same Flaw type, so one body serves them. The case's work picks whose
// exerciseFlaw judges the texts and whose flawText words the failure message.
TEST_P(AcceptanceRule, KeepsOnlyGoodExercises)
{
    const DataTexts t = texts(GetParam().data);
    const bool ring = GetParam().work == Work::Kestrum;
    const auto flaw = ring ? directional::exerciseFlaw(t, {}) : differential::exerciseFlaw(t, {});
    EXPECT_EQ(flaw, GetParam().flaw) << (!flaw ? "принят" : ring ? directional::flawText(*flaw)
                                                                 : differential::flawText(*flaw));
}

INSTANTIATE_TEST_SUITE_P(
    Data, AcceptanceRule,
    testing::Values(RuleCase{"KnownGood", Work::Kestrum, kGoodData, std::nullopt},
                    // Loads ten times the work's make the pickups outgrow the two-phase faults.
                    RuleCase{"HeavyLoadsLeaveKchBelowOneAndAHalf", Work::Kestrum, "6,3;3,2;32;25;24;0,5;1,0;0,5;1,5",
                             Flaw::Insensitive},
                    // 0,1 A of load reads 0,000 kA on the ammeters.
                    RuleCase{"ATinyLoadReadsZero", Work::Kestrum, "35;1,2;11;12;16;0,0001;0,5;0,063;1,5",
                             Flaw::ZeroDisplay},
                    RuleCase{"DifferentialKnownGood", Work::Parvel, "220;2,2;50;0,098", std::nullopt},
                    // A load of 3 kA sets the pickup above half the fault in the line's middle.
                    RuleCase{"DifferentialHeavyLoadLeavesKchBelowTheMinimum", Work::Parvel, "110;2,2;55;3",
                             Flaw::Insensitive},
                    RuleCase{"DifferentialTinyLoadReadsZero", Work::Parvel, "110;2,2;55;0,0001", Flaw::ZeroDisplay}),
    [](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// The rule's verdict on a check's result: settings with every delay alike
// are sensitive but trip sound lines too.
TEST(AcceptanceRule, SettingsThatTripSoundLinesAreNonSelective)
{
    const kestrum::RingState v = directional::ringState(texts(kGoodData));
    DirectionalSettings s = directionalSettings(v, {});
    // The key's currents stay as they are while the delays are levelled and the directional
    // elements taken off. The loop below makes sure every sensitivity row still holds, so the
    // NonSelective verdict comes from the nonselective trips and not from weak pickups.
    s.delay.fill(0.5);
    s.directional.fill(false);
    const kestrum::check::Result r = checkSettings(v, s);
    for (const kestrum::check::SensitivityRow &row : r.sensitivity)
        ASSERT_TRUE(row.sufficient) << "РЗ " << row.relay;
    EXPECT_GT(r.counts().nonSelective, 0);
    EXPECT_EQ(directional::checkFlaw(r), Flaw::NonSelective);
}

// --- The generator --------------------------------------------------------------

// A class drawn twice from one seed and once from another: the seed fixes
// the variants, another seed changes them, and every draw is accounted for.
Generation drawnFromTheSeed(Generation (*generate)(int, std::uint32_t), int count)
{
    const Generation a = generate(count, 2027);
    const Generation b = generate(count, 2027);
    const Generation other = generate(count, 2028);
    // ASSERT macros return without a value and don't compile in a function that returns one. A
    // wrong size is therefore recorded here and execution goes on, which is why the callers assert
    // the size again.
    EXPECT_EQ(a.variants.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(a.variants, b.variants);
    EXPECT_EQ(a.drawn, b.drawn);
    EXPECT_NE(a.variants, other.variants);
    int rejected = 0;
    for (int r : a.rejected)
        rejected += r;
    // The accepted draws and the rejection counts must add up to the number drawn: 4 variants
    // after 9 draws means the counts in rejected sum to 5.
    EXPECT_EQ(a.drawn, count + rejected);
    return a;
}

TEST(VariantGenerator, TheSeedFixesTheVariantsAndEachIsAGoodDistinctExercise)
{
    // The lambda captures nothing and so converts to the plain function pointer the helper takes;
    // it supplies the generator's third argument.
    const Generation a = drawnFromTheSeed([](int n, std::uint32_t seed) { return directional::generateVariants(n, seed, {}); }, 4);
    ASSERT_EQ(a.variants.size(), 4u);

    // The ten built-in rows go in first, so a single insert per drawn variant finds both a copy of
    // a built-in row and a repeat of an earlier draw.
    std::set<DataTexts> seen;
    for (int n = 0; n <= 9; ++n)
        seen.insert(directional::builtinTexts(n));
    for (const DataTexts &t : a.variants) {
        EXPECT_TRUE(seen.insert(t).second) << "повтор";
        EXPECT_EQ(dataError(directional::fields(), t), "");
        EXPECT_EQ(directional::exerciseFlaw(t, {}), std::nullopt);
        // Within the built-in variants' ranges, in the steps a student types.
        const kestrum::RingState v = directional::ringState(t);
        EXPECT_TRUE(v.Unom == 6.3 || v.Unom == 10.5 || v.Unom == 35) << t[0];
        EXPECT_GE(v.Xs, 1.2 - 1e-9);
        EXPECT_LE(v.Xs, 3.2 + 1e-9);
        // Three characters are one digit, the comma and one decimal, so a whole value has to keep
        // its zero: "2,0" passes and "2" fails.
        EXPECT_EQ(t[1].size(), 3u) << t[1]; // "2,3"
        for (double len : {v.L1, v.L2, v.L3}) {
            EXPECT_GE(len, 10);
            EXPECT_LE(len, 32);
        }
        // A delay on the half-second grid doubles to a whole number: 1.5 gives 3 and remainder 0,
        // while 1.3 gives 2.6 and a remainder of about 0.6.
        EXPECT_EQ(std::fmod(v.T1 * 2, 1.0), 0.0);
        EXPECT_GE(v.I1, 0.03 - 1e-9);
        EXPECT_LE(v.I2, 0.09 + 1e-9);
    }
}

TEST(VariantGenerator, TheCountIsBounded)
{
    EXPECT_THROW(directional::generateVariants(0, 1, {}), std::out_of_range);
    EXPECT_THROW(directional::generateVariants(directional::kMaxVariantCount + 1, 1, {}), std::out_of_range);
}

// --- The class file ---------------------------------------------------------------

std::vector<StudentVariant> twoStudents()
{
    // One name has Cyrillic letters, spaces and dots; the other is all digits with a leading zero
    // that must survive as text. The error cases further down quote these names in their messages,
    // so a change here has to be carried over there.
    return {{"Иванов И. И.", directional::builtinTexts(3), {}, 0}, {"02", texts(kGoodData), {}, 0}};
}

TEST(ClassFile, ComesBackFromItsCsvFormAsWritten)
{
    const std::string csv = classCsv(directional::fields(), twoStudents());
    // The text opens with the UTF-8 byte order mark, from which spreadsheets recognise the
    // encoding, and fields are separated by semicolons because the comma is the decimal sign. The
    // letter after \xBF is a Cyrillic С; a Latin C would be read as one more hex digit of the
    // escape.
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFСтудент;Номинальное напряжение, кВ;Сопротивление системы, Ом;"));
    EXPECT_NE(csv.find("\r\nИванов И. И.;10,5;2,0;20;17;13;0,044;1,5;0,032;1,0\r\n"), std::string::npos);
    const ClassParse back = parseClassCsv(directional::fields(), csv);
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.students.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.students[i].student, twoStudents()[i].student);
        EXPECT_EQ(back.students[i].texts, twoStudents()[i].texts);
        EXPECT_EQ(back.students[i].line, static_cast<int>(i) + 2);
    }
}

TEST(ClassFile, ReadsWhatASpreadsheetSavesAfterAnEdit)
{
    // Columns moved, one of the teacher's own added, no mark, LF line ends,
    // a name left out.
    std::string csv = "Группа;Время срабатывания 2-й нагрузки, сек;Студент;Номинальное напряжение, кВ;"
                      "Сопротивление системы, Ом;Длина линии W1, км;Длина линии W2, км;Длина линии W3, км;"
                      "Ток 1-ой нагрузки, кА;Время срабатывания защиты 1-й нагрузки, сек;Ток 2-й нагрузки, кА\n"
                      "ЭС-21;0,5; ;10,5;1,2;25;21;17;0,04;1,5;0,036\n";
    // Columns are found by their headings and not by position: the last field's column stands
    // second in this text, yet its "0,5" ends up last in texts. The unknown column "Группа" is
    // passed over without an error.
    const ClassParse r = parseClassCsv(directional::fields(), csv);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.students.size(), 1u);
    EXPECT_EQ(r.students[0].student, "1");
    EXPECT_EQ(r.students[0].texts, directional::builtinTexts(0));
}

struct BadClass {
    const char *name;
    int row;   // 1-based among the students
    int field; // the spoiled field, or -1 for the name column
    const char *text;
    const char *message;
};

class ClassFileErrors : public testing::TestWithParam<BadClass> {};

// One cell of a good class is spoiled before classCsv writes it, so the parser meets a well-formed
// file with a single bad value. That value rejects the class as a whole: the sound student isn't
// returned either.
TEST_P(ClassFileErrors, NameTheLineAndTheField)
{
    std::vector<StudentVariant> s = twoStudents();
    StudentVariant &spoiled = s[static_cast<std::size_t>(GetParam().row - 1)];
    if (GetParam().field < 0)
        spoiled.student = GetParam().text;
    else
        spoiled.texts[static_cast<std::size_t>(GetParam().field)] = GetParam().text;
    const ClassParse r = parseClassCsv(directional::fields(), classCsv(directional::fields(), s));
    EXPECT_TRUE(r.students.empty());
    EXPECT_EQ(r.error, GetParam().message);
}

// A message gives the line in the file, one more than the row, since the header comes first: row 2
// is "строка 3". Field numbers start at 0 and leave out the name column, so 5 is the first load's
// current.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClassFileErrors,
    testing::Values(BadClass{"NotANumber", 2, 5, "0,04а",
                             "строка 3 (02), поле «Ток 1-ой нагрузки, кА»: «0,04а» – не число; пишите с десятичной "
                             "запятой, например 0,04"},
                    BadClass{"Empty", 1, 2, "", "строка 2 (Иванов И. И.), поле «Длина линии W1, км»: не заполнено"},
                    BadClass{"ZeroLength", 2, 3, "0",
                             "строка 3 (02), поле «Длина линии W2, км»: «0» – должно быть больше нуля"},
                    BadClass{"NegativeDelay", 1, 8, "-1",
                             "строка 2 (Иванов И. И.), поле «Время срабатывания 2-й нагрузки, сек»: «-1» – меньше нуля"},
                    BadClass{"SameNameTwice", 2, -1, "Иванов И. И.",
                             "строка 3 (Иванов И. И.): это имя уже есть в строке 2; файлы настроек сопоставляются по "
                             "имени"}),
    [](const testing::TestParamInfo<BadClass> &info) { return std::string(info.param.name); });

TEST(ClassFile, AMissingColumnIsNamed)
{
    const ClassParse r = parseClassCsv(directional::fields(), "Студент;Номинальное напряжение, кВ\r\n1;10,5\r\n");
    EXPECT_EQ(r.error, "в первой строке файла класса нет столбца «Сопротивление системы, Ом»");
}

TEST(DataArgument, TakesTheFieldsByTheirDesignNames)
{
    const DataParse ok = parseDataArgument(directional::fields(),
                                           "Unom=10,5;Xs=1,2;L1=25;L2=21;L3=17;I1=0,04;T1=1,5;I2=0,036;T2=0,5");
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.texts, directional::builtinTexts(0));
    // The message names L1, the first field left out after the given Unom and Xs. In the next
    // check "U" isn't taken as a short form of "Unom".
    EXPECT_NE(parseDataArgument(directional::fields(), "Unom=10,5;Xs=1,2").error.find("не указано поле L1"),
              std::string::npos);
    EXPECT_NE(parseDataArgument(directional::fields(), "U=10,5").error.find("«U=10,5» не поле варианта"),
              std::string::npos);
}

// --- Grading settings files --------------------------------------------------------

enum class Spoil { None, SameDelays, NoDirectional, Truncated, Binary, TooLarge, EmptyCurrent, Missing };

struct FileCase {
    const char *name;
    Spoil spoil;
    bool passed;
    const char *reason; // the row's start of "Итог" when the file is not graded
};

// GoogleTest builds a new fixture for each case, so each writes its settings file into a temporary
// folder of its own, which QTemporaryDir deletes when the fixture goes.
class GradingFiles : public testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir;
};

// The key's settings for built-in variant 2 are spoiled before they are saved, in the bytes of the
// saved file, or by deleting it. The file is then graded and, where that is possible, the row is
// compared with the trainer's check run on the same settings in memory.
TEST_P(GradingFiles, AgreeWithTheTrainersCheck)
{
    ASSERT_TRUE(dir.isValid());
    const DataTexts data = directional::builtinTexts(2);
    const kestrum::RingState v = directional::ringState(data);
    DirectionalSettings s = directionalSettings(v, {});
    ASSERT_EQ(directional::checkFlaw(checkSettings(v, s)), std::nullopt) << "variant 2 is a good exercise";
    const Spoil spoil = GetParam().spoil;
    if (spoil == Spoil::SameDelays)
        s.delay.fill(0.5);
    kestrum::check::Switches switches;
    // Relay numbers start at 1 and index these arrays directly. The switches carry the file's
    // directional elements into the check below, so NoDirectional has to turn them off here as
    // well as in s.
    for (int n = 1; n <= kestrum::kDirectionalRelayCount; ++n)
        switches.directionalEnabled[n] = spoil != Spoil::NoDirectional && s.directional[n];
    if (spoil == Spoil::NoDirectional) {
        ASSERT_NE(std::count(s.directional.begin(), s.directional.end(), true), 0) << "the variant needs some";
        s.directional.fill(false);
    }

    const QString path = dir.filePath(QStringLiteral("07.ust"));
    kestrum::SettingsRecord record = settingsRecord(s);
    // The record counts currents from 0, unlike the directional arrays: index 2 is the РЗ3 named
    // in the expected message.
    if (spoil == Spoil::EmptyCurrent)
        record.current[2].clear();
    ASSERT_EQ(kestrum::saveSettingsFile(path, record), std::nullopt);
    QFile file(path);
    if (spoil == Spoil::Truncated || spoil == Spoil::Binary || spoil == Spoil::TooLarge) {
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = file.readAll();
        file.resize(0);
        // The pattern is five bytes long, so adding 5 cuts right after its line end and leaves
        // whole lines, three by the expected message. The binary sample is given its length, 12,
        // because it holds a zero byte that would otherwise end it early.
        if (spoil == Spoil::Truncated)
            file.write(bytes.left(bytes.indexOf("\r\n1\r\n") + 5));
        else if (spoil == Spoil::Binary)
            file.write(QByteArray("%PDF-1.4\n\0\x01\x02", 12));
        else
            file.write(QByteArray(directional::kMaxSettingsFileBytes + 1, '1'));
        file.close();
    }
    if (spoil == Spoil::Missing)
        QFile::remove(path);

    const GradeRow row = directional::gradeSettingsFile({"07", data, {}, 2}, path);
    EXPECT_EQ(row.student, "07");
    EXPECT_EQ(row.passed, GetParam().passed);
    ASSERT_EQ(row.cells.size(), 7u);
    // A non-empty reason marks a file that can't be graded: the last cell starts with the
    // explanation, and there are no verdicts to compare. An empty one lets the test go on.
    if (*GetParam().reason) {
        EXPECT_TRUE(row.cells.back().starts_with(GetParam().reason)) << row.cells.back();
        return;
    }
    // The verdicts the trainer's check window gives for the same settings.
    const kestrum::check::Result r = checkSettings(v, s, switches);
    int closed = 0, opened = 0;
    for (const auto &c : r.closedRing)
        closed += !kit::check::failed(c.verdict);
    for (const auto &c : r.openedRing)
        opened += !kit::check::failed(c.verdict);
    EXPECT_EQ(row.cells[0], "07.ust");
    EXPECT_EQ(row.cells[1], std::to_string(closed) + " из " + std::to_string(r.closedRing.size()));
    EXPECT_EQ(row.cells[2], std::to_string(opened) + " из " + std::to_string(r.openedRing.size()));
    std::string missing;
    // Collects the relays that need a directional element at these delays but have it off, joined
    // as the cell prints them: 2 and 5 would give "РЗ 2, РЗ 5". The need is worked out from
    // s.delay, so levelled delays bring their own list.
    for (int n = 1; n <= kestrum::kDirectionalRelayCount; ++n)
        if (kestrum::directionalNeed(v, n, s.delay, kestrum::check::kGradingStepS).needed && !switches.directionalEnabled[n])
            missing += (missing.empty() ? "РЗ " : ", РЗ ") + std::to_string(n);
    EXPECT_EQ(row.cells[5], missing.empty() ? "—" : missing);
    EXPECT_EQ(row.passed, row.failures.empty());
    // The comparisons above would also hold if the spoiling had changed nothing, so these two
    // cases check that it left a mark: a missing element, or at least one failed verdict.
    if (spoil == Spoil::NoDirectional) {
        EXPECT_NE(row.cells[5], "—");
    }
    if (spoil == Spoil::SameDelays) {
        EXPECT_LT(closed + opened, static_cast<int>(r.closedRing.size() + r.openedRing.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, GradingFiles,
    testing::Values(FileCase{"TheKeysSettings", Spoil::None, true, ""},
                    FileCase{"AllDelaysAlike", Spoil::SameDelays, false, ""},
                    FileCase{"DirectionalElementsLeftOut", Spoil::NoDirectional, false, ""},
                    FileCase{"Truncated", Spoil::Truncated, false, "файл не прочитан: файл обрезан: строк 3 из 30"},
                    FileCase{"AForeignFile", Spoil::Binary, false, "файл не прочитан: двоичный файл"},
                    FileCase{"TooLarge", Spoil::TooLarge, false, "файл не прочитан: файл больше 4 КБ"},
                    FileCase{"AnEmptyCurrent", Spoil::EmptyCurrent, false,
                             "тренажёр не примет настройки: ток срабатывания РЗ3 не заполнено"},
                    FileCase{"NoSuchFile", Spoil::Missing, false, "файл не прочитан: нет такого файла"}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

} // namespace

// --- The differential work's generator --------------------------------------------

// The key's pickup meets the report's sensitivity wherever the check would
// fail it, so no data show the rule's last part: it is judged on the check's
// results of other sets. A cascade, as the check counts it, passes.
TEST(DifferentialAcceptanceRule, TheCheckFailsSetsOutOfServiceAndPassesCascades)
{
    const DataTexts t = texts("220;2,2;50;0,098");
    const DifferentialSettings s = differentialSettings(differential::networkData(t), {});
    const parvel::check::Result key = checkDifferentialSettings(t, {true, true, s.pickupKA, s.pickupKA});
    // Makes sure these data produce cascades at all; without that, the absence of a flaw would say
    // nothing about how cascades are judged.
    EXPECT_GT(key.counts().cascade, 0);
    EXPECT_EQ(differential::checkFlaw(key), std::nullopt);

    const parvel::check::Result set1Out = checkDifferentialSettings(t, {false, true, s.pickupKA, s.pickupKA});
    // With set 1 out of service some faults stay uncleared, and checkFlaw reports that as
    // NonSelective, the same value it gives for needless trips.
    EXPECT_GT(set1Out.counts().notCleared, 0);
    EXPECT_EQ(differential::checkFlaw(set1Out), Flaw::NonSelective);
}

TEST(DifferentialAcceptanceRule, SensitivityIsTheKeysOwn)
{
    // What the key prints for these data: kч of both sets in the middle and
    // in cascade, and the pickup above the load with a line off.
    const DifferentialSettings good = differentialSettings(differential::networkData(texts("220;2,2;50;0,098")), {});
    const DifferentialSettings heavy = differentialSettings(differential::networkData(texts("110;2,2;55;3")), {});
    for (const DifferentialSetSensitivity &set : good.sets) {
        EXPECT_GE(set.middleKch, parvel::kRequiredMiddleSensitivity);
        EXPECT_GE(set.cascadeKch, parvel::kRequiredCascadeSensitivity);
        EXPECT_TRUE(set.sufficient);
    }
    // Even where sensitivity is lost, the pickup isn't set below the load current.
    EXPECT_GE(heavy.pickupKA, heavy.loadKA);
    // It is enough that one of the two sets falls short.
    EXPECT_FALSE(heavy.sets[0].sufficient && heavy.sets[1].sufficient);
}

TEST(DifferentialGenerator, TheSeedFixesTheVariantsAndEachIsAGoodDistinctExerciseWithinTheRanges)
{
    const Generation a = drawnFromTheSeed([](int n, std::uint32_t seed) { return differential::generateVariants(n, seed, {}); }, 5);
    ASSERT_EQ(a.variants.size(), 5u);
    EXPECT_NE(differential::generationText(a).find("принято 5"), std::string::npos) << differential::generationText(a);

    std::set<DataTexts> seen;
    // The allowed voltages are gathered from the built-in rows and compared as text, so they
    // follow the table if it changes.
    std::set<std::string> voltages;
    for (int n = 0; n <= 9; ++n) {
        seen.insert(differential::builtinTexts(n));
        voltages.insert(differential::builtinTexts(n)[0]);
    }
    for (const DataTexts &t : a.variants) {
        EXPECT_TRUE(seen.insert(t).second) << "повтор";
        EXPECT_EQ(dataError(differential::fields(), t), "");
        EXPECT_EQ(differential::exerciseFlaw(t, {}), std::nullopt);
        const parvel::NetworkData v = differential::networkData(t);
        EXPECT_TRUE(voltages.contains(t[0])) << t[0];
        EXPECT_GE(v.Xs, 1.7 - 1e-9);
        EXPECT_LE(v.Xs, 4.2 + 1e-9);
        // The length is an upper bound here because a whole value may stand without a decimal,
        // unlike Xs in the directional work.
        EXPECT_LE(t[1].size(), 3u) << t[1]; // "2,2", "3"
        EXPECT_GE(v.L, 48);
        EXPECT_LE(v.L, 70);
        EXPECT_EQ(t[2].find(','), std::string::npos) << t[2];
        EXPECT_GE(v.Iload, 0.087 - 1e-9);
        EXPECT_LE(v.Iload, 0.23 + 1e-9);
        EXPECT_LE(t[3].size(), 5u) << t[3]; // "0,087"
    }
}

TEST(DifferentialGenerator, TheCountIsBounded)
{
    EXPECT_THROW(differential::generateVariants(0, 1, {}), std::out_of_range);
    EXPECT_THROW(differential::generateVariants(kMaxVariantCount + 1, 1, {}), std::out_of_range);
}
