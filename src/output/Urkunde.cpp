/*
 * Builds the RTF certificates from a template, copying it line by line with the placeholders
 * filled in. UrkundendatenAus copies one grid row's cells into Urkundendaten. UrkundeFüllen then
 * turns the name and the course into certificate form and escapes each value once. It adds the
 * walker wording, fills each line holding '#', and writes every line as Windows-1252 followed by
 * CR LF. ZieleinlaufUrkundeFüllen follows the same path but gives a value only to Zeit#.
 */
#include "output/Urkunde.h"

#include "frame/TextUtil.h"
#include "output/RtfText.h"
#include "platform/Cp1252.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <array>

namespace {

// The placeholders in the order they are tried at each place of a line ("PlatzAK#" before
// "AK#").
constexpr std::array<const char*, 10> platzhalter = {"PlatzAK#", "PlatzMW#", "PlatzTotal#", "Strecke#", "AK#",
                                                     "Zeit#",    "StartNummer#", "NameVorname#", "Verein#", "Jahr#"};
using Ersetzungen = std::array<RtfErsetzung, 10>;

// The values of the placeholders as RTF, escaped once for all lines of the template.
Ersetzungen ersetzungenAus(const std::array<QString, 10>& werte) {
    // Entry k pairs platzhalter[k] with werte[k], so callers must pass values in platzhalter's
    // order; index 5 is Zeit#.
    Ersetzungen e;
    for (size_t k = 0; k < platzhalter.size(); ++k)
        e[k] = {QLatin1String(platzhalter[k]), RtfMaskiert(werte[k])};
    return e;
}

// Every placeholder ends in '#', so a line without one cannot hold any and is returned unchanged
// without the replacement pass.
QString zeileFüllen(const QString& zeile, const Ersetzungen& ersetzungen) {
    if (!zeile.contains(QLatin1Char('#')))
        return zeile;
    return PlatzhalterEinsetzen(zeile, ersetzungen);
}

// Each line gets CR LF after it, the last one too.
QByteArray zeilenSchreiben(const QStringList& zeilen) {
    QByteArray out;
    for (const QString& z : zeilen) {
        cp1252::encodeAppend(z, out);
        out += "\r\n";
    }
    return out;
}

} // namespace

Urkundendaten UrkundendatenAus(const DataGrid& grid, int r) {
    Urkundendaten d;
    d.platz = grid.Cell(r, int(Sp::platz));
    d.platzmw = grid.Cell(r, int(Sp::platzmw));
    d.platztotal = grid.Cell(r, int(Sp::platztotal));
    d.strecke = grid.Cell(r, int(Sp::strecke));
    d.ak = grid.Cell(r, int(Sp::ak));
    d.zeit = grid.Cell(r, int(Sp::zeit));
    d.startnummer = grid.Cell(r, int(Sp::startnummer));
    d.namevorname = grid.Cell(r, int(Sp::namevorname));
    d.verein = grid.Cell(r, int(Sp::vereinort));
    d.jahr = grid.Cell(r, int(Sp::jahr));
    return d;
}

bool IstWalker(const QString& namevorname) { return namevorname.contains(QLatin1String("(Walker)")); }

// Example without walker: "Muster, Max" has the comma at 6, and " Max" + " " + "Muster" trims to
// "Max Muster". A text without a comma is only trimmed.
QString VornameName(const QString& namevorname) {
    const qsizetype komma = namevorname.indexOf(QLatin1Char(','));
    if (komma < 0)
        return namevorname.trimmed();
    if (IstWalker(namevorname)) {
        QString n = Feld(namevorname, 2, QStringLiteral(",")) + Feld(namevorname, 1, QStringLiteral(","));
        n.remove(QStringLiteral("(Walker)"));
        // Removing "(Walker)" can leave double spaces; they are collapsed until none remain.
        while (n.contains(QLatin1String("  ")))
            n.replace(QLatin1String("  "), QLatin1String(" "));
        return n.trimmed();
    }
    return (namevorname.mid(komma + 1) + QLatin1Char(' ') + namevorname.left(komma)).trimmed();
}

QString UrkundenStrecke(const QString& strecke) { return Feld(strecke, 1, QStringLiteral("/")); }

QByteArray UrkundeFüllen(const QString& vorlage, const Urkundendaten& d, bool gesamtsieger) {
    const bool walker = IstWalker(d.namevorname);
    // The values run in platzhalter's order. The course is cut at its first "/", and the name is
    // turned to first-name-first before escaping.
    const Ersetzungen werte = ersetzungenAus({d.platz, d.platzmw, d.platztotal, UrkundenStrecke(d.strecke), d.ak,
                                              d.zeit, d.startnummer, VornameName(d.namevorname), d.verein, d.jahr});
    QStringList zeilen = RtfVorlagenzeilen(vorlage);
    for (QString& z : zeilen) {
        // The walker edits run before the fill, so they match only the template's own " km /" and
        // "Gesamtwertung", never text inside the filled-in values.
        if (walker && z.contains(QLatin1String("Strecke#"))) {
            z.replace(QStringLiteral(" km /"), QStringLiteral(" km Walker /"));
            if (gesamtsieger)
                z.replace(QStringLiteral("Gesamtwertung"), QStringLiteral("Walker Gesamtwertung"));
        }
        z = zeileFüllen(z, werte);
    }
    return zeilenSchreiben(zeilen);
}

QByteArray ZieleinlaufUrkundeFüllen(const QString& vorlage, const QString& zeit) {
    std::array<QString, 10> nurZeit;
    // The other nine values stay empty, so every placeholder except Zeit# is replaced by an empty
    // escaped value.
    nurZeit[5] = zeit;
    const Ersetzungen werte = ersetzungenAus(nurZeit);
    QStringList zeilen = RtfVorlagenzeilen(vorlage);
    for (QString& z : zeilen) {
        // The labels of placing, course and bib are stripped before filling, so no label is left
        // beside its emptied placeholder.
        z.remove(QStringLiteral(". Platz"));
        z.remove(QStringLiteral("km / AK "));
        z.remove(QStringLiteral("Startnummer "));
        z = zeileFüllen(z, werte);
    }
    return zeilenSchreiben(zeilen);
}
