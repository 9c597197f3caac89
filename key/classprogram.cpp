/*
 * Runs the class commands of relaylab-key: draws variants into a class CSV, prints cards, grades
 * settings, or writes a key for the teacher's own data. Control enters at runClassCommand, which
 * splits the arguments once and hands the resulting ClassArguments and WorkData to one command
 * function. Coefficients are not read here: baseOptions rebuilds an argument list from the
 * leftovers and gives it to the plain key's parser. Helpers and commands refuse by throwing
 * Failure, which runClassCommand turns into a message and kExitBadArguments. The class file links
 * the commands: variants writes one, the others can read it.
 */
#include "classprogram.h"

#include "cards.h"
#include "differentialgen.h"
#include "differentialgrading.h"
#include "differentialwork.h"
#include "directionalgrading.h"
#include "directionalmethod.h"
#include "directionalwork.h"
#include "differentialmethod.h"
#include "numbers.h"
#include "keyprogram.h"
#include "variantgen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <functional>

namespace key {

namespace {

// Files handed in that a grading run looks at, at most.
constexpr int kMaxSubmissions = 2 * static_cast<int>(kMaxStudents);

// Thrown from any depth to end the command. The message carries no program name, because
// runClassCommand puts the prefix in front when it catches this.
struct Failure {
    QString message;
};

// What the arguments ask for, the program's own options taken out; the rest
// (the method's coefficients, --variant) is read by the key's own parser.
struct ClassArguments {
    // The first plain argument, stored as typed; runClassCommand checks that it names a known
    // work.
    QString work;
    QString command; // "", "variants", "cards", "grade"
    // Plain arguments left after the work and the command. Only grade accepts them; refuseOptions
    // rejects them for the other commands.
    QStringList files;
    // Empty optionals mean the option was not given. An option typed last on the line, with
    // nothing after it, is set but holds an empty string.
    std::optional<QString> data, classFile, settingsDir, out, format, count, seed;
    // Options this program does not know, with their values, in the order typed, so that they can
    // be replayed to the key's parser.
    QStringList rest;
};

// Any other argument that starts with a dash is taken to have a value. A new flag without one must
// be listed here, or split would swallow the word after it: "--all grade" would lose its command.
bool takesNoValue(const QString &a)
{
    return a == QLatin1String("--all") || a == QLatin1String("-h") || a == QLatin1String("--help");
}

// Sorts the arguments in one pass without judging them: own options go to their fields, unknown
// ones to rest, plain words to work, command or files by position. Wrong values and combinations
// are refused later by the commands, so this never throws a Failure.
ClassArguments split(const QStringList &arguments)
{
    ClassArguments c;
    // clang-format off
    const std::pair<const char *, std::optional<QString> ClassArguments::*> own[] = {
        {"--data", &ClassArguments::data},         {"--class", &ClassArguments::classFile},
        {"--settings-dir", &ClassArguments::settingsDir}, {"--out", &ClassArguments::out},
        {"--format", &ClassArguments::format},     {"--count", &ClassArguments::count},
        {"--seed", &ClassArguments::seed}};
    // clang-format on
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a.startsWith(QLatin1Char('-'))) {
            // At the end of the line there is no value to take. An own option then still counts as
            // given, with an empty string, while an unknown one goes to rest alone and is left to
            // the key's parser.
            const QString value = !takesNoValue(a) && i + 1 < arguments.size() ? arguments[i + 1] : QString();
            bool mine = false;
            for (const auto &[name, field] : own)
                if (a == QLatin1String(name)) {
                    // The pointer to member picks the field from the table above. A repeated
                    // option overwrites the earlier value, so the last one wins.
                    c.*field = value;
                    mine = true;
                }
            if (!mine) {
                c.rest << a;
                if (!takesNoValue(a) && i + 1 < arguments.size())
                    c.rest << value;
            }
            // Steps over the value for own and unknown options alike. So in "--seed -5" the "-5"
            // is not read as another option; it reaches number, which refuses it as out of range.
            if (!takesNoValue(a))
                ++i;
        } else if (c.work.isEmpty()) {
            c.work = a;
        } else if (c.command.isEmpty() && c.files.isEmpty() &&
                   (a == QLatin1String("variants") || a == QLatin1String("cards") || a == QLatin1String("grade"))) {
            // A command word counts only directly after the work among the plain arguments. In
            // "kestrum grade cards" the command is grade, and cards is then taken as a file name.
            c.command = a;
        } else {
            c.files << a;
        }
    }
    return c;
}

