#include "frame/TimeUtil.h"

#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole number with at least `stellen` digits; a negative one with "-" before its digits.
QString MitStellen(qint64 wert, int stellen) {
    const QString ziffern = QString::number(wert < 0 ? -wert : wert).rightJustified(stellen, QLatin1Char('0'));
    return wert < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

} // namespace

double ZeitInSekunden(const QString& zeit, const QString& trennzeichen) {
    QString text = zeit;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double stunden = ZahlWert(Feld(text, 1, trennzeichen));
    const double minuten = ZahlWert(Feld(text, 2, trennzeichen));
    const double sekunden = ZahlWert(Feld(text, 3, trennzeichen));
    return stunden * 3600.0 + minuten * 60.0 + sekunden;
}

QString SekundenInZeit(double sekunden, const QString& format) {
    if (!std::isfinite(sekunden)) sekunden = 0.0;
    // A time read from a file can be far beyond any race ("99999999999999999999:00:00"); its
    // whole hours would not fit the numbers below. Such a value is held at the limit.
    constexpr double grenze = 1e15;
    sekunden = std::clamp(sekunden, -grenze, grenze);
    qint64 stunden = static_cast<qint64>(std::trunc(sekunden / 3600.0));
    double rest = sekunden - static_cast<double>(stunden) * 3600.0;
    qint64 minuten = static_cast<qint64>(std::trunc(rest / 60.0));
    rest -= static_cast<double>(minuten) * 60.0;

    if (format == QLatin1String("hh:nn:ss")) {
        const qint64 ganz = static_cast<qint64>(std::trunc(rest));
        return MitStellen(stunden, 2) + QLatin1Char(':') + MitStellen(minuten, 2) + QLatin1Char(':') +
               MitStellen(ganz, 2);
    }

    qint64 zehntel = static_cast<qint64>(RundenGerade(rest * 10.0));
    // A rest from 59.95 up rounds to a full minute: carry it rather than write "60,0".
    if (zehntel >= 600) {
        zehntel -= 600;
        if (++minuten >= 60) {
            minuten -= 60;
            ++stunden;
        }
    } else if (zehntel <= -600) {
        zehntel += 600;
        if (--minuten <= -60) {
            minuten += 60;
            --stunden;
        }
    }
    const qint64 betrag = zehntel < 0 ? -zehntel : zehntel;
    QString sek = QString::number(betrag / 10).rightJustified(2, QLatin1Char('0')) + QLatin1Char(',') +
                  QString::number(betrag % 10);
    if (zehntel < 0) sek.prepend(QLatin1Char('-'));
    return MitStellen(stunden, 1) + QLatin1Char(':') + MitStellen(minuten, 2) + QLatin1Char(':') + sek;
}

QString Zeitstempel() {
    // One reading of the clock, so date and time cannot straddle midnight.
    const QDateTime jetzt = Clock::instance().Now();
    const QString datum = jetzt.date().toString(QStringLiteral("dd.MM.yyyy")).remove(QLatin1Char('.'));
    const QString zeit = jetzt.time().toString(QStringLiteral("HH:mm:ss")).remove(QLatin1Char(':'));
    return datum + zeit;
}
