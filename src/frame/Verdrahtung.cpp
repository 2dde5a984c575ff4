/*
 * Wires the window's handlers by calling four connecting functions in turn, each given the same
 * window.
 */
#include "frame/Verdrahtung.h"

#include "frame/FormZarvento.h"
#include "frame/Laufvorgaben.h"
#include "frame/Shutdown.h"
#include "race/Hauptlauf.h"
#include "race/StartnummernTimer.h"

void HandlerVerbinden(FormZarvento& f) {
    verbindeHauptlaufHandler(f);
    verbindeStartnummernTimer(f);
    verbindeLaufvorgabenHandler(f);
    verbindeBeendenHandler(f);
}