// QString::fromStdString decodes the bytes as UTF-8, which the Russian texts coming from the
// std::string side need.
QString fromUtf8(const std::string &s) { return QString::fromStdString(s); }

// What the commands need to know about the chosen work, so that reading a class, drawing cards and
// naming outputs share one path. The fields are a view and the title a bare pointer: both refer to
// data held elsewhere and do not own it.
struct WorkData {
    Work work;
    std::span<const DataField> fields;
    const char *title;
    std::vector<std::string> extraHeaders; // read from the class file
};

// Treats everything except Kestrum as the differential work, so the name must have been checked
// before the call. Only the differential work has extra columns, since its settings are typed into
// the class file.
WorkData workData(Work w)
{
    if (w == Work::Kestrum)
        return {w, directional::fields(), directional::kWorkTitle, {}};
    return {w, differential::fields(), differential::kWorkTitle, differential::settingsHeaders()};
}

// Reads and parses a class file, or throws with the parser's own description of the fault. The
// work's extra headers go to the parser too, which is how the differential pickups reach grading.
std::vector<StudentVariant> readClass(const WorkData &work, const QString &path)
{
    QFile file(path);
    // The isFile test turns away folders and other things that are not regular files before an
    // open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("Не удалось открыть файл класса «%1».").arg(path)};
    if (file.size() > kMaxClassFileBytes)
        throw Failure{QStringLiteral("Файл класса «%1» больше %2 КБ.").arg(path).arg(kMaxClassFileBytes / 1024)};
    // The read is capped as well as the size checked, so memory use stays bounded even if the file
    // grows between the two calls. The parser gets a view into these bytes, which must therefore
    // live through the call.
    const QByteArray bytes = file.read(kMaxClassFileBytes + 1);
    const ClassParse parsed =
        parseClassCsv(work.fields, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      work.extraHeaders);
    if (!parsed.error.empty())
        throw Failure{QStringLiteral("Файл класса «%1»: %2.").arg(path, fromUtf8(parsed.error))};
    return parsed.students;
}

// Writes through QSaveFile, which fills a temporary file and replaces the target only in commit.
// If the callback throws or the commit fails, a file already at this path keeps its old content.
void save(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure{QStringLiteral("Не удалось создать файл «%1»: %2").arg(path, file.errorString())};
    // The callback's result is not looked at: QSaveFile remembers a failed write, and commit then
    // returns false, which is reported below.
    write(file);
    if (!file.commit())
        throw Failure{QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString())};
}

void saveText(const QString &path, const std::string &text)
{
    // Capturing by reference is enough, because save calls the lambda before it returns.
    save(path, [&text](QIODevice &d) { d.write(text.data(), static_cast<qint64>(text.size())); });
}

// The key's own parser reads the method's coefficients and --variant; it
// wants a variant, so one stands in when the command has none of its own.
Options baseOptions(const ClassArguments &c)
{
    // The work goes first, as on the plain command line. --out and --format are added only when
    // set, so a command that gives them its own meaning must clear them in a copy beforehand, as
    // variants does with --out and grade with both.
    QStringList args{c.work};
    args << c.rest;
    if (!c.rest.contains(QStringLiteral("--variant")) && !c.rest.contains(QStringLiteral("--all")))
        args << QStringLiteral("--variant") << QStringLiteral("0");
    if (c.format)
        args << QStringLiteral("--format") << *c.format;
    if (c.out)
        args << QStringLiteral("--out") << *c.out;
    const Parsed parsed = parseArguments(args);
    // The parser's message is passed on unchanged, so a mistake in a coefficient reads the same
    // here as for the plain key.
    if (!parsed.options)
        throw Failure{parsed.error};
    return *parsed.options;
}

