/*
 * Reads a registration e-mail into Anmeldedaten and builds or splits the name and course texts the
 * registration window uses. AnmeldemailLesen first makes all line ends the same, then matches each
 * line's key against a fixed table of member pointers. After that it derives walker and strecke
 * from their raw values through GeschlechtsEndung and StreckeAusAnmeldung. NameTeileAus and
 * NamevornameAus go the two ways between a row's "Name, Vorname (Walker)" text and its parts.
 */
#include "database/Anmeldemail.h"

#include "frame/TextUtil.h"

#include <QStringList>

std::optional<Anmeldedaten> AnmeldemailLesen(const QString& text) {
    if (!text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char(':')))
        return std::nullopt;
    QString t = text;
    // This turns an existing "\r\n" into "\r\r\n", which the next replace takes back. "a\r\nb\nc"
    // becomes "a\r\r\nb\r\nc" and then "a\r\nb\r\nc".
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    t.replace(QLatin1String("\r\r"), QLatin1String("\r"));
    Anmeldedaten d;
    const QString doppelpunkt = QStringLiteral(":");
    // Pairs each key with a pointer to its member, so one loop can fill any field. The break stops
    // at the first key that matches.
    const struct {
        const char* key;
        QString Anmeldedaten::*feld;
    } schlüssel[] = {
        {"Laufveranstaltung", &Anmeldedaten::laufveranstaltung},
        {"Name", &Anmeldedaten::name},
        {"Vorname", &Anmeldedaten::vorname},
        {"Geburtsdatum", &Anmeldedaten::geburtsdatum},
        {"Geschlecht", &Anmeldedaten::geschlecht},
        {"Verein", &Anmeldedaten::verein},
        {"Walker", &Anmeldedaten::walker},
        {"Strecke", &Anmeldedaten::strecke},
        {"EMail", &Anmeldedaten::email},
    };
    for (const QString& zeile : t.split(QLatin1String("\r\n"))) {
        const QString key = Feld(zeile, 1, doppelpunkt);
        for (const auto& s : schlüssel) {
            if (key == QLatin1String(s.key)) {
                d.*(s.feld) = Feld(zeile, 2, doppelpunkt);
                // Counts every recognised line, so a key given twice is counted twice.
                ++d.schlüssel;
                break;
            }
        }
    }
    // This runs even when no Walker line was read, so an empty value also becomes "Falsch".
    d.walker = d.walker == QLatin1String("ja") ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    d.strecke = StreckeAusAnmeldung(d.strecke, GeschlechtsEndung(d.geschlecht));
    return d;
}

QString GeschlechtsEndung(const QString& geschlecht) {
    return geschlecht.startsWith(QLatin1Char('m')) ? QStringLiteral("/m") : QStringLiteral("/w");
}

QString StreckeAusAnmeldung(const QString& strecke, const QString& endung) {
    // "km" is tested first because it holds an "m": splitting "10 km" at "m" would leave "10 k".
    const QString trenner = strecke.contains(QLatin1String("km")) ? QStringLiteral("km") : QStringLiteral("m");
    return BlanksEntfernt(Feld(strecke, 1, trenner)) + endung;
}

NameTeile NameTeileAus(const QString& namevorname) {
    const QString komma = QStringLiteral(",");
    NameTeile t{Feld(namevorname, 1, komma), Feld(namevorname, 2, komma)};
    // The marker is removed before trimming, so "Anna (Walker)" gives "Anna".
    if (t.vorname.contains(QLatin1String("(Walker)")))
        t.vorname = BlanksEntfernt(QString(t.vorname).remove(QLatin1String("(Walker)")));
    return t;
}

QString NamevornameAus(const QString& name, const QString& vorname, const QString& walker) {
    QString n = name + QStringLiteral(", ") + vorname;
    if (walker == QLatin1String("Wahr"))
        n += QStringLiteral(" (Walker)");
    return n;
}
