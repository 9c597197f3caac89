#pragma once

// The command line of relaylab-key: what the teacher asks for, and the run
// that writes the key. Separate from main() so tests can run it in-process.

#include "keyoutput.h"
#include "variantdata.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QTextStream;

namespace kestrum {
struct MethodCoefficients;
}
namespace parvel {
struct MethodCoefficients;
}

namespace key {

enum class Work { Kestrum, Parvel };

// The method's coefficients as the teacher may override them.
struct Coefficients {
    double kn = 1.2;
    double ksz = 1.5;
    double kv = 0.85;
    double dt = 0.5;
    double kns = 1.1;
};

// The range a method can use a coefficient in, both ends included.
struct CoefficientRange {
    const char *option; // "--kn"
    double low;
    double high;
    bool directionalOnly; // the differential method has no use for it
};
const std::vector<CoefficientRange> &coefficientRanges();

struct Options {
    Work work = Work::Kestrum;
    std::vector<int> variants;
    QString out;
    Format format = Format::Pdf;
    Coefficients k;
    // Sections of the teacher's own data (--data, --class), after the variants.
    std::vector<StudentVariant> students;
};

struct Parsed {
    std::optional<Options> options; // set when the key is to be written
    bool help = false;              // --help was asked for
    QString error;                  // Russian, when neither
};

// The arguments after the program's name.
Parsed parseArguments(const QStringList &arguments);

QString helpText();

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArguments = 2;

// Parses, builds and writes the key; messages go to `out` and `err`.
int runKeyProgram(const QStringList &arguments, QTextStream &out, QTextStream &err);

KeyDocument buildKey(const Options &options);

// The teacher's coefficients as each work's method takes them.
kestrum::MethodCoefficients directionalCoefficients(const Coefficients &k);
parvel::MethodCoefficients differentialCoefficients(const Coefficients &k);

} // namespace key