// Reads an integer option within lo to hi, both included. The bounds and the fallback must fit in
// an int, because the result is narrowed without a further check; the fallback is returned without
// a range test.
int number(const std::optional<QString> &text, const char *option, long long lo, long long hi, long long fallback)
{
    if (!text)
        return static_cast<int>(fallback);
    bool ok = false;
    // An empty text, as left by "--count" at the end of the line, fails to convert and is refused
    // like any other non-number.
    const long long v = text->toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        throw Failure{QStringLiteral("После %1 нужно целое число от %2 до %3.").arg(QLatin1String(option)).arg(lo).arg(hi)};
    return static_cast<int>(v);
}

// Lets a command list the options it has no use for, paired with whether they were given. The
// first one present is named in the refusal, so a misplaced option is reported and not silently
// ignored.
void refuseOptions(const ClassArguments &c, std::initializer_list<std::pair<bool, const char *>> given)
{
    for (const auto &[present, name] : given)
        if (present)
            throw Failure{QStringLiteral("Параметр %1 не относится к этой команде. Справка: relaylab-key --help")
                              .arg(QLatin1String(name))};
    if (c.command != QLatin1String("grade") && !c.files.isEmpty())
        throw Failure{QStringLiteral("Лишний аргумент «%1». Справка: relaylab-key --help").arg(c.files.front())};
}

// The inverse of the name check in runClassCommand, used to build default output names such as
// "parvel-class.csv".
QString workName(const WorkData &w) { return w.work == Work::Kestrum ? QStringLiteral("kestrum") : QStringLiteral("parvel"); }

// Handles a line with --data or --class and no command word. The data become students in the
// Options, and the plain key's buildKey and writeKey do the rest, so coefficients, format and
// output name work as they do for built-in variants.
int keyOfOwnData(const ClassArguments &c, const WorkData &work, QTextStream &out)
{
    refuseOptions(c, {{c.settingsDir.has_value(), "--settings-dir"}, {c.count.has_value(), "--count"}, {c.seed.has_value(), "--seed"}});
    if (c.data && c.classFile)
        throw Failure{QStringLiteral("Укажите либо --data, либо --class, но не оба сразу.")};
    if (c.rest.contains(QStringLiteral("--variant")) || c.rest.contains(QStringLiteral("--all")))
        throw Failure{QStringLiteral("--data и --class заменяют --variant и --all: укажите что-то одно.")};
    Options o = baseOptions(c);
    // Drops the variant that baseOptions supplied only to satisfy the parser, leaving the students
    // as the sole source of sections.
    o.variants.clear();
    if (c.data) {
        const DataParse parsed = parseDataArgument(work.fields, c.data->toStdString());
        if (!parsed.error.empty())
            throw Failure{QStringLiteral("Данные варианта: %1.").arg(fromUtf8(parsed.error))};
        // One nameless data set is wrapped as a student, so that it goes through the same path as
        // a class of many.
        o.students.push_back({"данные --data", parsed.texts, {}, 0});
    } else {
        o.students = readClass(work, *c.classFile);
    }
    // With --out given, the parser has already put it in o.out. Otherwise the name is built from
    // work, source and format: parvel with --class in HTML gives "parvel-key-class.html".
    if (!c.out)
        o.out = workName(work) + QStringLiteral("-key-") + (c.data ? QStringLiteral("data") : QStringLiteral("class")) +
                (o.format == Format::Html ? QStringLiteral(".html") : QStringLiteral(".pdf"));
    QString error;
    if (!writeKey(buildKey(o), o.format, o.out, &error))
        throw Failure{error};
    out << QStringLiteral("Ключ записан: ") << o.out << QStringLiteral(" (разделов: %1)").arg(o.students.size()) << '\n';
    return kExitOk;
}

