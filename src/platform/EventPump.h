// Lets the event loop run during long loops: at most about every 50 ms, not per row.
#pragma once

// Processes pending events when about 50 ms have passed since the last time; cheap otherwise.
void pumpEvents();
// Processes pending events now and restarts the 50 ms interval.
void pumpEventsNow();
