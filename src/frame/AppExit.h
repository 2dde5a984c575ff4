// Ending the program at once: no window is asked or unloaded any more and an operation that
// waits in the event loop never resumes. Behind a seam, so tests can see the call instead of
// losing their process.
#pragma once

#include <functional>

namespace AppExit {

using Handler = std::function<void(int code)>;

// Installs h (an empty handler restores the real end); returns the previous installed one
// (empty for the real end).
Handler install(Handler h);

// Ends the program at once with the exit code. The real end flushes the standard streams and
// leaves the process; with a test handler installed it calls that handler and returns.
void SofortBeenden(int code = 0);

} // namespace AppExit

// Installs a handler for its lifetime and restores the previous one after.
class ScopedAppExit {
public:
    explicit ScopedAppExit(AppExit::Handler h) : previous_(AppExit::install(std::move(h))) {}
    ~ScopedAppExit() { AppExit::install(std::move(previous_)); }
    ScopedAppExit(const ScopedAppExit&) = delete;
    ScopedAppExit& operator=(const ScopedAppExit&) = delete;

private:
    AppExit::Handler previous_;
};