// Draws the variants, refuses if too few were accepted, names them by number and saves the class
// file. Coefficients matter here, since a variant is accepted on the settings the key would
// calculate with them; a different kн can change the result for the same seed.
int variants(const ClassArguments &c, const WorkData &work, QTextStream &out)
{
    // clang-format off
    refuseOptions(c, {{c.data.has_value(), "--data"}, {c.classFile.has_value(), "--class"},
                      {c.settingsDir.has_value(), "--settings-dir"}, {c.format.has_value(), "--format"}});
    // clang-format on
    ClassArguments forKey = c;
    // Here --out names the CSV file, not a key, so it is kept from the key's parser.
    forKey.out.reset();
    const Options o = baseOptions(forKey);
    const int count = number(c.count, "--count", 1, kMaxVariantCount, 30);
    // Without --seed the clock supplies one. The remainder lies between 0 and 2147483646, so it
    // fits an int and is a value that --seed accepts; it is printed at the end so that the draw
    // can be repeated.
    const auto seed = static_cast<std::uint32_t>(
        number(c.seed, "--seed", 0, 2147483647, QDateTime::currentMSecsSinceEpoch() % 2147483647));
    Generation g;
    std::string text;
    if (work.work == Work::Kestrum) {
        g = directional::generateVariants(count, seed, directionalCoefficients(o.k));
        text = directional::generationText(g);
    } else {
        g = differential::generateVariants(count, seed, differentialCoefficients(o.k));
        text = differential::generationText(g);
    }
    const QString report = fromUtf8(text);
    // Drawing may stop short of the count. Nothing is saved then, and the message carries the
    // report of why draws were rejected.
    if (static_cast<int>(g.variants.size()) < count)
        throw Failure{QStringLiteral("Не удалось подобрать %1 хороших вариантов: %2. Попробуйте другое --seed или "
                                     "меньшее --count.")
                          .arg(count)
                          .arg(report)};
    std::vector<StudentVariant> students;
    // Numbers are padded to at least two digits, so that names sort in order: a count of 30 gives
    // "01" to "30", a count of 150 gives "001" to "150". The teacher can replace them with names
    // later.
    const int width = static_cast<int>(std::to_string(count).size());
    for (std::size_t i = 0; i < g.variants.size(); ++i)
        students.push_back({QStringLiteral("%1").arg(i + 1, std::max(2, width), 10, QLatin1Char('0')).toStdString(),
                            g.variants[i],
                            {},
                            0});
    const QString path = c.out.value_or(workName(work) + QStringLiteral("-class.csv"));
    // The differential work's settings columns wait empty for the students'
    // pickups, which its grading reads.
    saveText(path, classCsv(work.fields, students, work.extraHeaders));
    out << QStringLiteral("Варианты записаны: %1 (--seed %2; %3)").arg(path).arg(seed).arg(report) << '\n';
    return kExitOk;
}

// Prints the cards of a class. No coefficient affects a card, so leftover options are refused
// outright and baseOptions is not called.
int cards(const ClassArguments &c, const WorkData &work, QTextStream &out)
{
    // clang-format off
    refuseOptions(c, {{c.data.has_value(), "--data"}, {c.settingsDir.has_value(), "--settings-dir"},
                      {c.count.has_value(), "--count"}, {c.seed.has_value(), "--seed"}, {c.format.has_value(), "--format"}});
    // clang-format on
    if (!c.rest.isEmpty())
        throw Failure{QStringLiteral("Параметр %1 не относится к карточкам. Справка: relaylab-key --help").arg(c.rest.front())};
    if (!c.classFile)
        throw Failure{QStringLiteral("Для карточек нужен файл класса: --class ФАЙЛ.")};
    const std::vector<StudentVariant> students = readClass(work, *c.classFile);
    const QString path = c.out.value_or(workName(work) + QStringLiteral("-cards.pdf"));
    int sheets = 0;
    // The sheet count is known only once the cards are laid out, so the callback stores it in the
    // outer variable, which is read after save has returned.
    save(path, [&](QIODevice &d) { sheets = writeCards(work.title, work.fields, students, d); });
    out << QStringLiteral("Карточки записаны: %1 (карточек: %2, листов A4: %3)").arg(path).arg(students.size()).arg(sheets)
        << '\n';
    return kExitOk;
}

