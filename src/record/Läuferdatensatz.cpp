/*
 * Defines the twenty columns of the runner grid and the rules that read courses, walker names,
 * birth years and times out of its text cells. The static table from Läuferspalten is the one
 * source for SpaltenAnlegen, which creates the columns, for AnzeigeNachEinlesen, which orders them
 * and sets their visibility, and for LäuferSpaltenKey, which maps a creation number to its key.
 * The numeric rules all go through Zellenzahl: GeburtsjahrAus reads a year with it, and
 * ZeitfelderAus reads minutes and seconds with it for the time check. The selection colour of the
 * grid follows the fehler cell of its current row.
 */
#include "record/Läuferdatensatz.h"


#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "platform/grid/DataGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

const std::array<LäuferSpalte, LäuferSpaltenAnzahl>& Läuferspalten() {
    using K = GridColumn::Kind;
    // Built once, on the first call, as a function-local static. Entry i must be creation number i
    // + 1 of the Sp enum, because LäuferSpaltenKey and AnzeigeNachEinlesen index it with nummer -
    // 1. The fields follow the order of LäuferSpalte: key, caption, width, alignment, visible,
    // kind, headerAlignment, reserved, numericSort.
    static const std::array<LäuferSpalte, LäuferSpaltenAnzahl> spalten{{
        {"checkdruck", QString(), 600, 2, true, K::CheckBox, 2, 2, false},
        {"platz", QStringLiteral("Platz AK"), 800, 2, true, K::Text, 2, 0, true},
        {"startnummer", QStringLiteral("Start-Nr"), 750, 2, true, K::Text, 2, 0, true},
        {"strecke", QStringLiteral("Strecke"), 800, 2, true, K::CourseList, 2, 0, false},
        {"namevorname", QStringLiteral("Name, Vorname"), 3000, 0, true, K::Text, 0, 0, false},
        {"jahr", QStringLiteral("Jahr"), 1000, 2, true, K::Text, 2, 0, false},
        {"vereinort", QStringLiteral("Verein, Ort"), 3000, 0, true, K::ClubList, 0, 0, false},
        {"zeit", QStringLiteral("Zeit"), 800, 2, true, K::Text, 2, 0, false},
        {"ak", QStringLiteral("AK"), 800, 2, true, K::Text, 2, 0, false},
        {"platzmw", QStringLiteral("Platz m/w"), 900, 2, true, K::Text, 2, 0, true},
        {"fehler", QStringLiteral("Fehlerbeschreibung"), 2000, 0, true, K::Text, 2, 0, false},
        {"platztotal", QStringLiteral("Platz total"), 900, 2, true, K::Text, 2, 0, true},
        {"nurstrecke", QStringLiteral("Strecke"), 800, 2, false, K::Text, 2, 0, false},
        {"gedruckt", QStringLiteral("gedruckt"), 800, 2, true, K::CheckBox, 2, 0, false},
        {"walker", QStringLiteral("Walker"), 800, 2, false, K::CheckBox, 2, 0, false},
        {"name_bike", QStringLiteral("Teilnehmer Bike"), 3000, 0, false, K::Text, 2, 0, false},
        {"name_run", QStringLiteral("Teilnehmer Run"), 3000, 0, false, K::Text, 2, 0, false},
        {"bike_time", QStringLiteral("Bike"), 800, 2, false, K::Text, 2, 0, false},
        {"run_time", QStringLiteral("Run"), 800, 2, false, K::Text, 2, 0, false},
        {"end_time", QStringLiteral("Endzeit"), 800, 2, false, K::Text, 2, 0, false},
    }};
    return spalten;
}

QString LäuferSpaltenKey(int nummer) {
    // The range check keeps the array index valid: 1 gives index 0 ("checkdruck") and 20 gives
    // index 19 ("end_time"). 0, a negative number or 21 gives the empty string.
    if (nummer < 1 || nummer > LäuferSpaltenAnzahl)
        return QString();
    return QString::fromLatin1(Läuferspalten()[size_t(nummer - 1)].key);
}

