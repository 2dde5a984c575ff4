/*
 * Converts tester action sequences to and from text, and draws random ones from a seed. The arten
 * table gives each kind a weight. ZufallsAblauf picks kinds in proportion to these weights, and
 * Aktionsarten exposes the names so AktionLesen can reject unknown kinds. AblaufText and
 * AblaufLesen write and parse whole regression files, using AktionText and AktionLesen for each
 * action line.
 */
#include "Ablauf.h"

#include <QRandomGenerator>

namespace {

// Kinds with their weights in a random sequence: arrivals and corrections of a running
// capture come often, so that a sequence reaches deep into a capture.
struct Art {
    const char* name;
    int gewicht;
};
// The weights sum to 94, so "einlauf" is drawn 14 times in 94. ZufallsAblauf walks this table in
// order, so reordering or reweighting entries changes the actions a given seed produces.
constexpr Art arten[] = {
    {"neue_zeile", 4},           {"zelle_aendern", 4},      {"zeile_loeschen", 2},
    {"kopf_klick", 3},           {"suche_name", 4},         {"suche_startnummer", 3},
    {"anmeldung_einfuegen", 5},  {"anmeldung_alles", 4},    {"anmeldung_eintragen", 5},
    {"zwischenablage", 3},       {"ansicht", 3},            {"daten_entfernen", 2},
    {"speichern_oeffnen", 2},    {"zeitnahme_start", 4},    {"einlauf", 14},
    {"zeit_kopf_klick", 3},      {"zeit_einfuegen", 3},     {"zeit_loeschen", 2},
    {"zeit_verschieben", 2},     {"zeit_einlauf_aendern", 3}, {"zeit_startnummer_aendern", 2},
    {"zeitnahme_ende", 4},       {"neustart", 2},           {"zeitimport", 2},
    {"drucken", 2},              {"druck_markieren", 2},    {"platte_voll", 3},
    {"absturz", 2},
};

}  // namespace

const QStringList& Aktionsarten() {
    // The list is built once, on the first call, and shared by later calls.
    static const QStringList namen = [] {
        QStringList n;
        for (const Art& a : arten) n << QString::fromLatin1(a.name);
        return n;
    }();
    return namen;
}

QString AktionText(const Aktion& aktion) {
    return QStringLiteral("%1 %2 %3").arg(aktion.art).arg(aktion.a).arg(aktion.b);
}

std::optional<Aktion> AktionLesen(const QString& zeile) {
    // simplified collapses runs of whitespace, so "  einlauf   3 " gives ["einlauf", "3"]. Numbers
    // left out keep their default 0.
    const QStringList teile = zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.size() > 3 || !Aktionsarten().contains(teile[0])) return std::nullopt;
    Aktion a;
    a.art = teile[0];
    bool ok = true;
    if (teile.size() > 1) a.a = teile[1].toInt(&ok);
    if (ok && teile.size() > 2) a.b = teile[2].toInt(&ok);
    // A non-numeric a or b rejects the whole line rather than storing 0.
    if (!ok) return std::nullopt;
    return a;
}

Ablauf ZufallsAblauf(quint32 seed, int länge) {
    QRandomGenerator zufall(seed);
    int summe = 0;
    for (const Art& a : arten) summe += a.gewicht;
    Ablauf ablauf;
    ablauf.seed = seed;
    for (int i = 0; i < länge; ++i) {
        // Example: wahl 9 skips neue_zeile (9−4=5) and zelle_aendern (5−4=1); 1 is below 2, so the
        // kind is zeile_loeschen. The loop always stops inside the table because wahl starts below
        // summe.
        int wahl = int(zufall.bounded(summe));
        const Art* art = arten;
        while (wahl >= art->gewicht) {
            wahl -= art->gewicht;
            ++art;
        }
        // The two numbers are drawn after the kind, each from 0 to 999. Keeping this draw order
        // keeps replays of a seed identical.
        ablauf.aktionen.append({QString::fromLatin1(art->name), int(zufall.bounded(1000)), int(zufall.bounded(1000))});
    }
    return ablauf;
}

QString AblaufText(const Ablauf& ablauf, const QStringList& kommentar) {
    QString text;
    for (const QString& zeile : kommentar) text += QStringLiteral("# ") + zeile + QLatin1Char('\n');
    text += QStringLiteral("seed %1\n").arg(ablauf.seed);
    for (const Aktion& a : ablauf.aktionen) text += AktionText(a) + QLatin1Char('\n');
    return text;
}

std::optional<Ablauf> AblaufLesen(const QString& text, QString* fehler) {
    Ablauf ablauf;
    bool seedGelesen = false;
    int nummer = 0;
    // Lines are split on LF only. trimmed then removes a trailing CR, so CRLF files parse too.
    // nummer counts every line, including blanks and comments, so error messages match the file's
    // line numbers.
    for (const QString& roh : text.split(QLatin1Char('\n'))) {
        ++nummer;
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) continue;
        if (zeile.startsWith(QStringLiteral("seed "))) {
            bool ok = false;
            // When several seed lines appear, the last one wins.
            ablauf.seed = zeile.mid(5).trimmed().toUInt(&ok);
            if (!ok) {
                if (fehler) *fehler = QStringLiteral("Zeile %1: kein Seed: %2").arg(nummer).arg(zeile);
                return std::nullopt;
            }
            seedGelesen = true;
            continue;
        }
        const std::optional<Aktion> a = AktionLesen(zeile);
        if (!a) {
            if (fehler) *fehler = QStringLiteral("Zeile %1: keine Aktion: %2").arg(nummer).arg(zeile);
            return std::nullopt;
        }
        ablauf.aktionen.append(*a);
    }
    // A file of actions with no seed line is rejected, since the seed also builds the starting
    // runner database.
    if (!seedGelesen) {
        if (fehler) *fehler = QStringLiteral("kein \"seed\"");
        return std::nullopt;
    }
    return ablauf;
}