// The file handed in by a student: named after them ("Иванов.ust") or after
// their row's number ("07.ust", "7.ust").
QString matchFile(const StudentVariant &s, std::size_t index, const QFileInfoList &files)
{
    // Files are tried in list order and the first match wins, by name or by number. For the
    // seventh row, index is 6 and "07" converts to 7, which equals index + 1. An empty result
    // means no file was found.
    const QString name = fromUtf8(s.student);
    for (const QFileInfo &f : files) {
        // Only the last suffix is cut off, so a student's name with a dot in it still matches.
        const QString base = f.completeBaseName();
        bool isNumber = false;
        const unsigned long n = base.toULong(&isNumber);
        if (base.compare(name, Qt::CaseInsensitive) == 0 || (isNumber && n == index + 1))
            return f.filePath();
    }
    return {};
}

// Settles path and format, gathers what is to be graded for the chosen work, then writes one
// GradeSheet as CSV or PDF. The works differ only in the middle part: parvel takes the settings
// from class file columns, kestrum from settings files matched to students or from files checked
// against one built-in variant.
int grade(const ClassArguments &c, const WorkData &work, QTextStream &out, QTextStream &err)
{
    refuseOptions(c, {{c.data.has_value(), "--data"}, {c.count.has_value(), "--count"}, {c.seed.has_value(), "--seed"}});
    const bool haveVariant = c.rest.contains(QStringLiteral("--variant"));
    const QString path = c.out.value_or(workName(work) + QStringLiteral("-grades.pdf"));
    // An explicit --format wins. Otherwise the suffix decides, in any letter case: "grades.CSV"
    // gives csv, and any other suffix gives pdf.
    QString format = c.format.value_or(QFileInfo(path).suffix().toLower() == QLatin1String("csv") ? QStringLiteral("csv")
                                                                                                  : QStringLiteral("pdf"));
    if (format != QLatin1String("csv") && format != QLatin1String("pdf"))
        throw Failure{QStringLiteral("Неизвестный формат «%1»: оценки пишутся в csv или pdf.").arg(format)};
    // The sheet's path and format are settled above, so the key's parser does not see them; it
    // still checks the coefficients and reads --variant.
    ClassArguments forKey = c;
    forKey.out.reset();
    forKey.format.reset();
    const Options o = baseOptions(forKey);

    GradeSheet sheet;
    if (work.work == Work::Parvel) {
        // refuseOptions lets files and --settings-dir through for grade, because kestrum needs
        // them, so they are refused here for parvel.
        if (!c.classFile || c.settingsDir || !c.files.isEmpty() || haveVariant)
            throw Failure{QStringLiteral("У работы parvel нет файла настроек: уставки берутся из столбцов файла класса "
                                         "(--class ФАЙЛ) «%1», «%2», «%3», «%4».")
                              .arg(fromUtf8(differential::settingsHeaders()[0]), fromUtf8(differential::settingsHeaders()[1]),
                                   fromUtf8(differential::settingsHeaders()[2]), fromUtf8(differential::settingsHeaders()[3]))};
        sheet = differential::gradeSettings(readClass(work, *c.classFile));
    } else {
        std::vector<directional::Submission> submissions;
        if (c.classFile) {
            if (haveVariant)
                throw Failure{QStringLiteral("Укажите либо --class, либо --variant, но не оба сразу.")};
            const std::vector<StudentVariant> students = readClass(work, *c.classFile);
            QFileInfoList files;
            if (c.settingsDir) {
                const QDir dir(*c.settingsDir);
                if (!dir.exists())
                    throw Failure{QStringLiteral("Нет папки «%1».").arg(*c.settingsDir)};
                files = dir.entryInfoList({QStringLiteral("*.ust"), QStringLiteral("*.UST")}, QDir::Files, QDir::Name);
            }
            // Files named on the command line are added after those from the folder. The limit
            // below therefore covers both sources together, and a folder file comes first when two
            // match one student.
            for (const QString &f : c.files)
                files << QFileInfo(f);
            if (files.size() > kMaxSubmissions)
                throw Failure{QStringLiteral("Файлов настроек больше %1.").arg(kMaxSubmissions)};
            if (files.isEmpty())
                throw Failure{QStringLiteral("Нет файлов настроек: укажите --settings-dir ПАПКА или файлы *.ust.")};
            QStringList used;
            for (std::size_t i = 0; i < students.size(); ++i) {
                const QString file = matchFile(students[i], i, files);
                // A student without a file is passed on as well, with an empty path, so
                // submissions keep the order and number of the class rows.
                submissions.push_back({students[i], file});
                used << file;
            }
            // Both sides of this comparison come from the same list, so equal paths are equal
            // texts. An unmatched file only earns a warning on err; grading goes on and the exit
            // code stays the same.
            for (const QFileInfo &f : files)
                if (!used.contains(f.filePath()))
                    err << QStringLiteral("relaylab-key: файл «%1» не сопоставлен ни с одним студентом.").arg(f.filePath())
                        << '\n';
        } else {
            if (!haveVariant)
                throw Failure{QStringLiteral("Укажите --class ФАЙЛ или --variant N и файлы настроек.")};
            if (c.files.isEmpty())
                throw Failure{QStringLiteral("После --variant N укажите файлы настроек *.ust.")};
            if (c.files.size() > kMaxSubmissions)
                throw Failure{QStringLiteral("Файлов настроек больше %1.").arg(kMaxSubmissions)};
            // Without a class file the name of each settings file serves as the student's name,
            // and the files are checked against the same built-in variant. baseOptions read the
            // typed --variant, so front() is that one.
            for (const QString &f : c.files)
                submissions.push_back(
                    {{QFileInfo(f).completeBaseName().toStdString(), directional::builtinTexts(o.variants.front()), {}, 0},
                     f});
        }
        sheet = directional::gradeSettings(submissions);
    }
    if (format == QLatin1String("csv"))
        saveText(path, gradeCsv(sheet));
    else {
        QString error;
        if (!writeKey(gradeDocument(sheet), Format::Pdf, path, &error))
            throw Failure{error};
    }
    // Wrong settings are a result, not an error of the command: they lower this count, but the
    // command still returns kExitOk.
    int passed = 0;
    for (const GradeRow &r : sheet.rows)
        passed += r.passed ? 1 : 0;
    out << QStringLiteral("Оценки записаны: %1 (студентов: %2, настройки верны у %3)")
               .arg(path)
               .arg(sheet.rows.size())
               .arg(passed)
        << '\n';
    return kExitOk;
}

} // namespace

