#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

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

private:
    pid_t pid_;
};

}  // namespace vt::test
