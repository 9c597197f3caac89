// Click to picture: how long each trainer takes from a click (a breaker's
// "В" or "О", a fault point, a mode, "СБРОС") or a relay's expiry to the end
// of the repaint that shows its result. The windows are the programs' own,
// on the offscreen platform and a virtual clock; see clickmeter.h for what
// is timed. Not a test: it prints figures.
//
//   click_bench [rounds]        (default 20)
//
// Benchmark a release build: the sanitizers of the test build distort it.

#include "clickdrivers.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Measured without a display server, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("Click to picture: time from the event to the end of the repaint it causes\n");
    const bool directional = clickbench::measureDirectional(rounds);
    const bool differential = clickbench::measureDifferential(rounds);
    return directional && differential ? 0 : 1;
}
