/*
 * Checks and completes one runner row of Grid1. PrüfungLaufdaten first assigns an automatic bib
 * from the matching main races' ranges. It then copies the row's cells into a Laufzeile, lets
 * LaufzeileBewerten apply the rules using options read from checkboxes and global state, and
 * writes back only the cells that changed. After that it rejects a bib already held by another row
 * and, in duathlon mode, writes the end time. Message boxes let events run, so the row is tracked
 * by its id and the check stops once that row is gone.
 */
#include "race/Zeilenprüfung.h"

#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "frame/TimeUtil.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cmath>
#include <limits>

// ---- the editor's option ------------------------------------------------------------------------

namespace {
// A function-local static holding the time-file editor's query; it stays empty until an editor
// installs one.
std::function<bool()>& editorAbfrage() {
    static std::function<bool()> abfrage;
    return abfrage;
}
} // namespace

bool ZeitzuordnungAlleGewählt() {
    const auto& abfrage = editorAbfrage();
    // With no query installed the answer is true, the editor's initial choice.
    return abfrage ? abfrage() : true;
}

void setZeitzuordnungAlleAbfrage(std::function<bool()> abfrage) {
    editorAbfrage() = std::move(abfrage);
}

// ---- plain rules ---------------------------------------------------------------------------

bool StreckePasstZuHauptlauf(const QString& strecke, const QString& hauptlauf) {
    if (hauptlauf.isEmpty())
        return false;
    const QString km = QStringLiteral("km");
    // replace changes every "km". With hauptlauf "10km" the course matches "10/m" or "10/w", but
    // not "10km" itself.
    return strecke == QString(hauptlauf).replace(km, QStringLiteral("/m"))
           || strecke == QString(hauptlauf).replace(km, QStringLiteral("/w"));
}

QString NurStreckeDerPrüfung(const QString& strecke) {
    const qsizetype schräg = strecke.indexOf(QLatin1Char('/'));
    // Requiring the "/" at index 1 or later keeps a course that starts with "/" whole; "5km/w"
    // gives "5km".
    if (schräg >= 1)
        return strecke.left(schräg);
    return strecke;
}


QChar GeschlechtDerStrecke(const QString& strecke) {
    if (strecke.isEmpty())
        return QChar();
    const QChar letztes = strecke.back();
    if (letztes == QLatin1Char('w') || letztes == QLatin1Char('W'))
        return QLatin1Char('W');
    if (letztes == QLatin1Char('m') || letztes == QLatin1Char('M'))
        return QLatin1Char('M');
    return QChar();
}

namespace {

// "M", "W", "M30", "W12/13": a gender letter followed by nothing or by the age. "Mini" or
// "Walker" begin with the letter but are class names of their own.
bool BeginntMitGeschlechtsbuchstabe(const QString& ak) {
    if (ak.isEmpty() || (ak.front() != QLatin1Char('M') && ak.front() != QLatin1Char('W')))
        return false;
    // "M3" qualifies, but "Mini" does not, because its second character is not a digit.
    return ak.size() == 1 || ak.at(1).isDigit();
}

}  // namespace

QString AkMitGeschlecht(QChar geschlecht, const QString& ak, bool akNeuErmittelt) {
    // A kept "W40" with 'M' gives "M40", a freshly looked-up "40" gives "M40", and a kept "Mini"
    // with 'W' gives "WMini".
    if (!akNeuErmittelt && BeginntMitGeschlechtsbuchstabe(ak))
        return QString(geschlecht) + ak.mid(1);
    return QString(geschlecht) + ak;
}

QString NameMitKommaBlank(const QString& namevorname) {
    const qsizetype kommas = namevorname.count(QLatin1Char(','));
    // A single ", " anywhere leaves the name unchanged, so "A, B,C" keeps its bare comma.
    if (kommas == 0 || namevorname.contains(QStringLiteral(", ")))
        return namevorname;
    QString neu;
    // One extra character is reserved per comma, for the inserted blank.
    neu.reserve(namevorname.size() + kommas);
    for (const QChar c : namevorname) {
        neu.append(c);
        if (c == QLatin1Char(','))
            neu.append(QLatin1Char(' '));
    }
    return neu;
}

