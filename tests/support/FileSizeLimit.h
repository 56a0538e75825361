#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform_posix/FileSizeSignal.h"

namespace vt::test {

// Runs `work` in a child process whose files may not grow past `bytes`, set up as the
// tool sets itself up (FileSizeSignal): a write past the limit fails as on a full disk
// (EFBIG). The test process keeps its own limits. Gives back the text `work` returns, or
// says that the child did not end normally (a signal ended it, say).
inline std::string inChildWithFileSizeLimit(rlim_t bytes,
                                            const std::function<std::string()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe to the child";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileSizeSignal::ignore();
        const std::string text = work();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(ends[1], text.data() + done, text.size() - done);
            if (n <= 0) ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not end normally";
    return text;
}

}  // namespace vt::test
