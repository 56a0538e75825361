// Start-up: from process start to the main menu on the screen, beside a bare Qt window of the
// same size started the same way, in the same run; the ratio of the pair is the figure that
// matters. Real wall time of each start, on the display of DISPLAY (run it under
// scripts/screen-800x600: the tool wants a screen 800 pixels wide at 96 dpi):
//   StartBareWindow  bench/bare_window: a QApplication and one 576 x 351 window, shown
//   StartVantrel     the tool, started in its own folder on a demo game set-up
// Each start is timed from just before the fork to the map of its first top-level window: the
// window the program made on the root window, mapped there or, under a window manager that
// puts it into a frame of its own, mapped inside that frame; the program is then ended with
// SIGTERM (the tool runs its exit) and waited for, untimed. Each program is started once untimed
// first, so that every timed start finds the files the tool keeps from an earlier run, as a normal
// start does.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixtures.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a program may take to show its window, or to end after SIGTERM.
constexpr auto kTimeout = std::chrono::seconds(20);

// The demo game set-up the programs start on, written once per run and removed at its end:
// the tool's folder app/, windows/Torvane.ini and temp/, with the environment that names
// them.
class DemoSetup {
public:
    DemoSetup() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-startup-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary folder under " + pattern;
            return;
        }
        root_ = pattern;
        if (!vt::fixtures::writeDemo(root_, &error_)) {
            if (error_.empty()) error_ = "cannot write the demo set-up in " + root_;
            return;
        }
        appFolder_ = root_ + "/app";
        for (char** entry = environ; *entry; ++entry) {
            if (!startsWithName(*entry, "windir") && !startsWithName(*entry, "temp") &&
                !startsWithName(*entry, "QT_QPA_PLATFORM"))
                environment_.emplace_back(*entry);
        }
        environment_.push_back("windir=" + root_ + "/windows");
        environment_.push_back("temp=" + root_ + "/temp");
        // On the display itself, also where the tests run the windows offscreen.
        environment_.emplace_back("QT_QPA_PLATFORM=xcb");
        for (auto& entry : environment_) envp_.push_back(entry.data());
        envp_.push_back(nullptr);
    }

    ~DemoSetup() {
        if (root_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    DemoSetup(const DemoSetup&) = delete;
    DemoSetup& operator=(const DemoSetup&) = delete;

    const std::string& error() const { return error_; }
    const char* appFolder() const { return appFolder_.c_str(); }
    char* const* envp() const { return envp_.data(); }

private:
    static bool startsWithName(const char* entry, const char* name) {
        const std::size_t n = std::strlen(name);
        return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
    }

    std::string root_;
    std::string appFolder_;
    std::string error_;
    std::vector<std::string> environment_;
    std::vector<char*> envp_;
};

DemoSetup* demoSetup = nullptr;

// The display, opened on first use, watching the root window for the windows mapped on it.
Display* watched = nullptr;

// A window watched here can be gone by the time a request names it; that is no error.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

Display* watchedDisplay() {
    if (watched) return watched;
    watched = XOpenDisplay(nullptr);
    if (!watched) return nullptr;
    ::fcntl(ConnectionNumber(watched), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXError);
    XSelectInput(watched, DefaultRootWindow(watched), SubstructureNotifyMask);
    XSync(watched, False);
    return watched;
}

// Whether the event shows a top-level window of a program mapped, in `window`. A program makes
// its top-level windows on the root window; without a window manager they are mapped there.
// A window manager moves each into a frame of its own before it maps it; the frame is the
// window manager's, so each new top-level window is watched itself from its creation on.
bool topLevelMapped(Display* display, const XEvent& event, Window* window) {
    const Window root = DefaultRootWindow(display);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
        !event.xcreatewindow.override_redirect) {
        const Window created = event.xcreatewindow.window;
        XSelectInput(display, created, StructureNotifyMask);
        // Mapped before the watch began (and so with no MapNotify to come): mapped now.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, created, &attributes) &&
            attributes.map_state != IsUnmapped) {
            *window = created;
            return true;
        }
        return false;
    }
    if (event.type != MapNotify || event.xmap.override_redirect) return false;
    // On the root window: the window itself; watched: the window, wherever it is.
    if (event.xmap.event != root && event.xmap.event != event.xmap.window) return false;
    *window = event.xmap.window;
    return true;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ends the program with SIGTERM and waits for it (SIGKILL after the time-out).
