// The timing tab: preparing, reading back, starting, showing the clock, ending, backing up and
// continuing a capture; the finish-line entry; the time-entry grid with its corrections; the
// start times and start groups. Handlers are named after their control and event.
#pragma once

#include "timing/Einlaufzeile.h"

#include <QList>
#include <QString>

#include <functional>

class DataGrid;
struct DropDownList;
class FormZarvento;
struct Startgruppen;

// ---- capture life cycle --------------------------------------------------------------------------
void ZeitmessungVorbereiten(FormZarvento& f);
void ZeiteingabeUhrzeitStart_Click(FormZarvento& f);
void Timer1_Timer(FormZarvento& f);
void LaufzeitAnzeigen(FormZarvento& f);
void ZeiteingabeEnde_Click(FormZarvento& f);
void ZeiteingabeSpeichernA_Click(FormZarvento& f);
void ZeitmessungForsetzen_Click(FormZarvento& f);
void ZeiteingabeLaufwerk_Change(FormZarvento& f);
void Drive1_Change(FormZarvento& f);
void Drive2_Change(FormZarvento& f);
// The list of a drive box: the mounted volumes that can be written, as they are now.
void Drive1_ListeAktualisieren(DropDownList& liste);
// Fills both drive boxes, and has each build its list anew whenever it opens.
void LaufwerkslisteFüllen(FormZarvento& f);
// Brings the capture file up to the grid when it fell behind (a failed write). False while
// that fails: the grid then holds arrivals the file lacks.
bool ZeitnahmeAufDatenträger(FormZarvento& f);
// Before the program ends: the capture file brought up to the grid, or, while that fails, the
// question whether to end anyway. True when the program may end.
bool ZeitnahmeVorDemEndeSichern(FormZarvento& f);
// True while a capture holds the program on the timing tab: from the start until its end is
// complete, also when an end stopped half-way (a backup that failed) and waits for a second
// "Zeitmessung beenden". Nothing may take the program elsewhere meanwhile.
bool ZeitnahmeHältProgramm(FormZarvento& f);
// "Zeitmessdatei "<file>" nach <backup folder> sichern".
QString SicherungsText(FormZarvento& f);

// ---- finish-line entry ---------------------------------------------------------------------------
void ZeiteingabeEingabeStartnummer_Enter(FormZarvento& f);
void ZeiteingabeEingabeStartnummer_Change(FormZarvento& f);

// ---- time-entry grid -----------------------------------------------------------------------------
void ZeiteingabeGridEinrichten(FormZarvento& f);
void GridZeiteingabeDatenbank_AfterEdit(FormZarvento& f);
void GridZeiteingabeDatenbank_MouseUp(FormZarvento& f, int zeile);
void GridZeiteingabeDatenbank_SearchChange(FormZarvento& f, int spalte);
void GridZeiteingabeDatenbank1Startzeit_Click(FormZarvento& f);
void GridZeiteingabeDatenbank2Startzeit_Click(FormZarvento& f);
void GridZeiteingabeDatenbankZeileEinfügen_Click(FormZarvento& f);
void GridZeiteingabeDatenbankZeileLöschen_Click(FormZarvento& f);
// The arrivals the grid holds, in display order.
QList<Einlaufzeile> ZeiteingabeZeilen(const DataGrid& grid);
// The arrival of the grid's row i + 1 (the writers count from 0), read when asked.
std::function<Einlaufzeile(qsizetype)> ZeiteingabeZeile(const DataGrid& grid);
// Writes the whole grid into the capture file (after a correction). A failure is shown on the
// tab without stopping anything.
bool ZeitdateiNeuSchreiben(FormZarvento& f);

// ---- start times and start groups ----------------------------------------------------------------
void ErsteZeitÜbernehmen_Click(FormZarvento& f);
void chkZweiteStartUhrzeit_Click(FormZarvento& f);
void ZweiteStartUhrzeit_Change(FormZarvento& f);
void ZweiteZeitÜbernehmen_Click(FormZarvento& f);
void ZweiteZeitVonUhrzeit_Click(FormZarvento& f);
// The start groups as the tab's box and range fields set them now.
Startgruppen StartgruppenDesTabs(FormZarvento& f);

// ---- the clock of the capture --------------------------------------------------------------------
// Net times are measured on the monotonic clock from the first start (the boot-time clock: it
// also counts while the machine sleeps). The reference is taken from the wall clock when a
// capture's start is set (start command, a read-back, a start typed before the capture): the
// monotonic reading that belongs to the start's whole second is kept, and from then on neither a
// change of the machine's time of day nor a closed lid moves any net time.
void StartbezugSetzen(double startSekunde);
// A first start typed by hand while the capture runs: the reference moves by the difference of
// the two starts, so later arrivals count from the new start on the same monotonic clock.
void StartbezugVerschieben(double alteStartSekunde, double neueStartSekunde);
// The capture has no reference any more (a new capture is prepared).
void StartbezugVergessen();
// Seconds since the first start, from the given monotonic reading.
double SekundenSeitStart(double monotonisch);
// The time of day "now" in seconds since midnight. While a capture runs it is the first start
// plus the monotonic time since it, so that a start taken from the clock ("von Zeit") lies on the
// capture's own time line even after the machine's clock was changed; otherwise the wall clock.
double JetztTagessekunde();

// ---- messages that never stop the entry ----------------------------------------------------------
// A failure is shown on the timing tab (and in status panel 2) until the same kind of work
// succeeds again: a written capture file does not hide a failed backup.
enum class Meldungsart { Zeitdatei, Sicherung };
void ZeitnahmeMeldungZeigen(FormZarvento& f, Meldungsart art, const QString& text);
void ZeitnahmeMeldungLöschen(FormZarvento& f, Meldungsart art);
// Clears both kinds (a new capture).
void ZeitnahmeMeldungenLöschen(FormZarvento& f);

// Connects every control of the timing tab and hands the capture preparation to the tab switch.
void ZeitnahmeVerbinden(FormZarvento& f);
