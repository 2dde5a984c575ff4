#include "database/DatenbankEinlesen.h"

#include "database/Läuferanzahl.h"
#include "database/Vereinsliste.h"
#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/Laufvorgaben.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolders.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"
#include "race/Startnummern.h"
#include "race/Zeilenprüfung.h"

#include <QApplication>
#include <QFrame>
#include <QSet>
#include <limits>

namespace {

const QString& kommaBlank() {
    static const QString t = QStringLiteral(", ");
    return t;
}

bool istZeitspalte(int nummer) {
    return nummer == Sp::zeit || nummer == Sp::bike_time || nummer == Sp::run_time || nummer == Sp::end_time;
}

// CR and LF inside a cell become blanks, as the grid's cell setters do.
QString zelleBereinigt(QStringView feld) {
    QString zelle = feld.toString();
    if (feld.contains(u'\r') || feld.contains(u'\n')) {
        for (QChar& c : zelle)
            if (c == u'\r' || c == u'\n')
                c = u' ';
    }
    return zelle;
}

// Every "," followed by a blank, in one pass: replacing in place moves the rest of the cell again
// and again, which grows with the square of a long cell full of commas.
QString kommasMitBlank(const QString& zelle) {
    QString ergebnis(zelle.size() + zelle.count(u','), Qt::Uninitialized);
    QChar* aus = ergebnis.data();
    for (const QChar c : zelle) {
        *aus++ = c;
        if (c == u',')
            *aus++ = u' ';
    }
    return ergebnis;
}

void bemerkung(EingeleseneZeile& z, const QString& text) {
    z.zellen[Sp::fehler - 1] = text;
    z.textfarbe = FarbeFehler;
    ++z.bemerkungen;
}

// The age as a 32-bit number; an age outside that range has no class either way.
qint32 alterAus(qint32 bezugsjahr, qint32 geburtsjahr) {
    const qint64 alter = qint64(bezugsjahr) - qint64(geburtsjahr);
    if (alter > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (alter < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(alter);
}

QString imOrdnerVon(const QString& pfad, const QString& name) {
    const qsizetype schräg = pfad.lastIndexOf(u'/');
    return schräg >= 0 ? pfad.left(schräg + 1) + name : name;
}

// Follows a closing line to the race settings file it names; true when LaufLaden is to run.
bool schlusszeileVerfolgen(const QString& zeile, const QString& datenbank) {
    ModulGlobalState& g = G();
    const QString name = LaufdateiAusSchlusszeile(zeile);
    if (name.isEmpty()) {
        // A name that is not taken is not left pending for "Lauf laden" either.
        g.LaufdateiImDatenbankordner.clear();
        g.LaufdateiAusDatenbank.clear();
        return false;
    }
    const QString kandidat1 = imOrdnerVon(datenbank, name);
    g.LaufdateiImDatenbankordner = kandidat1;
    g.LaufdateiAusDatenbank = kandidat1;
    if (DateiVorhanden(kandidat1))
        return true;
    const QString kandidat2 = ProgramFolders::programFolder() + QLatin1Char('/') + name;
    if (DateiVorhanden(kandidat2)) {
        g.LaufdateiAusDatenbank = kandidat2;
        return true;
    }
    g.LaufdateiAusDatenbank.clear();
    return false;
}

// Redraw suspended for the reading; resumed on every way out.
class Zeichensperre {
public:
    explicit Zeichensperre(DataGrid& grid) : grid_(grid) { grid_.LockUpdate(true); }
    ~Zeichensperre() { freigeben(); }
    void freigeben() {
        if (gesperrt_) {
            gesperrt_ = false;
            grid_.LockUpdate(false);
        }
    }

private:
    DataGrid& grid_;
    bool gesperrt_ = true;
};

// FitColumnWidth of the course column, measured on each distinct course text once: a database
// holds a few courses in many rows.
void streckeBreiteAnpassen(DataGrid& grid) {
    DataGrid muster;
    SpaltenAnlegen(muster);
    QSet<QString> gesehen;
    for (int r = 1; r <= grid.Rows(); ++r) {
        const QString strecke = grid.Cell(r, int(Sp::strecke));
        if (!gesehen.contains(strecke)) {
            gesehen.insert(strecke);
            muster.AddRow(QString(Sp::strecke - 1, u'\t') + strecke);
        }
    }
    muster.FitColumnWidth(Sp::strecke);
    grid.setColumnWidth(Sp::strecke, qMax(muster.Column(Sp::strecke).width, 800));
}

void abschluss(FormZarvento& f, qint64 bemerkungen) {
    DataGrid& grid = *f.Grid1;
    ModulGlobalState& g = G();

    VereinsdatenKomprimieren(f);
    AnzeigeNachEinlesen(grid);
    grid.setSearchCaption(QStringLiteral("Suche:"));

    grid.Sort(QStringLiteral("namevorname"), 1);
    g.SortiertNach = QStringLiteral("Name");
    if (bemerkungen > 0) {
        MsgBox(QStringLiteral("Beim Einlesen der Daten sind ") + QString::number(bemerkungen) +
                   QStringLiteral(" Fehler aufgetreten! Bitte prüfen Sie Ihre Daten!"),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        grid.Sort(QStringLiteral("fehler,startnummer"), 1);
        g.SortiertNach = QStringLiteral("Fehler");
    }

    streckeBreiteAnpassen(grid);
}

void anzeigen(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    grid.Refresh();
    // Given back when the outermost operation (the open command) ends.
    OperationScope::release(f, OperationScope::DataFrame);
    if (grid.Rows() >= 1)
        grid.setCurrentRow(1);
    if (f.Grid1View)
        f.Grid1View->setFocus();
    SelForeColorNachAktuellerZeile(grid);

    cmdStartnummerBerechnen_Click(f);
    const QString freieStartnummern = f.Statusfeld(5);
    LäuferZählenMitHinweis(f);

    f.setStatusfeld(3, QString());
    f.setStatusfeld(4, QStringLiteral("sortiert nach ") + G().SortiertNach + QStringLiteral("  "));
    f.setStatusfeld(5, QLatin1Char('[') + freieStartnummern + QStringLiteral("][") + f.Statusfeld(5) +
                           QLatin1Char(']'));
    pumpEventsNow();
}

} // namespace

EingeleseneZeile DatenbankzeileNormalisieren(QStringView zeile, const Einlesevorgaben& v) {
    EingeleseneZeile z;
    auto& c = z.zellen;

    // Fields at TAB into the cells in creation order; a line without ", " gets ", " for every
    // "," (names typed as "Meier,Eva"), except in the time cells, whose "," is a decimal mark.
    const bool kommaRegel = !zeile.contains(QStringView(kommaBlank()));
    qsizetype anfang = 0;
    for (int nummer = 1; nummer <= LäuferSpaltenAnzahl; ++nummer) {
        const qsizetype tab = zeile.indexOf(u'\t', anfang);
        const qsizetype ende = tab < 0 ? zeile.size() : tab;
        QString zelle = zelleBereinigt(zeile.mid(anfang, ende - anfang));
        if (kommaRegel && !istZeitspalte(nummer) && zelle.contains(u','))
            zelle = kommasMitBlank(zelle);
        c[size_t(nummer - 1)] = zelle;
        if (tab < 0)
            break;
        anfang = tab + 1;
    }

    QString& startnummer = c[Sp::startnummer - 1];
    QString& strecke = c[Sp::strecke - 1];
    QString& name = c[Sp::namevorname - 1];
    QString& ak = c[Sp::ak - 1];
    QString& fehler = c[Sp::fehler - 1];
    const QString& zeit = c[Sp::zeit - 1];

    if (BlanksEntfernt(startnummer) == QLatin1String("0"))
        startnummer.clear();
    const qint32 geburtsjahr = GeburtsjahrAus(c[Sp::jahr - 1]);
    const double bib = Zellenzahl(startnummer);
    const bool mitStrecke = !BlanksEntfernt(strecke).isEmpty();
    const bool mitZeit = !BlanksEntfernt(zeit).isEmpty();

    // Completeness; a remark that stood in the file is always replaced.
    fehler.clear();
    z.textfarbe = FarbeSchwarz;
    if (v.zeitenEingelesen) {
        if ((bib > 0 && !mitZeit) || (bib == 0 && mitStrecke))
            bemerkung(z, QStringLiteral("Zeit"));
    } else if ((bib > 0 && !mitStrecke) || (bib == 0 && mitStrecke)) {
        bemerkung(z, QStringLiteral("Daten"));
    }

    // Age class, then the gender letter in front of it.
    if (!mitStrecke) {
        ak.clear();
    } else {
        ak = v.altersklasse ? v.altersklasse(alterAus(v.bezugsjahr, geburtsjahr)) : KeineGlobaleAK();
        if (ak == KeineGlobaleAK()) {
            ak.clear();
            bemerkung(z, QStringLiteral("?AK"));
        }
    }
    if (geburtsjahr > 1900) {
        const QChar geschlecht = GeschlechtDerStrecke(strecke);
        if (!geschlecht.isNull()) {
            ak.prepend(geschlecht);
        } else if (bib > 0) {
            ak.clear();
            bemerkung(z, QStringLiteral("M/W"));
        }
    }

    if (bib > 0 && geburtsjahr > 1900 && mitStrecke && mitZeit && !BlanksEntfernt(ak).isEmpty()) {
        fehler.clear();
        z.textfarbe = FarbeSchwarz;
    }
    if (MinutenOderSekundenÜber59(zeit))
        bemerkung(z, QStringLiteral("Zeit"));

    // Every mark in front goes behind the name, not only the first: a name read again after
    // saving must come back as it was saved.
    const QLatin1String marke("(Walker) ");
    qsizetype vorn = 0;
    while (QStringView(name).mid(vorn * marke.size()).startsWith(marke))
        ++vorn;
    if (vorn > 0) {
        name = name.mid(vorn * marke.size());
        for (qsizetype i = 0; i < vorn; ++i)
            name += QStringLiteral(" (Walker)");
    }
    c[Sp::nurstrecke - 1] = NurStreckeAus(strecke);
    if (name.indexOf(QLatin1String("(W)")) >= 1)
        name.replace(QLatin1String("(W)"), QLatin1String("(Walker)"));
    c[Sp::walker - 1] = WalkerTextAus(name);
    return z;
}

bool DatenbankEinlesen(FormZarvento& f) {
    ModulGlobalState& g = G();
    const bool nurSpalten = g.NurSpaltenAnlegen;
    g.NurSpaltenAnlegen = false;
    const QString datei = g.GewählteDatei;
    const auto lesefehler = [](const QString& fehler) {
        MsgBox(QStringLiteral("Die Datenbank kann nicht eingelesen werden.\n") + fehler +
                   QStringLiteral("\nDie bisherigen Daten bleiben unverändert."),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Datenbank öffnen"));
    };

    // A long operation: the tool bars and the data frame stay with it (and with the command
    // around it) until the last step, whatever the steps inside it enable.
    const OperationScope vorgang(f, OperationScope::Toolbars | OperationScope::DataFrame);
    Sanduhr sanduhr;

    // The whole file is checked first, piece by piece: a file that cannot be read, or that is
    // no text file (UTF-16, a NUL byte, a line over the limit), changes nothing.
    textfile::LineFile leser(datei);
    if (!nurSpalten) {
        QString fehler;
        if (!leser.open(&fehler, [](qint64, qint64) { pumpEvents(); })) {
            lesefehler(fehler);
            return false;
        }
    }

    g.Fehleranzahl = 0;
    qint64 bemerkungen = 0;
    DataGrid& grid = *f.Grid1;
    Zeichensperre sperre(grid);
    grid.ClearRows(true);
    SpaltenAnlegen(grid);

    bool laufLaden = false;
    QStringList vereine;
    if (!nurSpalten) {
        Einlesevorgaben vorgaben;
        vorgaben.zeitenEingelesen = g.ZeitenEingelesen;
        vorgaben.bezugsjahr = g.Bezugsjahr;
        // The age-class table does not change while the rows are read: taken once.
        const AKNachschlag nachschlag(*f.sevGridGlobalAK);
        vorgaben.altersklasse = [&nachschlag](qint32 alter) { return nachschlag(alter); };

        int letzterFortschritt = -1;
        QString zeilentext;
        QString zeile;
        while (leser.next(zeile)) {
            if (IstSchlusszeile(zeile)) {
                laufLaden = schlusszeileVerfolgen(zeile, datei);
                break;
            }
            if (const auto p = Progress::wholeTen(leser.position() + 1, leser.size()); p && *p != letzterFortschritt) {
                letzterFortschritt = *p;
                f.setStatusfeld(3, Progress::text(*p, QStringLiteral("eingelesen")));
            }
            pumpEvents();

            EingeleseneZeile z = DatenbankzeileNormalisieren(zeile, vorgaben);
            zeilentext.clear();
            for (int i = 0; i < LäuferSpaltenAnzahl; ++i) {
                if (i > 0)
                    zeilentext.append(u'\t');
                zeilentext.append(z.zellen[size_t(i)]);
            }
            const int zeilennummer = grid.AddRow(zeilentext);
            grid.setForeColor(zeilennummer, z.textfarbe);
            bemerkungen += z.bemerkungen;
            vereine << z.zellen[Sp::vereinort - 1];
        }
        if (!leser.error().isEmpty()) {
            // The file changed after it was checked. The rows read so far are no database:
            // the caller puts the grid it moved aside back (the club lists are not touched yet).
            lesefehler(leser.error());
            return false;
        }
    }
    // The clubs of an earlier database must not pile up in the lists.
    VereinslistenLeeren(f);
    if (!nurSpalten)
        RohlisteErgänzen(f, vereine);
    g.Fehleranzahl = qint16(qMin<qint64>(bemerkungen, std::numeric_limits<qint16>::max()));

    // The race settings the closing line named, loaded after the last row.
    if (laufLaden)
        LaufLaden(f);

    abschluss(f, bemerkungen);
    sperre.freigeben();
    anzeigen(f);
    return true;
}
