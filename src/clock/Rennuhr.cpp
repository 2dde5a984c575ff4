/*
 * Keeps the race clock as one reference point on a monotonic millisecond counter. The elapsed and
 * countdown texts are the distance from that point on each tick. Start, Countdown and Zeitvorgabe
 * place the point at a second of the day through referenzAufSekunde. The two display methods
 * return a text only when it differs from the last one stored in alteLabelZeit_.
 */
#include "clock/Rennuhr.h"

#include "clock/Zeitfelder.h"

namespace {

constexpr qint64 msProTag = 24LL * 3600 * 1000;
constexpr qint64 msHalberTag = msProTag / 2;

QString uhrzeitText(const QTime& zeit) { return zeit.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

Rennuhr::Rennuhr(Clock& uhr) : uhr_(uhr) { referenzAufSekunde(0, false); }

void Rennuhr::referenzAufSekunde(qint64 sekundeDesTages, bool morgenWennLängstVorbei) {
    const qint64 jetzt = uhr_.MonotonicMs();
    qint64 abstand = sekundeDesTages * 1000 - uhr_.Time().msecsSinceStartOfDay();
    // A countdown target more than half a day behind the time of day is taken as tomorrow's. At
    // 23:50 a target of 0:10 gives -85800000 ms, below -43200000, so 86400000 is added and the
    // point lies 600000 ms ahead.
    if (morgenWennLängstVorbei && sekundeDesTages >= 0 && sekundeDesTages < 24 * 3600 && abstand < -msHalberTag)
        abstand += msProTag;
    referenzMonotonMs_ = jetzt + abstand;
}

void Rennuhr::Start() {
    referenzAufSekunde(RundeGerade(uhr_.Time().msecsSinceStartOfDay() / 1000.0), false);
}

bool Rennuhr::Countdown(const QString& antwort) {
    if (antwort.isEmpty() || antwort == QLatin1String("0:00:00") || !antwort.contains(QLatin1Char(':')))
        return false;
    const auto sekunden = EingabeInSekunden(antwort);
    if (!sekunden)
        return false;
    referenzAufSekunde(RundeGerade(*sekunden), true);
    return true;
}

bool Rennuhr::Zeitvorgabe(const QString& antwort) {
    if (antwort.isEmpty() || antwort == QLatin1String("0:00:00"))
        return false;
    const auto sekunden = EingabeInSekunden(antwort);
    if (!sekunden)
        return false;
    const double jetzt = uhr_.Time().msecsSinceStartOfDay() / 1000.0;
    // At 10:00:00 with a preset of 0:05:00 the point is placed at 9:55:00, so the elapsed step at
    // once shows 0:05:00.
    referenzAufSekunde(RundeGerade(jetzt - *sekunden), false);
    return true;
}

std::optional<QString> Rennuhr::ZeitAnzeigen(bool inMinuten, bool uhrzeitModus) {
    timeSi_ = RundeGerade((uhr_.MonotonicMs() - referenzMonotonMs_) / 1000.0);
    QString labelZeit = Zeitfelder(timeSi_, inMinuten);
    if (uhrzeitModus) {
        alteLabelZeit_ = labelZeit;
        const QString uhrzeit = Uhrzeit();
        if (!inMinuten)
            return uhrzeit;
        return SplitVari(uhrzeit, 1, QStringLiteral(":")) + QLatin1Char(':') + SplitVari(uhrzeit, 2, QStringLiteral(":"));
    }
    if (labelZeit == alteLabelZeit_)
        return std::nullopt;
    labelZeit.remove(QLatin1Char('-'));
    alteLabelZeit_ = labelZeit;
    return labelZeit;
}

std::optional<QString> Rennuhr::CountdownAnzeigen(bool inMinuten) {
    timeSi_ = RundeGerade((referenzMonotonMs_ - uhr_.MonotonicMs()) / 1000.0);
    const QString labelZeit = Zeitfelder(timeSi_, inMinuten);
    // Once the target has passed, the text carries a minus sign and nothing is returned, so the
    // display keeps the last text it showed.
    const bool unverändert = labelZeit == alteLabelZeit_ || labelZeit.contains(QLatin1Char('-'));
    alteLabelZeit_ = labelZeit;
    if (unverändert)
        return std::nullopt;
    return labelZeit;
}

QString Rennuhr::Uhrzeit() { return uhrzeitText(uhr_.Time()); }
