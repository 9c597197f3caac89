// How long the teacher waits for the PDF of all ten variants of each work
// (the target is under 2 s). Prints figures; never fails on a slow machine.

#include "keyoutput.h"
#include "keyprogram.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>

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
    return 0;
}
