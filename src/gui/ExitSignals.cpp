/*
 * Turns exit signals into an event-loop signal through a pipe: the handler writes one byte to the
 * non-blocking write end, and a socket notifier watches the read end. The constructor creates the
 * pipe before it installs the handlers, so a handler never writes to an end that is not open. The
 * destructor restores the default actions before it closes the pipe.
 */
#include "ExitSignals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace vt::gui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};

extern "C" void onExitSignal(int number) {
    // errno is saved and restored because write may change it while the interrupted code is using
    // it.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a request; nothing more to say.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent) {
    // O_NONBLOCK stops the handler from blocking on a full pipe; O_CLOEXEC keeps the pipe out of
    // programs this process starts.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;  // the signals keep their default action: the tool ends without its exit
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ExitSignals::onPipeReadable);

    struct sigaction action = {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

ExitSignals::~ExitSignals() {
    if (pipeEnds[0] < 0) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals) ::sigaction(number, &action, nullptr);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void ExitSignals::onPipeReadable() {
    char bytes[64];
    // Every byte is drained so the notifier stops firing; any number of signals becomes one
    // request.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (requested_) return;
    requested_ = true;
    emit exitRequested();
}

}  // namespace vt::gui