// The two parvel sensitivity limits are filled in from the constants the key uses. The range from
// 1 to 200 and kestrum's 1,5 are plain text, so a change of those limits must be made here too.
QString classHelpText()
{
    // clang-format off
    return QStringLiteral(
        "\n"
        "Индивидуальные варианты и проверка настроек класса:\n"
        "  relaylab-key РАБОТА --data \"ПОЛЕ=ЗНАЧЕНИЕ;…\" [--out ФАЙЛ] [коэффициенты]\n"
        "      ключ для любых данных; поля – по именам окна «Выбор варианта»:\n"
        "      kestrum – Unom, Xs, L1, L2, L3, I1, T1, I2, T2; parvel – Edit1 … Edit4\n"
        "  relaylab-key РАБОТА variants --count N --seed ЧИСЛО [--out class.csv]\n"
        "      файл класса из N (от 1 до 200) разных вариантов в пределах встроенных;\n"
        "      вариант принимается, только если уставки ключа для него проходят\n"
        "      проверку тренажёра во всех проверяемых случаях (каскадное отключение –\n"
        "      не ошибка), чувствительность достаточна (kestrum: kч каждой защиты\n"
        "      не меньше 1,5; parvel: kч комплектов не меньше %1 при КЗ в середине\n"
        "      линии и %2 при каскадном действии) и ни один ток не показывается\n"
        "      прибором как 0,000; то же --seed – те же варианты\n"
        "  relaylab-key РАБОТА --class class.csv [--out ФАЙЛ]\n"
        "      ключ: по разделу на каждого студента\n"
        "  relaylab-key РАБОТА cards --class class.csv [--out cards.pdf]\n"
        "      карточки A6 для раздачи, по четыре на листе A4\n"
        "  relaylab-key kestrum grade --class class.csv --settings-dir ПАПКА\n"
        "               [--out grades.pdf|grades.csv]\n"
        "  relaylab-key kestrum grade --variant N ФАЙЛ.ust … [--out grades.csv]\n"
        "      проверка файлов настроек «*.ust» тем же расчётом, что окно проверки\n"
        "      тренажёра; файл студента – по номеру строки (07.ust) или по имени\n"
        "      из столбца «Студент» (Иванов.ust)\n"
        "  relaylab-key parvel grade --class class.csv [--out grades.pdf]\n"
        "      уставки берутся из столбцов файла класса «Ток срабатывания  1К»,\n"
        "      «Ток срабатывания  2К», «Первый комплект», «Второй комплект» (да/нет)\n"
        "\n"
        "Файл класса – CSV для электронной таблицы (точка с запятой, десятичная\n"
        "запятая): столбец «Студент» и поля варианта под подписями окна «Выбор\n"
        "варианта». Его можно править в таблице; строка с ошибкой называется в\n"
        "сообщении, код завершения 2, ничего не записывается.\n")
        .arg(QString::fromStdString(fixed(parvel::kRequiredMiddleSensitivity, 1)),
             QString::fromStdString(fixed(parvel::kRequiredCascadeSensitivity, 1)));
    // clang-format on
}

