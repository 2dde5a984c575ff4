// zarvento-officeguard PROGRAM [ARGUMENT...]
//
// Runs PROGRAM as its child and ends the way the child ends (the same exit code, or the same
// signal), so whoever started the guard sees the child's outcome. Its standard input is the
// lifeline: a pipe whose other end only the program that started the guard holds. When that
// end closes, which happens exactly once, when that program is gone however it ended (killed
// outright included), the guard kills its whole process group at once: the child and
// everything the child started.
//
// The print queue starts LibreOffice through it. LibreOffice's starter (oosplash) runs the
// office as a child of its own, so a parent-death signal reaches only the starter; and a
// program with several threads sends that signal once for every thread that dies after the
// one that started the child. oosplash's SIGTERM handler waits for the office inside the
// handler; a second SIGTERM then lands in the thread that would report the office's end, both
// wait for each other, and the starter stays for ever. The guard needs no signal.
//
// SIGTERM to the group (the queue ending its LibreOffice) reaches the child directly; the guard
// itself lets it pass and ends with the child. The child gets an empty standard input.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void nothing(int) {}

// Ends the guard the way the child ended.
[[noreturn]] void endLikeTheChild(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The child's crash is not the guard's: no core file of the guard.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
        ::_exit(128 + signal);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s PROGRAMM [ARGUMENT...]\n", argv[0]);
        return 127;
    }
    // The group is the guard's own: whoever started it must never be killed with it.
    if (::getpgrp() != ::getpid() && ::setpgid(0, 0) != 0) {
        std::fprintf(stderr, "%s: keine eigene Prozessgruppe: %s\n", argv[0], std::strerror(errno));
        return 127;
    }

    // Signals the guard only waits through: a handler of its own (not SIG_IGN, which the child
    // would inherit); the child starts with the system's default for each.
    struct sigaction wait {};
    wait.sa_handler = nothing;
    sigemptyset(&wait.sa_mask);
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGCHLD})
        ::sigaction(s, &wait, nullptr);
    // SIGCHLD arrives only inside ppoll, so the child's end is never missed between the check
    // and the wait.
    sigset_t chld, whileWaiting;
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &chld, &whileWaiting);
    sigdelset(&whileWaiting, SIGCHLD);

    const pid_t guard = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(errno));
        return 127;
    }
    if (child == 0) {
        // A signal blocked here would stay blocked in the program (and in every process it
        // starts): it starts with none.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Should the guard be killed alone, the child gets one SIGTERM (one: the guard has a
        // single thread).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != guard)
            ::_exit(127);
        const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (empty >= 0)
            ::dup2(empty, STDIN_FILENO);
        ::execvp(argv[1], argv + 1);
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
        ::_exit(127);
    }

    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            endLikeTheChild(status);
        pollfd lifeline{STDIN_FILENO, POLLIN, 0};
        if (::ppoll(&lifeline, 1, nullptr, &whileWaiting) <= 0)
            continue;  // a signal (the child's end is looked at above)
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN)))
            continue;  // nobody writes here; whatever comes is dropped
        // The other end is closed (or there is none): the program is gone, and nothing of
        // what it started may stay.
        ::kill(child, SIGKILL);
        ::kill(0, SIGKILL);
        ::_exit(137);
    }
}
