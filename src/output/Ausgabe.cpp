/*
 * Connects the window's output commands by calling the printer, results-list and certificate
 * connectors in turn.
 */
#include "output/Ausgabe.h"

#include "output/Drucker.h"
#include "output/ErgebnislisteBefehle.h"
#include "output/UrkundeBefehle.h"

void verbindeAusgabeHandler(FormZarvento& f) {
    verbindeDruckerHandler(f);
    verbindeErgebnislisteHandler(f);
    verbindeUrkundenHandler(f);
}