void SpaltenAnlegen(DataGrid& grid) {
    // The columns are added in table order, so the grid's creation numbers are the Sp values.
    for (const LäuferSpalte& s : Läuferspalten())
        grid.AddColumn(QString::fromLatin1(s.key), s.caption, s.width, s.alignment, s.visible, s.kind,
                       s.headerAlignment, s.reserved, s.numericSort);
}

void Grid1SpaltenAnlegen(FormZarvento& f) { SpaltenAnlegen(*f.Grid1); }

void AnzeigeNachEinlesen(DataGrid& grid) {
    // These twelve are creation numbers 1, 4, 9, 2, 8, 10, 12, 5, 6, 7, 3 and 11. The loop below
    // appends the missing 13 to 20 in ascending order.
    static const int vorn[] = {Sp::checkdruck, Sp::strecke,    Sp::ak,          Sp::platz,
                               Sp::zeit,       Sp::platzmw,    Sp::platztotal,  Sp::namevorname,
                               Sp::jahr,       Sp::vereinort,  Sp::startnummer, Sp::fehler};
    std::vector<int> reihenfolge(std::begin(vorn), std::end(vorn));
    for (int n = 1; n <= LäuferSpaltenAnzahl; ++n)
        if (std::find(reihenfolge.begin(), reihenfolge.end(), n) == reihenfolge.end())
            reihenfolge.push_back(n);
    // Placing the columns one after the other from the left gives exactly this order, since
    // each move only shifts the columns not yet placed.
    for (size_t i = 0; i < reihenfolge.size(); ++i) {
        const int nummer = reihenfolge[i];
        // A grid that has fewer columns than the table is only given the positions of the columns
        // it has. The other positions are skipped, not shifted.
        if (nummer > grid.Cols())
            continue;
        grid.setColumnPosition(nummer, int(i) + 1);
        // Visibility comes from the table on every pass, so a column the user hid or showed goes
        // back to its state at creation.
        grid.setColumnVisible(nummer, Läuferspalten()[size_t(nummer - 1)].visible);
    }
}

QString NurStreckeAus(const QString& strecke) {
    const qsizetype schräg = strecke.indexOf(u'/');
    // indexOf gives -1 when there is no slash and 0 when the slash is the first character, so both
    // cases give an empty result. For "10/m" the slash is at 2, which gives "10".
    return schräg >= 1 ? strecke.left(schräg) : QString();
}

bool OhneDistanz(QStringView strecke) {
    const qsizetype schräg = strecke.indexOf(u'/');
    // For "  /m" the slash is at 2, but the two blanks before it trim to nothing, so the result is
    // true. "5-M" and the empty course have no slash (-1), so they are also true.
    return schräg < 1 || strecke.left(schräg).trimmed().isEmpty();
}

bool IstWalkerName(const QString& namevorname) {
    // The test is >= 1, so a name that begins with "(Walker)" does not count as a walker.
    return namevorname.indexOf(QLatin1String("(Walker)")) >= 1;
}

QString BoolText(bool wert) { return wert ? gridTrueText() : gridFalseText(); }

QString WalkerTextAus(const QString& namevorname) { return BoolText(IstWalkerName(namevorname)); }

double Zellenzahl(QStringView text) {
    // Up to 15 plain digits are exact in a double; anything else goes the general way.
    if (!text.isEmpty() && text.size() <= 15) {
        double wert = 0;
        bool nurZiffern = true;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9') {
                nurZiffern = false;
                break;
            }
            wert = wert * 10 + (c.unicode() - u'0');
        }
        if (nurZiffern)
            return wert;
    }
    // Empty text gives 0 directly and is never passed to ZahlWert.
    return text.isEmpty() ? 0.0 : ZahlWert(text.toString());
}

