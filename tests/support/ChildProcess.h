#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vt::test {

// A child process that a test started and that waits to be killed: it is killed and
// reaped when the test ends, however the test ends.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Kills it now, as a crash would end it, and waits until it has ended.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // Waits until it ends, of itself or killed; gives its exit code, or -1 when a signal
    // ended it.
    int waitForEnd() {
        if (pid_ <= 0) return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_;
};

// The id of a process that has ended: a child started and reaped at once. (The system may
// give the id to a new process later, rarely so soon.)
inline pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return child;
}

// Starts a child process that runs `work`, which tells the test through `tell` whether it
// went through and goes on; the child ends with the exit code `work` gives. Gives the
// child once it has told; `wentThrough` is false also when it could not tell.
using TellParent = std::function<void(bool wentThrough)>;
inline ChildProcess startTellingChild(const std::function<int(const TellParent& tell)>& work,
                                      bool& wentThrough) {
    wentThrough = false;
    int ends[2];
    if (::pipe(ends) != 0) return ChildProcess(-1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const int code = work([&ends](bool done) {
            const char answer = done ? 'y' : 'n';
            if (::write(ends[1], &answer, 1) != 1) ::_exit(1);
        });
        ::_exit(code);
    }
    ::close(ends[1]);
    char answer = 0;
    wentThrough = child > 0 && ::read(ends[0], &answer, 1) == 1 && answer == 'y';
    ::close(ends[0]);
    return ChildProcess(child);
}

// Starts a child process as startTellingChild, which then waits in `tell` to be killed,
// holding what `work` took (a lock, a running start-up).
inline ChildProcess startWaitingChild(const std::function<void(const TellParent& tell)>& work,
                                      bool& wentThrough) {
    return startTellingChild(
        [&work](const TellParent& tell) {
            work([&tell](bool done) {
                tell(done);
                for (;;) ::pause();
            });
            return 1;  // `work` never told
        },
        wentThrough);
}

}  // namespace vt::test