QString DuathlonEndzeit(const QString& runTime, const QString& bikeTime) {
    if (runTime.isEmpty() || bikeTime.isEmpty())
        return QString();
    const QString trenner = QStringLiteral(":");
    // Both times are converted to seconds with ":" as separator, then added and formatted back.
    return SekundenInZeit(ZeitInSekunden(runTime, trenner) + ZeitInSekunden(bikeTime, trenner),
                          QStringLiteral("h:nn:ss.s"));
}

QString ZahlAlsText(double wert) {
    // Whole values below 1e15 fit qint64 exactly, so 201.0 prints as "201". Other values, such as
    // 2.5, use up to 15 significant digits.
    if (std::isfinite(wert) && wert == std::trunc(wert) && std::fabs(wert) < 1e15)
        return QString::number(qint64(wert));
    return QString::number(wert, 'g', 15);
}

int LaufzeileBewerten(Laufzeile& z, const Prüfoptionen& o) {
    // Each markieren call is counted, even when a later step overwrites or clears that mark.
    int marken = 0;
    auto markieren = [&](const QString& marke) {
        z.fehler = marke;
        z.textfarbe = 255;
        ++marken;
    };
    auto löschen = [&] {
        z.fehler.clear();
        z.textfarbe = 0;
    };

    // The year is parsed once and used both for the age and for the plausibility test jahr > 1900.
    const qint32 jahr = GeburtsjahrAus(z.jahr);

    // A bib "0" is no bib.
    if (BlanksEntfernt(z.startnummer) == QLatin1String("0"))
        z.startnummer.clear();

    // nurstrecke is derived from the untrimmed course text.
    z.nurstrecke = NurStreckeDerPrüfung(z.strecke);

    // Does bib fit course (and, after a time import, time)?
    const double bib = Zellenzahl(z.startnummer);
    const QString strecke = BlanksEntfernt(z.strecke);
    const QString zeit = BlanksEntfernt(z.zeit);
    // After a time import, a bib without a time or a course without a bib gives "?Zeit". Before
    // the import, a bib without a course or a course without a bib gives "?Laufdaten".
    if (o.zeitenEingelesen) {
        if ((bib > 0 && zeit.isEmpty()) || (bib == 0 && !strecke.isEmpty()))
            markieren(Fehlermarke::Zeit);
        else
            löschen();
    } else {
        if ((bib > 0 && strecke.isEmpty()) || (bib == 0 && !strecke.isEmpty()))
            markieren(Fehlermarke::Laufdaten);
        else
            löschen();
    }

    // Age class.
    bool akNeu = false;
    if (o.klassenschritt) {
        // akNeu is true whenever the class step runs, even when the course is empty and the class
        // is cleared, so the gender step then treats the class as freshly looked up.
        akNeu = true;
        if (!strecke.isEmpty()) {
            // The age is computed in 64 bits and range-checked before narrowing. An age outside
            // qint32, or a missing lookup, yields KeineGlobaleAK and thus "?AK". For example,
            // Bezugsjahr 2024 and year 1980 give age 44.
            const qint64 alter = qint64(o.bezugsjahr) - jahr;
            z.ak = (o.akErmitteln && alter >= std::numeric_limits<qint32>::min()
                    && alter <= std::numeric_limits<qint32>::max())
                       ? o.akErmitteln(qint32(alter))
                       : KeineGlobaleAK();
            if (z.ak == KeineGlobaleAK()) {
                markieren(Fehlermarke::AK);
                z.ak.clear();
            }
        } else {
            z.ak.clear();
        }
    }

    // Gender letter.
    if (o.geschlechtsschritt && jahr > 1900) {
        const QChar geschlecht = GeschlechtDerStrecke(z.strecke);
        if (!geschlecht.isNull()) {
            z.ak = AkMitGeschlecht(geschlecht, z.ak, akNeu);
        } else if (o.zeitzuordnungAlle) {
            markieren(Fehlermarke::MW);
            z.ak.clear();
        }
    }

    // A complete row is sound.
    const bool zeitfelderGültig = ZeitfelderGültig(z.zeit);
    // A complete row with valid time fields clears any mark set above, though the count of marks
    // already made stays.
    if (jahr > 1900 && bib > 0 && !strecke.isEmpty() && !zeit.isEmpty() && !BlanksEntfernt(z.ak).isEmpty()
        && zeitfelderGültig)
        löschen();

    z.namevorname = NameMitKommaBlank(z.namevorname);

    // A row without course and bib is no runner yet: nothing to complain about.
    if (strecke.isEmpty() && bib == 0)
        löschen();

    // This step runs last, so invalid minutes or seconds mark the row even when the row is
    // complete or empty.
    if (!zeitfelderGültig)
        markieren(Fehlermarke::Zeit);

    return marken;
}

