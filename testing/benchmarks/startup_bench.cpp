// How fast each program of the suite shows its first window, and how much
// memory it holds then, beside a bare Qt window (a QMainWindow with one
// label) that this executable makes itself. Not a test: it prints figures.
//
//   startup_bench [rounds] [NAME=PATH ...]   (default 10 rounds, the four programs)
//
// Given NAME=PATH pairs, it measures those executables instead of the four
// programs, beside the same bare window: two builds of one program side by
// side in one run, where the machine's drift touches both alike.
// It starts a private X server (Xvfb, no window manager), then, round after
// round and program after program (so a busy machine slows all alike),
// starts the program and watches the X server for the first top-level window
// that the program's process maps. Time: from just before the process is
// spawned to that map. Processor time and memory: the process's own, once it
// has gone idle after the map (its first paint done), at most two seconds
// later; processor time varies less than the time to the map on a busy
// machine.
// Benchmark a release build: the sanitizers of the test build distort both.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kBareSwitch = "--bare-window";

// The reference: what any Qt Widgets program costs before it does anything.
int runBareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Qt")));
    window.show();
    return QApplication::exec();
}

struct Program {
    std::string name;
    std::string path;
    std::vector<std::string> args;
};

struct Sample {
    double mapMs = 0;
    double cpuMs = 0; // the process's own processor time until it went idle
    double rssMiB = 0;
};

pid_t spawn(const Program &program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.path.c_str()));
    for (const std::string &arg : program.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Resident set in MiB, from /proc.
double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Processor time the process's threads have used so far, in nanoseconds.
long long cpuNanoseconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long running = 0;
    schedstat >> running;
    return running;
}

class XServer {
public:
    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Starts Xvfb on a display it picks itself and connects to it.
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        const char *argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (error != 0) {
            close(fds[0]);
            m_pid = -1;
            return false;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        const std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        xcb_flush(m_connection);
        std::printf("X server %s\n", display.c_str());
        return true;
    }

    // Waits for a top-level window of the process to be mapped.
    std::optional<Clock::time_point> waitForMap(pid_t pid, Clock::duration timeout)
    {
        const auto deadline = Clock::now() + timeout;
        pollfd poller{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const auto now = Clock::now();
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (mapped && ownerOf(window) == pid)
                    return now;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return std::nullopt; // it ended without a window
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            poll(&poller, 1, static_cast<int>(std::clamp<long>(left.count(), 0, 50)));
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto cookie = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    }

    pid_t ownerOf(xcb_window_t window)
    {
        auto cookie = xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        pid_t owner = -1;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            owner = static_cast<pid_t>(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        std::free(reply);
        return owner;
    }

    pid_t m_pid = -1;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
};

std::optional<Sample> measure(XServer &x, const Program &program)
{
    const auto start = Clock::now();
    const pid_t pid = spawn(program);
    if (pid < 0)
        return std::nullopt;
    const auto mapped = x.waitForMap(pid, std::chrono::seconds(30));
    std::optional<Sample> sample;
    if (mapped) {
        // Idle: no CPU time used over 100 ms, or two seconds have passed.
        Sample s;
        s.mapMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
        const auto giveUp = Clock::now() + std::chrono::seconds(2);
        long long used = cpuNanoseconds(pid);
        while (Clock::now() < giveUp) {
            usleep(100 * 1000);
            s.rssMiB = std::max(s.rssMiB, residentMiB(pid));
            const long long now = cpuNanoseconds(pid);
            // Idle: less than a millisecond of work in 100 ms.
            const bool idle = now - used < 1000000;
            used = now;
            if (idle)
                break;
        }
        s.cpuMs = static_cast<double>(used) / 1e6;
        sample = s;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBareSwitch) == 0)
        return runBareWindow(argc, argv);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // The bare window is this executable, started again with a switch.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "cannot find this executable\n");
        return 1;
    }
    std::vector<Program> runs{{"bare Qt window", std::string(self, static_cast<size_t>(length)), {kBareSwitch}}};
    for (int i = 2; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (!equals || equals == argv[i] || equals[1] == '\0') {
            std::fprintf(stderr, "expected NAME=PATH, got %s\n", argv[i]);
            return 1;
        }
        runs.push_back({std::string(argv[i], static_cast<size_t>(equals - argv[i])), std::string(equals + 1), {}});
    }
    if (runs.size() == 1)
        runs.insert(runs.end(), {{"Velgor", LAB_VELGOR, {}},
                                 {"Kestrum", LAB_KESTRUM, {}},
                                 {"Parvel", LAB_PARVEL, {}},
                                 {"Tobrel", LAB_TOBREL, {}}});

    XServer x;
    if (!x.start()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    // A first round that is not counted brings the libraries into the page cache.
    std::vector<std::vector<Sample>> samples(runs.size());
    for (int round = 0; round <= rounds; ++round) {
        for (size_t p = 0; p < runs.size(); ++p) {
            const auto sample = measure(x, runs[p]);
            if (!sample)
                std::fprintf(stderr, "%s showed no window\n", runs[p].name.c_str());
            else if (round > 0)
                samples[p].push_back(*sample);
        }
    }

    std::vector<double> mapMedians, cpuMedians, rssMedians;
    for (const auto &s : samples) {
        std::vector<double> maps, cpu, rss;
        for (const Sample &one : s) {
            maps.push_back(one.mapMs);
            cpu.push_back(one.cpuMs);
            rss.push_back(one.rssMiB);
        }
        mapMedians.push_back(median(maps));
        cpuMedians.push_back(median(cpu));
        rssMedians.push_back(median(rss));
    }
    std::printf("%d rounds; time from process start to the first window mapped (median, best), the process's\n"
                "processor time and resident memory once idle (medians); ratios to the bare window\n\n",
                rounds);
    std::printf("%-16s %10s %10s %10s %10s %8s %8s %8s\n", "program", "map ms", "best ms", "CPU ms", "RSS MiB",
                "× time", "× CPU", "× memory");
    for (size_t p = 0; p < runs.size(); ++p) {
        double best = 0;
        if (!samples[p].empty())
            best = std::min_element(samples[p].begin(), samples[p].end(), [](const Sample &a, const Sample &b) {
                       return a.mapMs < b.mapMs;
                   })->mapMs;
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%-16s %10.1f %10.1f %10.1f %10.1f %8.2f %8.2f %8.2f\n", runs[p].name.c_str(), mapMedians[p], best,
                    cpuMedians[p], rssMedians[p], ratio(mapMedians[p], mapMedians[0]),
                    ratio(cpuMedians[p], cpuMedians[0]), ratio(rssMedians[p], rssMedians[0]));
    }
    return 0;
}
