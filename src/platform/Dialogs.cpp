/*
 * Keeps the installed Dialogs in a file-local pointer and falls back to a QtDialogs built on first
 * use.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace {
Dialogs* installed = nullptr;
}

Dialogs& Dialogs::instance() {
    if (installed)
        return *installed;
    static QtDialogs real;
    return real;
}

Dialogs* Dialogs::install(Dialogs* d) {
    Dialogs* previous = installed;
    installed = d;
    return previous;
}