// ---- the check on Grid1 -----------------------------------------------------------------------

namespace {

bool angehakt(const QCheckBox* c) {
    // A missing checkbox counts as unchecked.
    return c && c->checkState() == Qt::Checked;
}

void fehlerZählen(int marken) {
    qint16& anzahl = G().Fehleranzahl;
    const int summe = int(anzahl) + marken;
    // The sum is capped at the qint16 maximum: 32760 + 10 stays at 32767.
    anzahl = qint16(std::min(summe, int(std::numeric_limits<qint16>::max())));
}

void zellenSchreiben(DataGrid& grid, int row, const QString& key, const QString& alt, const QString& neu) {
    // Only changed cells are written, so unchanged cells are left untouched in the grid.
    if (alt != neu)
        grid.setCell(row, key, neu);
}

// The first other row holding exactly the bib text, skipping the row under check; 0 when none.
int andereZeileMitStartnummer(const DataGrid& grid, const QString& bib, int geprüft) {
    const int spalte = grid.ColumnNumber(QStringLiteral("startnummer"));
    if (spalte < 1)
        return 0;
    if (bib.endsWith(QLatin1Char('*'))) {
        // The grid's search would take a trailing "*" as a prefix search; bibs compare exactly.
        for (int r = 1; r <= grid.Rows(); ++r)
            if (r != geprüft && grid.Cell(r, spalte) == bib)
                return r;
        return 0;
    }
    // If the first exact hit is the row under check, the search resumes from the next row.
    int gefunden = grid.FindRow(bib, spalte, 1, true);
    if (gefunden == geprüft)
        gefunden = grid.FindRow(bib, spalte, geprüft + 1, true);
    return gefunden > 0 ? gefunden : 0;
}

} // namespace