std::optional<int> runClassCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Help is left to the caller even if a class command is present, and before any argument is
    // checked, so a faulty line can still ask for it.
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help")))
        return std::nullopt;
    const ClassArguments c = split(arguments);
    // A line such as "parvel --variant 3" has no command, --data or --class, so it is left to the
    // plain key.
    if (c.command.isEmpty() && !c.data && !c.classFile)
        return std::nullopt;
    int exitCode = kExitOk;
    try {
        // Checked before workData, which would take any unknown name for parvel.
        if (c.work != QLatin1String("kestrum") && c.work != QLatin1String("parvel"))
            throw Failure{QStringLiteral("Неизвестная работа «%1»: допустимы kestrum и parvel.").arg(c.work)};
        const WorkData work = workData(c.work == QLatin1String("kestrum") ? Work::Kestrum : Work::Parvel);
        if (c.command == QLatin1String("variants"))
            exitCode = variants(c, work, out);
        else if (c.command == QLatin1String("cards"))
            exitCode = cards(c, work, out);
        else if (c.command == QLatin1String("grade"))
            exitCode = grade(c, work, out, err);
        else
            exitCode = keyOfOwnData(c, work, out);
    } catch (const Failure &f) {
        // Refusals and failed writes end here with the same exit code. Exceptions of other types
        // are not caught and pass to the caller.
        err << QStringLiteral("relaylab-key: ") << f.message << '\n';
        exitCode = kExitBadArguments;
    }
    // QTextStream buffers its output, so both streams are flushed before the caller acts on the
    // exit code.
    out.flush();
    err.flush();
    return exitCode;
}

} // namespace key
