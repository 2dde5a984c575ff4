// The one-shot timer TimerPrüfeSnLauf (500 ms): switched on at start-up and after a race's
// settings are loaded; each switching-on gives exactly one tick, which switches it off.
#pragma once

class FormZarvento;

// Switches the timer on; switching it on again before it ticks still gives one tick.
void TimerPrüfeSnLaufEinschalten(FormZarvento& f);

// The tick: switches the timer off, then runs the check of the bib ranges once; while a long
// operation of the window runs (a database being read), the check waits until it has ended.
void TimerPrüfeSnLauf_Timer(FormZarvento& f);

// Connects the timer's timeout to TimerPrüfeSnLauf_Timer.
void verbindeStartnummernTimer(FormZarvento& f);
