// The change of the main tab: every change stores the program settings, clears the runner
// counts, takes over the reference year into Bezugsjahr and the grid's title, checks the
// configured paths and prepares the tab now shown. Opening the timing tab resets its start
// time, puts the time-capture file into the work folder and hands over to the capture
// preparation.
#pragma once

#include <QString>

class FormZarvento;

// The year label in the title of Grid1.
QString BezugsjahrTitelmarke();
// The title with its year part renewed: the text before the year label (when the label stands
// after the first character), the label and the trimmed year text; otherwise the label and
// the year are appended to the whole title.
QString TitelMitBezugsjahr(const QString& titel, const QString& jahrText);

// The handler of every reported change of the main tab. Does nothing while the tab strip is
// disabled. A change the handler itself causes (the year check selects the settings tab) is
// not handled a second time; the handler finishes for the tab then shown.
void sevTabStrip1_TabClick(FormZarvento& f);

// The change handlers of the three boxes of the first start time: each enables the button
// that takes the start time over.
void StartUhrzeitH_Change(FormZarvento& f);
void StartUhrzeitMin_Change(FormZarvento& f);
void StartUhrzeitSec_Change(FormZarvento& f);

// The capture preparation the timing tab hands over to once it is reset. The finish timing
// sets it when it is wired; until then opening the tab prepares nothing further.
void setZeitmessungVorbereiten(void (*vorbereiten)(FormZarvento&));

// Connects the tab handler to the main tab strip and the start-time boxes' change handlers.
// Runs after the window is built, so building it ran no handler.
void verbindeTabwechsel(FormZarvento& f);
