// Connects the output controls of the main window: printers, results lists and the
// registration list, certificates and the bib box.
#pragma once

class FormZarvento;

void verbindeAusgabeHandler(FormZarvento& f);
