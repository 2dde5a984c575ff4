// A stand-in for the finish-line entry that a test kills at random moments: it continues the
// capture file it finds, records arrival after arrival with the program's own writer, and
// acknowledges each one on standard output once the writer has returned.
#include "absturz_zeilen.h"
#include "timing/Zeitdatei.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 1;
    const QString pfad = QString::fromLocal8Bit(argv[1]);
    const int bis = atoi(argv[2]);
    QList<Einlaufzeile> alle = ZeitdateiLesen(pfad).zeilen;
    ZeitdateiSchreiber schreiber;
    QString fehler;
    // Ready: from here on every moment is a moment of recording.
    if (::write(1, "0\n", 2) != 2) return 3;
    for (int n = int(alle.size()) + 1; n <= bis; ++n) {
        alle.append(erwarteteZeile(n));
        if (!schreiber.Anhängen(pfad, alle.last(), n - 1, [&](qsizetype i) { return alle[i]; }, &fehler)) {
            std::fprintf(stderr, "%s\n", fehler.toLocal8Bit().constData());
            return 2;
        }
        char zeile[32];
        const int länge = std::snprintf(zeile, sizeof zeile, "%d\n", n);
        if (::write(1, zeile, size_t(länge)) != länge) return 3;
    }
    return 0;
}
