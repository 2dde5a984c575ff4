// Lets the event loop run during long loops: at most about every 50 ms, not per row.
#pragma once

#include <QtGlobal>

// Processes pending events when about 50 ms have passed since the last time; cheap otherwise.
void pumpEvents();
// Processes pending events now and restarts the 50 ms interval.
void pumpEventsNow();
// How often pumpEvents or pumpEventsNow has been called since the program started: how often a
// long loop offered the event loop a turn, whatever the machine's speed (tests judge by it).
quint64 pumpEventsCalls();

// While one lives, a run of the event loop by pumpEvents or pumpEventsNow repaints and serves
// timers but leaves user input that is still queued (keys, mouse) in the queue, in its order.
// Handlers of keys and text changes enter it: the run of the loop they make for repainting
// would otherwise deliver the keys typed after theirs first, and those would overtake the key
// being handled. Scopes nest.
class InputOrderScope {
public:
    InputOrderScope();
    ~InputOrderScope();
    InputOrderScope(const InputOrderScope&) = delete;
    InputOrderScope& operator=(const InputOrderScope&) = delete;

    static bool active();
};
