// The arrival the crash test's child records as number n, known to both sides.
#pragma once

#include "timing/Einlaufzeile.h"

inline Einlaufzeile erwarteteZeile(int n) {
    const auto zwei = [](int wert) { return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0')); };
    return {EinlaufNummerText(n), QString::number(n),
            QStringLiteral("0:") + zwei(n / 600 % 60) + QLatin1Char(':') + zwei(n / 10 % 60) + QLatin1Char(',') +
                QString::number(n % 10),
            n % 7 == 0 ? QStringLiteral("Müde") : QString(), QStringLiteral("09:30:00")};
}
