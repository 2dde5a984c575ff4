// The certificate commands of the certificate frame: certificates for the selected rows, the
// rows marked for printing or the bib in the bib box, made and opened in the word processor
// ("Urkunde erstellen") or printed on printer 2 ("Sofortdruck", Enter in the bib box).
#pragma once

#include <QString>

class FormZarvento;

// The certificate file of the work folder, written anew for every certificate.
QString UrkundePfad();

// The driver: checks, question, one certificate per chosen row, printer switch and back.
void UrkundenDrucken(FormZarvento& f);
// One certificate for grid row r from the template text. False when it was skipped as
// printed before (or queued and not yet at the printer) or could not be written. With
// markeVerbrauchen the row's mark for printing is cleared when it counts as printed: at once
// when skipped or opened for editing, when the printer took the job when printed.
bool UrkundeErzeugen(FormZarvento& f, int r, const QString& vorlage, bool markeVerbrauchen = false);

void cmdErzeugenUrkunde_Click(FormZarvento& f);
void cmdSofortDruckenUrkunde_Click(FormZarvento& f);

// The bib box.
void txtStartnummerDrucken_GotFocus(FormZarvento& f);
void txtStartnummerDrucken_Change(FormZarvento& f);
void txtStartnummerDrucken_KeyPress(FormZarvento& f, int key);
void cmdDruckenNächste_Click(FormZarvento& f);
void cmdDruckenVorherige_Click(FormZarvento& f);

void verbindeUrkundenHandler(FormZarvento& f);
