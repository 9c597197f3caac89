/*
 * Takes a command line all the way to a written key file and an exit code. runKeyProgram offers
 * the arguments to the class command first, then has parseArguments turn them into Options, checks
 * the target, builds the document and saves it through writeKey. A bad argument, a refused target
 * or a failed write ends the run with a message on `err`. Parsing walks the arguments once and
 * leaves what depends on several of them, such as the default file name, until after the loop. The
 * coefficient options share one table, coefficientRanges, whose row order the parser relies on.
 */
#include "keyprogram.h"

#include "classprogram.h"
#include "differentialkey.h"
#include "directionalkey.h"
#include "numtext.h"

#include "kit/save/savefile.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace key {

namespace {

std::optional<double> number(const QString &text)
{
    // The suite writes numbers with a decimal comma; a period typed out of
    // habit means the same.
    QString t = text;
    // "1.2" becomes "1,2" before parsing; text that is no number comes back empty.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return common::parseNumber(t.toStdString());
}

// Needs the format settled and, unless `all` is set, at least one variant. Variant 3 of parvel as
// HTML gives "parvel-key-3.html"; all of kestrum as PDF gives "kestrum-key-all.pdf".
QString defaultOutput(const Options &o, bool all)
{
    const QString work = o.work == Work::Kestrum ? QStringLiteral("kestrum") : QStringLiteral("parvel");
    const QString which = all ? QStringLiteral("all") : QString::number(o.variants.front());
    return work + QStringLiteral("-key-") + which + (o.format == Format::Html ? QStringLiteral(".html") : QStringLiteral(".pdf"));
}

} // namespace

// The order of the rows matters: parseArguments uses a row's index to pick the coefficient it
// sets, so a row added or moved here needs the same change in its `target` array.
const std::vector<CoefficientRange> &coefficientRanges()
{
    // The ranges of the course's textbooks, which a method's formulas are
    // meant for: kн 1,1 … 1,5 (1,1 … 1,2 for electromechanical relays, up to
    // 1,5 with a margin for errors of the currents); kсзп 1 … 5 (1 without
    // motors, up to 4 … 5 for large motor loads); kв 0,5 … 1 (a relay resets
    // below its pickup, never above); Δt 0,2 … 1 s (static to old
    // electromechanical relays with slow breakers); kнс 1 … 1,5 (1,1 … 1,2 in
    // the textbooks; 1 lets two relays be set alike).
    static const std::vector<CoefficientRange> ranges{
        {"--kn", 1.1, 1.5, false},
        {"--ksz", 1.0, 5.0, true},
        {"--kv", 0.5, 1.0, false},
        {"--dt", 0.2, 1.0, true},
        {"--kns", 1.0, 1.5, true},
    };
    return ranges;
}

// Limits and defaults are spelled out in the text, so a change to coefficientRanges or
// Coefficients has to be repeated here.
QString helpText()
{
    // clang-format off
    return QStringLiteral(
        "relaylab-key – ключ преподавателя к лабораторным работам по релейной защите.\n"
        "Все значения рассчитываются моделями тренажёров.\n"
        "\n"
        "Использование:\n"
        "  relaylab-key РАБОТА (--variant N | --all) [--out ФАЙЛ] [--format pdf|html]\n"
        "               [--kn ЧИСЛО] [--ksz ЧИСЛО] [--kv ЧИСЛО] [--dt ЧИСЛО] [--kns ЧИСЛО]\n"
        "\n"
        "РАБОТА:\n"
        "  kestrum          максимальная токовая направленная защита кольцевой сети\n"
        "  parvel           поперечная дифференциальная защита параллельных линий\n"
        "\n"
        "Параметры:\n"
        "  --variant N      вариант задания, от 0 до 9\n"
        "  --all            все десять вариантов в одном документе с оглавлением\n"
        "  --out ФАЙЛ       куда записать ключ (по умолчанию РАБОТА-key-N.pdf\n"
        "                   в текущей папке)\n"
        "  --format ФОРМАТ  pdf (по умолчанию; для файла .html – html) или html\n"
        "  --kn ЧИСЛО       коэффициент надёжности kн, от 1,1 до 1,5 (по умолчанию 1,2)\n"
        "  --ksz ЧИСЛО      коэффициент самозапуска kсзп, от 1 до 5 (по умолчанию 1,5;\n"
        "                   только работа kestrum)\n"
        "  --kv ЧИСЛО       коэффициент возврата kв, от 0,5 до 1 (по умолчанию 0,85)\n"
        "  --dt ЧИСЛО       ступень селективности Δt, с, от 0,2 до 1 (по умолчанию 0,5;\n"
        "                   только работа kestrum)\n"
        "  --kns ЧИСЛО      коэффициент согласования чувствительности kнс, от 1 до 1,5\n"
        "                   (по умолчанию 1,1; только работа kestrum)\n"
        "  -h, --help       эта справка\n"
        "\n"
        "Числа записываются с десятичной запятой: 1,2; точка читается как запятая (1.2 = 1,2).\n"
        "\n"
        "Примеры:\n"
        "  relaylab-key kestrum --variant 3 --out key-k3.pdf\n"
        "  relaylab-key parvel --all --out parvel-key.pdf\n"
        "  relaylab-key kestrum --variant 0 --format html --out key.html\n"
        "  relaylab-key kestrum --variant 0 --kn 1,2 --ksz 1,5 --kv 0,85 --dt 0,5\n"
        "\n"
        "Код завершения: 0 – ключ записан, 2 – ошибка в параметрах или файл не записан.\n") +
           classHelpText();
    // clang-format on
}

