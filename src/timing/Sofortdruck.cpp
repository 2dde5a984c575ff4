/*
 * Keeps the one installed certificate function in a function-local static and hands each call to
 * it on to the event loop.
 */
#include "timing/Sofortdruck.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"

#include <QTimer>

namespace {
UrkundeSofortDruckenFunktion& hook() {
    static UrkundeSofortDruckenFunktion h;
    return h;
}
}  // namespace

UrkundeSofortDruckenFunktion setUrkundeSofortDruckenHook(UrkundeSofortDruckenFunktion funktion) {
    UrkundeSofortDruckenFunktion vorher = std::move(hook());
    hook() = std::move(funktion);
    return vorher;
}

bool UrkundeSofortDruckenVorhanden() { return bool(hook()); }

void UrkundeSofortDruckenAnstoßen(FormZarvento& f, const QString& startnummer, const QString& zeit,
                                  const QString& einlaufNummer) {
    if (!hook()) return;
    FormZarvento* fenster = &f;
    // The values are captured by copy. The window is the context object, so the call is dropped if
    // the window is gone first.
    QTimer::singleShot(0, fenster, [fenster, startnummer, zeit, einlaufNummer] {
        // Checked again, since the function may be removed between scheduling and running.
        if (!hook()) return;
        G().SofortdruckStartnummer = startnummer;
        G().SofortdruckZeit = zeit;
        G().EinlaufNummer = einlaufNummer;
        hook()(*fenster, startnummer, zeit, einlaufNummer);
    });
}