void PrüfungLaufdaten(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    int row = G().Prüfzeile;
    // A Prüfzeile outside 1..Rows ends the check without any change.
    if (row < 1 || row > grid.Rows())
        return;
    // The boxes below let events run; the row is followed by its identity, and the check ends
    // when it has gone meanwhile.
    const quint64 id = grid.RowId(row);
    auto zeileNochDa = [&] {
        // The row number is looked up again by id, because other rows may have moved or removed it
        // while a box was open.
        row = grid.RowOfId(id);
        return row > 0;
    };

    // Automatic bib from every main race the course belongs to.
    const QString streckeZelle = grid.Cell(row, QStringLiteral("strecke"));
    if (angehakt(f.CheckAutoStartnummer) && angehakt(f.CheckAutoHinzufuegen)
        && Zellenzahl(grid.Cell(row, QStringLiteral("startnummer"))) == 0 && !streckeZelle.isEmpty()) {
        // Every main race (1 to 4) whose course text matches is applied in turn. Each match writes
        // its next free bib and advances that race's counter, so a later match replaces an earlier
        // bib.
        for (size_t k = 1; k <= 4; ++k) {
            if (!StreckePasstZuHauptlauf(streckeZelle, f.txtHauptlauf[k]->text()))
                continue;
            QLineEdit* von = f.txtHauptlaufFestVonStartnummer[k];
            QLineEdit* bis = f.txtHauptlaufBisStartnummer[k];
            QLineEdit* freiAb = f.txtHauptlaufVonStartnummer[k];
            // The overrun box only warns; the bib is still assigned afterwards if the row remains.
            if (ZahlWert(bis->text()) < ZahlWert(freiAb->text())) {
                MsgBox(QStringLiteral("Die Startnummervorgabe mit ") + bis->text()
                           + QStringLiteral(" wurde überschritten!"),
                       MsgStyle::OkCancel + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
                if (!zeileNochDa())
                    return;
            }
            // An empty or zero free counter starts at the range's fixed start. With von 201 the
            // row gets 201 and the counter becomes 202.
            if (ZahlWert(freiAb->text()) == 0)
                freiAb->setText(von->text());
            grid.setCell(row, QStringLiteral("startnummer"), freiAb->text());
            freiAb->setText(ZahlAlsText(ZahlWert(freiAb->text()) + 1));
        }
    }

    // The row's own decisions.
    Laufzeile alt;
    alt.startnummer = grid.Cell(row, QStringLiteral("startnummer"));
    alt.strecke = grid.Cell(row, QStringLiteral("strecke"));
    alt.nurstrecke = grid.Cell(row, QStringLiteral("nurstrecke"));
    alt.namevorname = grid.Cell(row, QStringLiteral("namevorname"));
    alt.jahr = grid.Cell(row, QStringLiteral("jahr"));
    alt.zeit = grid.Cell(row, QStringLiteral("zeit"));
    alt.ak = grid.Cell(row, QStringLiteral("ak"));
    alt.fehler = grid.Cell(row, QStringLiteral("fehler"));
    alt.textfarbe = grid.ForeColor(row);

    Prüfoptionen o;
    o.zeitenEingelesen = G().ZeitenEingelesen;
    o.klassenschritt = angehakt(f.CheckPrüfungAK);
    o.geschlechtsschritt = angehakt(f.CheckPrüfungMWzuordnen);
    // The editor is queried only when the gender step is enabled.
    o.zeitzuordnungAlle = o.geschlechtsschritt ? ZeitzuordnungAlleGewählt() : true;
    o.bezugsjahr = G().Bezugsjahr;
    // The lambda captures the form by reference and is used only during this call.
    o.akErmitteln = [&f](qint32 alter) { return GlobaleAKErmitteln(f, alter); };

    Laufzeile z = alt;
    fehlerZählen(LaufzeileBewerten(z, o));
    zellenSchreiben(grid, row, QStringLiteral("startnummer"), alt.startnummer, z.startnummer);
    zellenSchreiben(grid, row, QStringLiteral("nurstrecke"), alt.nurstrecke, z.nurstrecke);
    zellenSchreiben(grid, row, QStringLiteral("namevorname"), alt.namevorname, z.namevorname);
    zellenSchreiben(grid, row, QStringLiteral("ak"), alt.ak, z.ak);
    zellenSchreiben(grid, row, QStringLiteral("fehler"), alt.fehler, z.fehler);
    if (alt.textfarbe != z.textfarbe)
        grid.setForeColor(row, z.textfarbe);

    // A bib that another row already holds is refused (not while the time import runs).
    if (!G().ZeitimportLäuft && Zellenzahl(z.startnummer) > 0) {
        const int andere = andereZeileMitStartnummer(grid, z.startnummer, row);
        if (andere > 0) {
            const QString trenner = QStringLiteral(" - ");
            const QString text = QStringLiteral("Startnummer ") + z.startnummer + QStringLiteral(" schon vorhanden!")
                                 + QLatin1Char('\n') + grid.Cell(andere, QStringLiteral("strecke")) + trenner
                                 + grid.Cell(andere, QStringLiteral("namevorname")) + trenner
                                 + grid.Cell(andere, QStringLiteral("jahr")) + trenner
                                 + grid.Cell(andere, QStringLiteral("vereinort")) + QLatin1Char('\n')
                                 + QStringLiteral("Bitte korrigieren Sie die Daten!");
            MsgBox(text, MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Stopp!"));
            if (!zeileNochDa())
                return;
            // After the box the bib cell is emptied; the earlier written cells and the mark stay
            // as set.
            grid.setCell(row, QStringLiteral("startnummer"), QString());
        }
    }

    f.setStatusfeld(5, QString());

    if (G().Duathlonmodus) {
        const QString endzeit = DuathlonEndzeit(grid.Cell(row, QStringLiteral("run_time")),
                                                grid.Cell(row, QStringLiteral("bike_time")));
        // end_time is written only when it changes; if either time is missing, it is emptied.
        zellenSchreiben(grid, row, QStringLiteral("end_time"), grid.Cell(row, QStringLiteral("end_time")), endzeit);
    }

    // Pending events run once the row's cells are final.
    pumpEvents();
}
