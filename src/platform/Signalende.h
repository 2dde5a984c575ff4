// The end of the program by a signal of the system: SIGTERM (shut-down, `kill`), SIGHUP (log-out,
// a closed terminal) and SIGINT (Ctrl+C in a terminal). The handler only writes the signal's
// number into a pipe; the event loop of the main thread reads it and runs the program's reaction
// outside the handler, where anything may be done. Long operations let the event loop run, so
// the reaction comes while they run and while a dialog waits too.
#pragma once

#include <functional>

namespace Signalende {

using Reaktion = std::function<void(int signal)>;

// Installs the handlers and the reaction; an empty reaction gives the signals back to the
// system's default (they end the program at once). False when the handlers could not be set.
bool install(Reaktion reaktion);

} // namespace Signalende
