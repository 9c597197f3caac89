// Writes a student's settings file for the end-to-end test with the code of
// the trainer's "Сохранить настройки": the key's settings for one row of a
// class file, as they would be typed into the panel, or spoilt as a student
// might spoil them.
//   ustwriter CLASS.csv ROW OUT.ust [key|same-delays|no-directional]

#include "directionalwork.h"
#include "keysettingsfile.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    const key::ClassParse parsed = key::parseClassCsv(
        key::directional::fields(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const long row = std::strtol(argv[2], nullptr, 10);
    if (!parsed.error.empty() || row < 1 || row > static_cast<long>(parsed.students.size())) {
        std::fprintf(stderr, "ustwriter: %s\n", parsed.error.c_str());
        return 2;
    }
    const std::string how = argc > 4 ? argv[4] : "key";
    const kestrum::RingState v = key::directional::ringState(parsed.students[static_cast<std::size_t>(row - 1)].texts);
    key::DirectionalSettings s = key::directionalSettings(v, {});
    if (how == "same-delays")
        s.delay.fill(0.5);
    if (how == "no-directional")
        s.directional.fill(false);

    if (const auto error = kestrum::saveSettingsFile(QString::fromLocal8Bit(argv[3]), key::settingsRecord(s))) {
        std::fprintf(stderr, "ustwriter: %s\n", qPrintable(*error));
        return 2;
    }
    return 0;
}
