// How long the teacher waits for the PDF of all ten variants of each work
// (the target is under 2 s), for a class's 30 variants of either work to be
// drawn (under 5 s) and for 30 settings files to be graded (under 1 s). Prints figures;
// never fails on a slow machine.

#include "differentialgen.h"
#include "differentialmethod.h"
#include "directionalgrading.h"
#include "directionalkey.h"
#include "directionalwork.h"
#include "keyoutput.h"
#include "keyprogram.h"
#include "keysettingsfile.h"
#include "variantgen.h"


#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (key::Work work : {key::Work::Kestrum, key::Work::Parvel}) {
        key::Options o;
        o.work = work;
        for (int n = 0; n <= 9; ++n)
            o.variants.push_back(n);
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer timer;
            timer.start();
            const std::clock_t cpuStart = std::clock();
            const key::KeyDocument doc = key::buildKey(o);
            const qint64 built = timer.elapsed();
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const int pages = key::writePdf(doc, buffer);
            const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            // Wall time grows with the machine's load; processor time does not.
            std::printf("%s, all ten variants, round %d: content %lld ms, PDF %lld ms wall / %.0f ms processor, "
                        "%d pages, %lld bytes\n",
                        work == key::Work::Kestrum ? "kestrum" : "parvel", round + 1, static_cast<long long>(built),
                        static_cast<long long>(timer.elapsed()), cpuMs, pages, static_cast<long long>(buffer.size()));
        }
    }

    // A class: 30 variants drawn, then each student's file with the key's
    // settings graded.
    constexpr int kClass = 30;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        std::clock_t cpu = std::clock();
        const key::directional::Generation g =
            key::directional::generateVariants(kClass, 2027 + static_cast<std::uint32_t>(round), {});
        const qint64 drawMs = timer.elapsed();
        const double drawCpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;

        QTemporaryDir dir;
        std::vector<key::directional::Submission> submissions;
        for (std::size_t i = 0; i < g.variants.size(); ++i) {
            const kestrum::RingState v = key::directional::ringState(g.variants[i]);
            const key::DirectionalSettings s = key::directionalSettings(v, {});
            const QString path = dir.filePath(QStringLiteral("%1.ust").arg(i + 1));
            if (kestrum::saveSettingsFile(path, key::settingsRecord(s)))
                return 1;
            submissions.push_back({{std::to_string(i + 1), g.variants[i], {}, 0}, path});
        }
        timer.restart();
        cpu = std::clock();
        const key::GradeSheet sheet = key::directional::gradeSettings(submissions);
        const qint64 gradeMs = timer.elapsed();
        const double gradeCpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        std::printf("class of %d, round %d: %zu variants drawn in %lld ms wall / %.0f ms processor (%s); "
                    "%zu settings files graded in %lld ms wall / %.0f ms processor\n",
                    kClass, round + 1, g.variants.size(), static_cast<long long>(drawMs), drawCpuMs,
                    key::directional::generationText(g).c_str(), sheet.rows.size(), static_cast<long long>(gradeMs),
                    gradeCpuMs);
    }
    // The differential work's class: 30 variants drawn, each tried on the
    // trainer's check.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpu = std::clock();
        const key::Generation g =
            key::differential::generateVariants(kClass, 2027 + static_cast<std::uint32_t>(round), {});
        std::printf("differential class of %d, round %d: %zu variants drawn in %lld ms wall / %.0f ms processor "
                    "(%s)\n",
                    kClass, round + 1, g.variants.size(), static_cast<long long>(timer.elapsed()),
                    1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC,
                    key::differential::generationText(g).c_str());
    }
    return 0;
}
