#include "app/Verdrahtung.h"

#include "database/Läuferanzahl.h"
#include "frame/FormZarvento.h"
#include "frame/Laufvorgaben.h"
#include "frame/Pfade.h"
#include "output/Ausgabe.h"
#include "app/Shutdown.h"
#include "frame/Tabwechsel.h"
#include "race/GlobaleAKBedienung.h"
#include "race/Hauptlauf.h"
#include "race/Startnummern.h"
#include "race/StartnummernTimer.h"
#include "race/VornamenGrid.h"

void HandlerVerbinden(FormZarvento& f) {
    // Application frame.
    verbindeLaufvorgabenHandler(f);
    verbindeBeendenHandler(f);
    verbindeTabwechsel(f);
    verbindePfade(f);
    // Race set-up.
    verbindeHauptlaufHandler(f);
    verbindeGlobaleAKHandler(f);
    verbindeVornamenHandler(f);
    verbindeStartnummernTimer(f);
    verbindeStartnummernHandler(f);
    // Runner database.
    verbindeLäuferanzahlHandler(f);
    // Placing and output.
    verbindeAusgabeHandler(f);
}
