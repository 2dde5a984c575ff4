// The event-type presets of the frame "Definition Veranstaltung": "5/10km", "eigener",
// "Duathlon" and "Pyramide" each set the whole race definition in one step after a question.
#pragma once

#include <QString>

class FormZarvento;

enum class Veranstaltungstyp { FünfZehnKm, Eigener, Duathlon, Pyramide };

// The grid caption after a preset: the caption cut before its first main-race part or
// reference-year part (one starting after the first character), then the preset's main-race
// part, " - Bezugsjahr AK " and the year text without surrounding blanks.
QString TitelMitHauptlauf(const QString& titel, const QString& hauptlaufTeil, const QString& jahrText);

// Runs a preset: the question (any answer but Yes changes nothing), then the year column's mode,
// duathlon mode, the display options, the output frames, the event-type view list, the bib
// ranges, the course names, the age-class ticks, the redraw of the lists, the global age-class
// definition and table (the definition box left locked) and the grid caption.
void VeranstaltungstypVorgeben(FormZarvento& f, Veranstaltungstyp typ);

void OptHauptlauf10km_Click(FormZarvento& f);
void OptHauptlaufeigene_Click(FormZarvento& f);
void OptHauptlaufDuo_Click(FormZarvento& f);
void OptHauptlaufPyramidenlauf_Click(FormZarvento& f);

// Connects the four option buttons (the user's choice only).
void verbindeVeranstaltungsvorgaben(FormZarvento& f);
