#include "timing/ZeitdateiEditorLesen.h"

#include "platform/TextFile.h"

#include <algorithm>

bool ZeitdateiEditorLesen(const QString& pfad, ZeitdateiInhalt& inhalt, QString* fehler,
                          const Lesefortschritt& fortschritt, qint64 stückgröße) {
    stückgröße = std::max<qint64>(1, stückgröße);
    // The work is counted over the three passes, by the size the check found (a capture that
    // goes on meanwhile may add a little, which counts as done).
    qint64 größe = 0;
    qint64 erledigt = 0;
    const auto melden = [&](qint64 bis) {
        erledigt = std::min(std::max(bis, erledigt), 3 * größe);
        if (fortschritt) fortschritt(erledigt, 3 * größe);
    };
    {
        // The import's check, with the import's messages: nothing of the file is taken before
        // it has been gone over whole.
        textfile::LineFile prüfung(pfad, stückgröße);
        const bool lesbar = prüfung.open(fehler, [&](qint64 geprüft, qint64 dateigröße) {
            größe = dateigröße;
            melden(geprüft);
        });
        if (!lesbar) return false;
        größe = prüfung.size();
    }
    // The reader tells 0 bytes read while it judges the encoding, after every piece of that.
    qint64 kodierungsstücke = 0;
    ZeitdateiInhalt gelesen = ZeitdateiLesen(pfad, EinlaufEmpfänger(), [&](qint64 bytes, qint64) {
        if (bytes == 0)
            melden(größe + std::min(++kodierungsstücke * stückgröße, größe));
        else
            melden(2 * größe + std::min(bytes, größe));
    }, stückgröße);
    if (!gelesen.gelesen) {
        if (fehler) *fehler = gelesen.fehler;
        return false;
    }
    inhalt = std::move(gelesen);
    return true;
}