// Returns exactly one outcome: options, the help flag or an error text. The first problem met ends
// the parsing, so later mistakes are not reported.
Parsed parseArguments(const QStringList &arguments)
{
    Parsed result;
    Options o;
    // Empty means not given, which a plain int could not tell from variant 0.
    std::optional<int> variant;
    bool all = false;
    bool haveWork = false;
    // Kept apart from o.format, whose default would hide whether --format was given.
    std::optional<Format> format;
    QStringList directionalOptions; // given, and used by the directional method only

    // Returns a copy of `result` with the message set; `options` is still empty then, which is how
    // the caller recognises an error.
    auto fail = [&result](const QString &message) {
        result.error = message;
        return result;
    };

    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Help ends the parsing at once, so it needs no work or variant. An error earlier on the
        // line still comes first: "--variant 12 --help" reports the variant.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            result.help = true;
            return result;
        }
        // Moves `i` onto the value, so the loop doesn't read it again as an argument. The value is
        // taken even when it begins with a dash: "--variant -1" gets the message about the range,
        // not the one about an unknown option.
        auto value = [&](QString *v) {
            if (i + 1 >= arguments.size())
                return false;
            *v = arguments[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--variant")) {
            if (!value(&v))
                return fail(QStringLiteral("После --variant нужен номер варианта от 0 до 9."));
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok || n < 0 || n > 9)
                return fail(QStringLiteral("Номер варианта «%1» вне диапазона: допустимы номера от 0 до 9.").arg(v));
            // When the option is repeated, the last number counts.
            variant = n;
        } else if (a == QLatin1String("--all")) {
            all = true;
        } else if (a == QLatin1String("--out")) {
            if (!value(&v) || v.isEmpty())
                return fail(QStringLiteral("После --out нужно имя файла."));
            o.out = v;
        } else if (a == QLatin1String("--format")) {
            if (!value(&v))
                return fail(QStringLiteral("После --format нужен формат: pdf или html."));
            if (v == QLatin1String("pdf"))
                format = Format::Pdf;
            else if (v == QLatin1String("html"))
                format = Format::Html;
            else
                return fail(QStringLiteral("Неизвестный формат «%1»: допустимы pdf и html.").arg(v));
        } else if (const auto range = std::find_if(coefficientRanges().begin(), coefficientRanges().end(),
                                                   [&a](const CoefficientRange &r) { return a == QLatin1String(r.option); });
                   range != coefficientRanges().end()) {
            if (!value(&v))
                return fail(QStringLiteral("После %1 нужно число.").arg(a));
            const std::optional<double> x = number(v);
            if (!x)
                return fail(QStringLiteral("Значение %1 «%2» – не число; пишите с десятичной запятой, например 1,2.")
                                .arg(a, v));
            // Written as a negated "inside" test so that NaN, for which both comparisons are
            // false, is refused as well.
            if (!(*x >= range->low && *x <= range->high))
                return fail(QStringLiteral("Значение %1 «%2» вне допустимых пределов: от %3 до %4.")
                                .arg(a, v, QString::fromStdString(common::formatGeneral(range->low)),
                                     QString::fromStdString(common::formatGeneral(range->high))));
            // Only noted for now, because the work may come later on the line, as in "--dt 0,5
            // parvel".
            if (range->directionalOnly)
                directionalOptions.push_back(a);
            // Must list the coefficients in the order of coefficientRanges: "--dt" is row 3 there
            // and sets target[3], o.k.dt.
            double *target[] = {&o.k.kn, &o.k.ksz, &o.k.kv, &o.k.dt, &o.k.kns};
            *target[range - coefficientRanges().begin()] = *x;
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Comes after the known options, so whatever else begins with a dash is an error and
            // never the work's name.
            return fail(QStringLiteral("Неизвестный параметр «%1». Справка: relaylab-key --help").arg(a));
        } else if (!haveWork) {
            if (a == QLatin1String("kestrum"))
                o.work = Work::Kestrum;
            else if (a == QLatin1String("parvel"))
                o.work = Work::Parvel;
            else
                return fail(QStringLiteral("Неизвестная работа «%1»: допустимы kestrum и parvel.").arg(a));
            haveWork = true;
        } else {
            return fail(QStringLiteral("Лишний аргумент «%1». Справка: relaylab-key --help").arg(a));
        }
    }

    if (!haveWork)
        return fail(QStringLiteral("Не указана работа: kestrum или parvel. Справка: relaylab-key --help"));
    if (o.work == Work::Parvel && !directionalOptions.isEmpty())
        return fail(QStringLiteral("Параметр %1 относится только к работе kestrum: в методике поперечной "
                                   "дифференциальной защиты его нет.")
                        .arg(directionalOptions.front()));
    // Exactly one of the two must be given; past these checks `variant` holds a value whenever
    // `all` is false, and is read below without a further test.
    if (variant && all)
        return fail(QStringLiteral("Укажите либо --variant N, либо --all, но не оба сразу."));
    if (!variant && !all)
        return fail(QStringLiteral("Укажите вариант: --variant N (от 0 до 9) или --all."));
    if (all)
        for (int n = 0; n <= 9; ++n)
            o.variants.push_back(n);
    else
        o.variants.push_back(*variant);

    // An explicit --format beats the file's ending: "--out key.html --format pdf" writes a PDF.
    // Without it, .html and .htm in either case mean HTML, and other endings, or none, mean PDF.
    if (format)
        o.format = *format;
    else if (!o.out.isEmpty()) {
        const QString suffix = QFileInfo(o.out).suffix().toLower();
        o.format = suffix == QLatin1String("html") || suffix == QLatin1String("htm") ? Format::Html : Format::Pdf;
    }
    // Must follow the choice of format, since the default name takes its ending from it.
    if (o.out.isEmpty())
        o.out = defaultOutput(o, all);
    result.options = o;
    return result;
}

