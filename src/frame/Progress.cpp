/*
 * Computes whole-number percentages, rounding halves to even, and builds the status-panel progress
 * text from them.
 */
#include "frame/Progress.h"

namespace Progress {

int percent(long long i, long long n) {
    if (n < 1)
        return 0;
    const long long scaled = i * 100;
    long long q = scaled / n;
    long long r = scaled % n;
    if (r < 0) {  // negative i: keep r in [0, n)
        r += n;
        --q;
    }
    // Half rounds to even: 1 of 8 gives 12 remainder 4, staying 12; 3 of 8 gives 37 remainder 4,
    // becoming 38.
    if (2 * r > n || (2 * r == n && (q % 2 != 0)))
        ++q;
    return static_cast<int>(q);
}

std::optional<int> wholeTen(long long i, long long n) {
    if (n < 1)
        return std::nullopt;
    const int p = percent(i, n);
    if (p % 10 != 0)
        return std::nullopt;
    return p;
}

QString text(int percent, const QString& verb, const QString& prefix) {
    return prefix + QString::number(percent) + QStringLiteral("% ") + verb + QStringLiteral("  ");
}

} // namespace Progress
