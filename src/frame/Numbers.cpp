#include "frame/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

double ZahlWert(QStringView text) {
    // Collect the characters that belong to the number, skipping the ignored white space.
    QString zahl;
    bool vorzeichenErlaubt = true;
    bool punktGesehen = false;
    bool zifferGesehen = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        if (vorzeichenErlaubt && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            zahl += c;
            vorzeichenErlaubt = false;
            continue;
        }
        vorzeichenErlaubt = false;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            zahl += c;
            zifferGesehen = true;
        } else if (c == QLatin1Char('.') && !punktGesehen) {
            zahl += c;
            punktGesehen = true;
        } else {
            break;
        }
    }
    if (!zifferGesehen) return 0.0;
    if (zahl.endsWith(QLatin1Char('.'))) zahl.chop(1);  // "12." is 12
    bool ok = false;
    const double wert = zahl.toDouble(&ok);  // QString::toDouble always reads the C form
    return ok && std::isfinite(wert) ? wert : 0.0;
}

double RundenGerade(double wert) {
    if (!std::isfinite(wert)) return wert;
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    // Binary noise of a decimal half (0.35 * 10) is far below this; real data never comes that
    // close. The tolerance grows with the value but stays far below a half, so large whole
    // numbers never count as halves.
    const double toleranz = std::min(1e-6, 1e-12 * std::max(1.0, std::fabs(wert)));
    if (std::fabs(rest - 0.5) <= toleranz) {
        return std::fmod(unten, 2.0) == 0.0 ? unten : unten + 1.0;
    }
    return rest < 0.5 ? unten : unten + 1.0;
}

double RundenGeradeZehntel(double wert) {
    if (!std::isfinite(wert)) return wert;
    return RundenGerade(wert * 10.0) / 10.0;
}

qint32 GanzzahlGerade(double wert) {
    if (std::isnan(wert)) return 0;
    const double r = RundenGerade(wert);
    if (r >= static_cast<double>(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (r <= static_cast<double>(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}
