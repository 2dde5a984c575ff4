/*
 * Converts between seconds and the race clock's display text, reads a typed "h:m:s" answer into
 * seconds, and works out the display's font factor and size. EingabeInSekunden cuts its answer
 * into fields with SplitVari and checks each one with zahl before adding them up; Zeitfelder pads
 * minutes and seconds through zweistellig. No function keeps state between calls.
 */
#include "clock/Zeitfelder.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

// Rounds through floor and the fraction left over, so negative values work too: -2.5 gives unten
// -3 and rest 0.5, and -3 is odd, so the result is -2.
qint64 RundeGerade(double wert) {
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    qint64 ganz = qint64(unten);
    if (rest > 0.5 || (rest == 0.5 && (ganz % 2) != 0))
        ++ganz;
    return ganz;
}

namespace {

// Format "00": at least two digits, a minus sign in front of them.
QString zweistellig(qint64 wert) {
    // The sign is set aside before padding: -5 would otherwise give "-5", which is already two
    // characters long, instead of "-05".
    const QString ziffern = QString::number(wert < 0 ? -wert : wert).rightJustified(2, QLatin1Char('0'));
    return wert < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

std::optional<double> zahl(const QString& feld) {
    // Accepts an optional sign, then digits with an optional decimal part, or a decimal mark
    // followed by digits ("1,", ",5"). It rejects the empty text, inner spaces, exponents and a
    // second decimal mark. Being static, the pattern is built only once.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!form.match(feld).hasMatch())
        return std::nullopt;
    QString text = feld;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

}  // namespace

QString Zeitfelder(qint64 sekunden, bool inMinuten) {
    if (inMinuten) {
        // With 7380 seconds: 7380 / 60 = 123 minutes and 7380 - 7380 = 0 seconds, giving "123:00".
        const qint64 minuten = sekunden / 60;
        return QString::number(minuten) + QLatin1Char(':') + zweistellig(sekunden - 60 * minuten);
    }
    // With 3725 seconds: 1 hour, (3725 - 3600) / 60 = 2 minutes, 125 - 120 = 5 seconds, giving
    // "1:02:05".
    const qint64 stunden = sekunden / 3600;
    const qint64 minuten = (sekunden - 3600 * stunden) / 60;
    const qint64 rest = sekunden - 3600 * stunden - 60 * minuten;
    return QString::number(stunden) + QLatin1Char(':') + zweistellig(minuten) + QLatin1Char(':') + zweistellig(rest);
}

QString SplitVari(const QString& text, int spalte, const QString& trenner) {
    if (spalte < 1 || trenner.isEmpty())
        return {};
    QString ohneTab = text;
    ohneTab.remove(QLatin1Char('\t'));
    const QStringList felder = ohneTab.split(trenner);
    if (spalte > felder.size())
        return {};
    return felder.at(spalte - 1).trimmed();
}

std::optional<double> EingabeInSekunden(const QString& antwort) {
    // An empty or missing field fails the pattern in zahl, so "5:00" has no third field and is
    // refused. "1,5:0:0" gives 1.5 * 3600 = 5400.
    const auto stunden = zahl(SplitVari(antwort, 1, QStringLiteral(":")));
    const auto minuten = zahl(SplitVari(antwort, 2, QStringLiteral(":")));
    const auto sekunden = zahl(SplitVari(antwort, 3, QStringLiteral(":")));
    if (!stunden || !minuten || !sekunden)
        return std::nullopt;
    const double summe = *stunden * 3600 + *minuten * 60 + *sekunden;
    // A reference second is a 32-bit number; a larger answer is refused like a malformed one
    // instead of overflowing.
    if (!std::isfinite(summe) || std::fabs(summe) > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return summe;
}

int FaktorBeimAnpassen(bool inMinuten, bool uhrzeitModus) {
    if (!uhrzeitModus)
        return FaktorStundenMinutenSekunden;
    return inMinuten ? FaktorMinutenSekunden : FaktorUhrzeitMitSekunden;
}

// A display 7200 twips wide with factor 200 gives 7200 * 200 / 12000 = 120 points.
double Schriftgröße(double breiteTwips, int faktor) { return breiteTwips * faktor / 12000.0; }
