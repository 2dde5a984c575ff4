// What the race clock counts: one reference moment and the two steps that turn it into the
// display text at every tick.
//
// The reference is held as a moment on the monotonic clock, which also counts while the machine
// sleeps. Each command takes it from the time of day at that moment (the start's whole second,
// the countdown's target, now minus a preset), so the digits stay aligned to the seconds of the
// machine's clock; from then on only the monotonic clock counts, so a change of the machine's
// clock cannot change the elapsed time or the countdown, and midnight is no jump: a race that
// runs over midnight goes on counting up.
#pragma once

#include "platform/Clock.h"

#include <QString>

#include <optional>

class Rennuhr {
public:
    // The reference starts at the last midnight, as before any command.
    explicit Rennuhr(Clock& uhr);

    // Elapsed time from now: the reference is the current second of the time of day.
    void Start();
    // Countdown to the time of day typed in the answer; returns false (and keeps the reference)
    // for an empty answer, "0:00:00", an answer without ":" or a malformed one. A target more than
    // twelve hours behind the time of day is that time on the next day (a start after midnight).
    bool Countdown(const QString& antwort);
    // Elapsed time going on from the typed time; returns false (and keeps the reference) for an
    // empty answer, "0:00:00" or a malformed one.
    bool Zeitvorgabe(const QString& antwort);

    // Elapsed step: the display's new text, or nothing when the display stays as it is. In clock
    // mode the text is the time of day (hours and minutes only with the minutes display).
    std::optional<QString> ZeitAnzeigen(bool inMinuten, bool uhrzeitModus);
    // Countdown step: the display's new text, or nothing when it is unchanged or the target has
    // passed (the display then stays at "0:00:00").
    std::optional<QString> CountdownAnzeigen(bool inMinuten);

    // The time of day as text, "HH:mm:ss".
    QString Uhrzeit();
    // Seconds elapsed (elapsed step) or remaining (countdown step) at the last tick.
    qint64 TimeSi() const { return timeSi_; }

private:
    // Sets the reference to the moment the time of day shows `sekundeDesTages`, seen from now.
    void referenzAufSekunde(qint64 sekundeDesTages, bool morgenWennLängstVorbei);

    Clock& uhr_;
    qint64 referenzMonotonMs_ = 0;
    qint64 timeSi_ = 0;
    QString alteLabelZeit_;
};