qint32 GeburtsjahrAus(QStringView jahr) {
    QStringView text = jahr;
    // For "14.06.1990" the dots are at 2 and 5 and there is no third dot, so the text becomes
    // "1990". "14.06" has no second dot and gives empty text, which is year 0.
    if (jahr.contains(u'.')) {
        // The third field at "." of a birth date day.month.year.
        const qsizetype erster = jahr.indexOf(u'.');
        const qsizetype zweiter = jahr.indexOf(u'.', erster + 1);
        if (zweiter < 0) {
            text = QStringView();
        } else {
            const qsizetype dritter = jahr.indexOf(u'.', zweiter + 1);
            text = jahr.mid(zweiter + 1, dritter < 0 ? -1 : dritter - zweiter - 1);
        }
    }
    const double zahl = Zellenzahl(text);
    // A whole number needs no rounding (and the rounding's tolerance for decimal halves grows
    // with the value).
    const double wert = zahl == std::floor(zahl) ? zahl : RundenGerade(zahl);
    // A year that does not fit a whole number counts as none, rather than taking some other
    // row's year.
    if (!(wert >= double(std::numeric_limits<qint32>::min()) && wert <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint32(wert);
}

namespace {

// Truncates towards zero and gives 0 for NaN or infinity. Clamping to half the qint64 range keeps
// the conversion from double to qint64 within range.
qint64 ganzerTeil(QStringView feld) {
    const double wert = Zellenzahl(feld);
    if (!std::isfinite(wert))
        return 0;
    const double teil = std::trunc(wert);
    if (teil > double(std::numeric_limits<qint64>::max() / 2))
        return std::numeric_limits<qint64>::max() / 2;
    if (teil < double(std::numeric_limits<qint64>::min() / 2))
        return std::numeric_limits<qint64>::min() / 2;
    return qint64(teil);
}

} // namespace

// The hours before the first ":" are never read. "0:25:59" gives minutes from "25" and seconds
// from "59". "12:30" gives only minutes = 30, and a text with no ":" leaves both at 0.
Zeitfelder ZeitfelderAus(const QString& zeit) {
    Zeitfelder z;
    const QStringView text(zeit);
    const qsizetype erster = text.indexOf(u':');
    if (erster < 0)
        return z;
    const qsizetype zweiter = text.indexOf(u':', erster + 1);
    if (zweiter < 0) {
        z.minuten = ganzerTeil(text.mid(erster + 1));
        return z;
    }
    z.minuten = ganzerTeil(text.mid(erster + 1, zweiter - erster - 1));
    const qsizetype dritter = text.indexOf(u':', zweiter + 1);
    z.sekunden = ganzerTeil(dritter < 0 ? text.mid(zweiter + 1) : text.mid(zweiter + 1, dritter - zweiter - 1));
    return z;
}

bool ZeitfelderGültig(const QString& zeit) {
    const Zeitfelder z = ZeitfelderAus(zeit);
    // Example: "0:61:10" gives 61 minutes and fails; "0:59:59" passes.
    return z.minuten < 60 && z.sekunden < 60;
}

bool MinutenOderSekundenÜber59(QStringView zeit) {
    // The same field rule as the row check, so "0:25:59.5" is sound in both.
    return !ZeitfelderGültig(zeit.toString());
}

bool FehlerMitFragezeichen(const QString& fehler) { return fehler.contains(u'?'); }

void SelForeColorNachAktuellerZeile(DataGrid& grid) {
    const int zeile = grid.CurrentRow();
    // Only rows from 1 are read. A current row of 0 or less gives black without reading the fehler
    // cell.
    const bool fehlerhaft = zeile > 0 && FehlerMitFragezeichen(grid.Cell(zeile, int(Sp::fehler)));
    grid.setSelForeColor(fehlerhaft ? FarbeFehler : FarbeSchwarz);
}