// The braces fill the fields by position, so this order has to match the struct's declaration.
kestrum::MethodCoefficients directionalCoefficients(const Coefficients &k) { return {k.kn, k.ksz, k.kv, k.dt, k.kns}; }

// Takes just the two coefficients whose rows in coefficientRanges are not marked directionalOnly.
parvel::MethodCoefficients differentialCoefficients(const Coefficients &k) { return {k.kn, k.kv}; }

// Options from parseArguments carry no students, so the key then holds only the numbered variants.
KeyDocument buildKey(const Options &o)
{
    if (o.work == Work::Kestrum)
        return directionalKey(o.variants, directionalCoefficients(o.k), o.students);
    return differentialKey(o.variants, differentialCoefficients(o.k), o.students);
}

// Returns the exit code instead of ending the process, and writes only to the streams it is given,
// so a test can call it directly.
int runKeyProgram(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // A returned code means the class command has dealt with the arguments; otherwise they go on
    // to the parser below.
    if (const std::optional<int> exitCode = runClassCommand(arguments, out, err))
        return *exitCode;
    const Parsed parsed = parseArguments(arguments);
    // Asked before `options`, which is empty for help too; the other order would report help as an
    // error with no text.
    if (parsed.help) {
        out << helpText();
        out.flush();
        return kExitOk;
    }
    if (!parsed.options) {
        err << QStringLiteral("relaylab-key: ") << parsed.error << '\n';
        // QTextStream buffers what goes to a device, so the message is flushed before returning.
        err.flush();
        return kExitBadArguments;
    }
    const Options &o = *parsed.options;
    QString error;
    // A device, a pipe or a folder is never written into or replaced; said
    // before the key is made.
    if (const auto refused = kit::save::checkTarget(o.out)) {
        err << QStringLiteral("relaylab-key: ") << kit::save::failureText(QStringLiteral("ключ в файл"), o.out, *refused)
            << '\n';
        err.flush();
        return kExitBadArguments;
    }
    // A failed save gives the same code 2 as a bad argument, as the help text says.
    if (!writeKey(buildKey(o), o.format, o.out, &error)) {
        err << QStringLiteral("relaylab-key: ") << error << '\n';
        err.flush();
        return kExitBadArguments;
    }
    // The confirmation follows a successful save only, so `out` stays empty after a refusal or a
    // failed write.
    out << QStringLiteral("Ключ записан: ") << o.out << '\n';
    out.flush();
    return kExitOk;
}

} // namespace key