bool stop(pid_t pid, std::string* error) {
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + kTimeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            *error = "the program did not end after SIGTERM";
            return false;
        }
        ::usleep(1000);
    }
    return true;
}

// The title of the window, "" when it has none.
std::string titleOf(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string title(name);
    XFree(name);
    return title;
}

// One start of the program: the seconds from just before the fork to the first top-level
// window mapped, which must be the one whose title holds `title` (not, say, a message box). The
// program is left running, its id in `pid`.
bool timeStart(Display* display, const char* program, const char* title, double* seconds,
               pid_t* pid, std::string* error) {
    XSync(display, True);  // the events of earlier programs are dropped
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const auto start = Clock::now();
    *pid = ::fork();
    if (*pid == 0) {
        if (::chdir(demoSetup->appFolder()) != 0) ::_exit(126);
        if (devNull >= 0) ::dup2(devNull, STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>(program), nullptr};
        ::execve(program, argv, demoSetup->envp());
        ::_exit(127);
    }
    if (devNull >= 0) ::close(devNull);
    if (*pid < 0) {
        *error = std::string("cannot fork: ") + std::strerror(errno);
        return false;
    }
    const auto deadline = start + kTimeout;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window mapped = 0;
            if (topLevelMapped(display, event, &mapped)) {
                *seconds = secondsSince(start);
                const std::string shown = titleOf(display, mapped);
                if (shown.find(title) != std::string::npos) return true;
                *error =
                    std::string(program) + " showed \"" + shown + "\" first, not \"" + title + "\"";
                return false;
            }
        }
        int status = 0;
        if (::waitpid(*pid, &status, WNOHANG) == *pid) {
            *pid = -1;
            *error = std::string(program) + " ended before it showed a window";
            return false;
        }
        if (Clock::now() > deadline) {
            ::kill(*pid, SIGKILL);
            ::waitpid(*pid, &status, 0);
            *pid = -1;
            *error = std::string(program) + " showed no window in time";
            return false;
        }
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        ::poll(&ready, 1, 50);
    }
}

// Starts and ends the program once per iteration, after one untimed start.
void timeStarts(benchmark::State& state, const char* program, const char* title, bool* warmedUp) {
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) {
        state.SkipWithError("no display: run under scripts/screen-800x600");
        return;
    }
    if (!demoSetup->error().empty()) {
        state.SkipWithError(demoSetup->error().c_str());
        return;
    }
    Display* display = watchedDisplay();
    if (!display) {
        state.SkipWithError("cannot open the display");
        return;
    }
    // One start; false with `error` set, the program ended, when it went wrong.
    std::string error;
    double seconds = 0;
    const auto startOnce = [&] {
        pid_t pid = -1;
        const bool shown = timeStart(display, program, title, &seconds, &pid, &error);
        if (pid > 0) {
            std::string notEnded;
            if (!stop(pid, &notEnded) && shown) error = notEnded;
            return shown && notEnded.empty();
        }
        return false;
    };
    if (!*warmedUp) {
        if (!startOnce()) {
            state.SkipWithError(error.c_str());
            return;
        }
        *warmedUp = true;
    }
    for (auto _ : state) {
        if (!startOnce()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

bool bareWindowWarmedUp = false;
bool vantrelWarmedUp = false;

void StartBareWindow(benchmark::State& state) {
    timeStarts(state, VANTREL_BARE_WINDOW_PROGRAM, "Bare window", &bareWindowWarmedUp);
}
BENCHMARK(StartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartVantrel(benchmark::State& state) {
    timeStarts(state, VANTREL_PROGRAM, "-Main Menu-", &vantrelWarmedUp);
}
BENCHMARK(StartVantrel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    DemoSetup setup;
    demoSetup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (watched) XCloseDisplay(watched);
    return 0;
}
