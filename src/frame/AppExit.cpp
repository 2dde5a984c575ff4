#include "frame/AppExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace AppExit {

namespace {
Handler& installed() {
    static Handler h;
    return h;
}
} // namespace

Handler install(Handler h) {
    Handler previous = std::move(installed());
    installed() = std::move(h);
    return previous;
}

void SofortBeenden(int code) {
    if (installed()) {
        installed()(code);
        return;
    }
    // Every file the program writes is complete when its write returns (written to a
    // temporary file and renamed), so nothing is pending but the standard streams. Leaving
    // without running the event loop again is the point: no window may be asked again and an
    // operation suspended in the event loop must not resume.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace AppExit
