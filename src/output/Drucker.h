// The two chosen printers (printer 1 for results lists, printer 2 for certificates), the
// default-printer switch, and handing a written document to the print queue or to the word
// processor.
#pragma once

#include <QString>

#include <functional>

class FormZarvento;

// Makes the printer the default printer of this user (checked against the installed queues).
// False, without a message, when it is not installed or the switch fails.
bool SetDefaultPrinter(const QString& sPrinterName);
// True when the lowest bit is 0 (0 and 2 are even, 1 and -3 are not).
bool EvenNumber(qint64 zahl);

// The combo choices: DruckerEins / DruckerZwei take the chosen name.
void ComboPrinterEins_Click(FormZarvento& f);
void ComboPrinterZwei_Click(FormZarvento& f);
// The tool tips of the list and certificate frames name the current printers.
QString ListenrahmenTooltip();
QString UrkundenrahmenTooltip();

// How a failed print is reported: a message box (commands the user started), or the status bar
// only (the finish line, where a box would take the bib entry's focus).
enum class Druckmeldung { Dialog, Statusleiste };

// Queues the written document for the printer; the file may be rewritten at once afterwards.
// Returns at once. danach runs when the job has reached the printer or failed (ok false); a
// failure is reported as given. Several failures reported together show one message.
void DokumentDrucken(FormZarvento& f, const QString& pfad, const QString& drucker, const QString& titel,
                     std::function<void(bool ok)> danach = {}, Druckmeldung meldung = Druckmeldung::Dialog);

// Shows the failures reported so far and not yet shown, now (closing the program waits for the
// queue and must not end before the message).
void OffeneDruckfehlerZeigen();

// Opens the document in the configured word processor (txtWinWord, the path as one argument);
// without one that starts, the desktop opens it with its program for RTF.
void InTextverarbeitungÖffnen(FormZarvento& f, const QString& pfad);

// Connects the printer combos and the frames' tool tips.
void verbindeDruckerHandler(FormZarvento& f);
