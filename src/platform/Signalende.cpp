/*
 * Signals are forwarded to the main thread: the handler writes each signal's number as one byte
 * into a non-blocking pipe, and a socket notifier owned by the application object reads it and
 * calls the stored reaction. The pipe and notifier are made once, on the first install with a
 * reaction.
 */
#include "platform/Signalende.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Signalende {
namespace {

constexpr int signale[] = {SIGTERM, SIGHUP, SIGINT};

int rohr[2] = {-1, -1};
QSocketNotifier* melder = nullptr;

Reaktion& reaktion() {
    static Reaktion r;
    return r;
}

// Async-signal-safe: one write, errno kept.
void handler(int signal) {
    const int gesichert = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(rohr[1], &nummer, 1);
    errno = gesichert;
}

void lesen() {
    unsigned char nummern[16];
    ssize_t n;
    // The read end is non-blocking, so the loop ends once the pipe is drained.
    while ((n = ::read(rohr[0], nummern, sizeof nummern)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            if (reaktion())
                reaktion()(nummern[i]);
}

bool rohrAnlegen() {
    // Later installs reuse the pipe and notifier; only the reaction and handlers change.
    if (rohr[0] >= 0)
        return true;
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    melder = new QSocketNotifier(rohr[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] { lesen(); });
    return true;
}

} // namespace

bool install(Reaktion r) {
    reaktion() = std::move(r);
    struct sigaction aktion {};
    sigemptyset(&aktion.sa_mask);
    if (reaktion()) {
        if (!rohrAnlegen())
            return false;
        aktion.sa_handler = handler;
        // Interrupted system calls resume instead of failing with EINTR.
        aktion.sa_flags = SA_RESTART;
    } else {
        aktion.sa_handler = SIG_DFL;
    }
    bool ok = true;
    for (int s : signale)
        ok = ::sigaction(s, &aktion, nullptr) == 0 && ok;
    return ok;
}

} // namespace Signalende
