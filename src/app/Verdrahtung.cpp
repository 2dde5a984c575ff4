/*
 * Wires the main window to every part of the program in one pass, grouped as frame, race set-up,
 * runner database, placing and output, and finish timing. Besides connecting controls, it hands
 * the timing part two callbacks into the output and placing parts. Through them, timing reaches
 * certificate printing and age-class places without including those parts itself.
 */
#include "app/Verdrahtung.h"

#include "database/Ansichtsoptionen.h"
#include "database/DatenEntfernen.h"
#include "database/Duathlonansicht.h"
#include "database/Grid1Ereignisse.h"
#include "database/Grid1Kontextmenü.h"
#include "database/Läuferanzahl.h"
#include "database/Suche.h"
#include "database/Zwischenablage.h"
#include "frame/FormZarvento.h"
#include "frame/Laufvorgaben.h"
#include "frame/Pfade.h"
#include "output/Ausgabe.h"
#include "app/Shutdown.h"
#include "frame/Tabwechsel.h"
#include "output/Druckmarkierung.h"
#include "output/Platzierung.h"
#include "output/SortierteAnsichten.h"
#include "output/UrkundeSofort.h"
#include "race/GlobaleAKBedienung.h"
#include "race/Hauptlauf.h"
#include "race/Startnummern.h"
#include "race/StartnummernTimer.h"
#include "race/Veranstaltungsvorgaben.h"
#include "race/VornamenGrid.h"
#include "timing/Sofortdruck.h"
#include "timing/Zeitimport.h"
#include "timing/Zeitnahme.h"

void HandlerVerbinden(FormZarvento& f) {
    // Application frame.
    verbindeLaufvorgabenHandler(f);
    // The close handler is connected before Form_Load runs, so a close request during start-up
    // already goes through Form_Unload.
    verbindeBeendenHandler(f);
    verbindeTabwechsel(f);
    verbindePfade(f);
    // Race set-up.
    verbindeHauptlaufHandler(f);
    verbindeGlobaleAKHandler(f);
    verbindeVornamenHandler(f);
    verbindeStartnummernTimer(f);
    verbindeStartnummernHandler(f);
    verbindeVeranstaltungsvorgaben(f);
    // Runner database.
    verbindeLäuferanzahlHandler(f);
    verbindeGrid1Handler(f);
    verbindeKontextmenü(f);
    verbindeSuche(f);
    verbindeAnsichtsoptionen(f);
    verbindeDuathlonansicht(f);
    verbindeDatenEntfernen(f);
    verbindeZwischenablage(f);

    // Placing and output.
    verbindeSortierteAnsichten(f);
    verbindeDruckmarkierungen(f);
    verbindeAusgabeHandler(f);

    // Finish timing; its certificate of an arrival is printed by the output part.
    ZeitnahmeVerbinden(f);
    // The lambda only forwards the start number, time and arrival number unchanged to the output
    // part's certificate print.
    setUrkundeSofortDruckenHook([](FormZarvento& form, const QString& startnummer, const QString& zeit,
                                   const QString& einlaufNummer) {
        UrkundeSofortDrucken(form, startnummer, zeit, einlaufNummer);
    });
    // A time import that gave every runner a time ends with the age-class places.
    setPlatzAKBerechnenHook(PlatzAKBerechnen);
}
