// The time import on the main window: guards and question, the whole file read before anything
// changes, pass 1 over the runners, the line pass, the final sort and the age-class places.
#include "timing/Zeitimport.h"

#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TimeUtil.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "race/Zeilenprüfung.h"
#include "record/Läuferdatensatz.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>
#include <vector>

namespace {

const QString Ohne = QStringLiteral("ohne");
const QString Doppelpunkt = QStringLiteral(":");
const QString Zehntelform = QStringLiteral("h:nn:ss.s");
const QString CrLf = QStringLiteral("\r\n");
const QString Bikekey = QStringLiteral("bike_time");
const QString Runkey = QStringLiteral("run_time");

PlatzAKFunktion& platzAK() {
    static PlatzAKFunktion funktion;
    return funktion;
}

// The row check reads this while the line pass runs; it is cleared however the pass ends.
class ImportLäuft {
public:
    ImportLäuft() { G().ZeitimportLäuft = true; }
    ~ImportLäuft() { G().ZeitimportLäuft = false; }
    ImportLäuft(const ImportLäuft&) = delete;
    ImportLäuft& operator=(const ImportLäuft&) = delete;
};

void anhängen(const QString& zeile) {
    G().Fehlermeldungen += CrLf;
    G().Fehlermeldungen += zeile;
}

void setzenWennAnders(DataGrid& g, int r, int spalte, const QString& text) {
    if (g.Cell(r, spalte) != text) g.setCell(r, spalte, text);
}

// The runner row whose bib is exactly the text; 0 for none and for the empty text.
int zeileMitStartnummer(const DataGrid& g, const QString& startNr) {
    if (startNr.isEmpty()) return 0;
    if (startNr.endsWith(QLatin1Char('*'))) {
        // The grid's search would take a trailing "*" as a prefix search; bibs compare exactly.
        for (int r = 1; r <= g.Rows(); ++r)
            if (g.Cell(r, Sp::startnummer) == startNr) return r;
        return 0;
    }
    return g.FindRow(startNr, Sp::startnummer, 1, true);
}

double sekunden(const QString& zeit) { return ZeitInSekunden(zeit, Doppelpunkt); }

int zielSpalte(Zeitziel ziel) {
    switch (ziel) {
    case Zeitziel::Bike: return Sp::bike_time;
    case Zeitziel::Run: return Sp::run_time;
    case Zeitziel::Lauf: break;
    }
    return Sp::zeit;
}

// Writes the imported time T into the target; the splits computed here carry tenths.
void zeitSchreiben(DataGrid& g, int r, const Zeitimportoptionen& o, const QString& t) {
    switch (o.ziel) {
    case Zeitziel::Lauf:
        g.setCell(r, Sp::zeit, t);
        return;
    case Zeitziel::Bike:
        g.setCell(r, Sp::bike_time, t);
        break;
    case Zeitziel::Run:
        g.setCell(r, Sp::run_time, t);
        if (o.runGleichRunMinusBike)
            g.setCell(r, Sp::run_time, SekundenInZeit(sekunden(t) - sekunden(g.Cell(r, Sp::bike_time)), Zehntelform));
        break;
    }
    g.setCell(r, Sp::end_time,
              SekundenInZeit(sekunden(g.Cell(r, Sp::bike_time)) + sekunden(g.Cell(r, Sp::run_time)), Zehntelform));
}

// Pass 1 over the rows with a bib: what each row holds before the lines are matched.
void durchgang1(FormZarvento& f, BusyScope& busy, int n, const Zeitimportoptionen& o) {
    DataGrid& g = *f.Grid1;
    const int ziel = zielSpalte(o.ziel);
    for (int r = 1; r <= n; ++r) {
        if (o.überschreiben()) {
            setzenWennAnders(g, r, Sp::fehler, QStringLiteral("?"));
            g.setForeColor(r, FarbeFehler);
            if (o.übernahme == Zeitübernahme::Löschen) {
                for (int spalte : {int(Sp::zeit), int(Sp::bike_time), int(Sp::run_time)}) setzenWennAnders(g, r, spalte, Ohne);
            } else {
                setzenWennAnders(g, r, ziel, Ohne);
            }
        } else {
            const QString zelle = g.Cell(r, ziel);
            if (zelle.isEmpty() || zelle == Ohne) {
                setzenWennAnders(g, r, ziel, Ohne);
                setzenWennAnders(g, r, Sp::fehler, QStringLiteral("?"));
                g.setForeColor(r, FarbeFehler);
            }
        }
        busy.progress(r, n, QStringLiteral("eingelesen"));
    }
}

// True when at least one line can give a runner a time: its bib names a row and its time is
// a time. Reads the grid only.
bool etwasZuzuordnen(const DataGrid& g, const QList<Importzeile>& zeilen) {
    for (const Importzeile& z : zeilen)
        if (zeileMitStartnummer(g, z.felder.StartNr) > 0 && !ImportierteZeit(z.felder.Zeit).isEmpty()) return true;
    return false;
}

QString keineZeitText(const Einlaufzeile& z) {
    return EinlaufKennung(z) + QStringLiteral(", Zeit: ") + HinweisFeld(z.Zeit)
           + QStringLiteral(" ist keine Zeit und wurde nicht zugeordnet!");
}

// The line pass. With `schreiben` false nothing of the grid changes: the lines are only
// judged, for the problem list of a file that gives no runner a time. Returns the number of
// rows with a bib that got no time.
int zeilenDurchgang(FormZarvento& f, BusyScope* busy, const QList<Importzeile>& zeilen, qsizetype textLänge, int n,
                    const Zeitimportoptionen& o, bool schreiben) {
    DataGrid& g = *f.Grid1;
    const int ziel = zielSpalte(o.ziel);
    int ohneZeit = n;
    std::vector<char> zugeordnet(size_t(g.Rows()) + 1, 0);
    Zeitbezug vorher;
    G().VorherigeZeitdateiZeit.clear();
    // The arrivals meet their rows in no order. The grid is asked ahead for the cells of the row
    // two arrivals on and for the texts of the next row, so that the waits for memory overlap
    // instead of adding up (hints only: every row is still found below as it stands).
    const auto zeileVoraus = [&](qsizetype i) {
        if (!schreiben || i >= zeilen.size() || zeilen[i].felder.StartNr.endsWith(QLatin1Char('*'))) return 0;
        return zeileMitStartnummer(g, zeilen[i].felder.StartNr);
    };
    int nächsteZeile = zeileVoraus(1);
    g.PrefetchRow(zeileVoraus(0), true);
    g.PrefetchRow(nächsteZeile);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Importzeile& zeile = zeilen[i];
        const int übernächsteZeile = zeileVoraus(i + 2);
        g.PrefetchRow(übernächsteZeile);
        g.PrefetchRow(nächsteZeile, true);
        nächsteZeile = übernächsteZeile;
        const Einlaufzeile& z = zeile.felder;
        Zeitbezug jetzt = ZeitbezugVon(z);
        for (const QString& hinweis : ZeilenHinweise(z, jetzt, vorher)) anhängen(hinweis);
        const int r = zeileMitStartnummer(g, z.StartNr);
        const QString t = ImportierteZeit(z.Zeit);
        if (r < 1) {
            // A bib of number 0 was reported as no number; every other one that names no runner
            // (a negative one too) is reported here, so that no line vanishes unsaid.
            if (ZahlWert(z.StartNr) != 0)
                anhängen(EinlaufKennung(z) + QStringLiteral(", Zeit: ") + HinweisFeld(z.Zeit)
                         + QStringLiteral(" fehlt in der Anmeldung!"));
        } else if (t.isEmpty()) {
            anhängen(keineZeitText(z));
        } else if (schreiben) {
            G().Prüfzeile = r;
            if (o.überschreiben()) {
                if (g.Cell(r, Sp::zeit) != Ohne)
                    anhängen(EinlaufKennung(z) + QStringLiteral(" schon vorhanden! Neue Zeit: ") + HinweisFeld(z.Zeit));
                zeitSchreiben(g, r, o, t);
            } else {
                const QString zelle = g.Cell(r, ziel);
                if (zelle == Ohne || !zelle.contains(QLatin1Char(':'))) zeitSchreiben(g, r, o, t);
            }
            if (g.Cell(r, Sp::bike_time).isEmpty() && g.Cell(r, Sp::run_time).isEmpty())
                setzenWennAnders(g, r, Sp::end_time, QString());
            PrüfungLaufdaten(f);
            if (r < int(zugeordnet.size()) && !zugeordnet[size_t(r)]) {
                zugeordnet[size_t(r)] = 1;
                --ohneZeit;
            }
        }
        if (busy) busy->progress(zeile.ende, textLänge, QStringLiteral("eingelesen"));
        vorher = std::move(jetzt);
        G().VorherigeZeitdateiZeit = z.Zeit;
    }
    return ohneZeit;
}

void problemlisteBeginnen() {
    G().Fehlermeldungen = QStringLiteral("--- Fehler/Hinweise von ") + Clock::instance().Time().toString(QStringLiteral("HH:mm:ss"))
                          + QStringLiteral("---");
}

void problemlisteZeigen(FormZarvento& f) {
    if (G().Fehlermeldungen.contains(CrLf)) {
        FehlerfensterZeigen(f, true);
        pumpEvents();
    }
}

// The rows with a bib after the grid was sorted by bib: those before the first empty bib.
int zeilenMitStartnummer(const DataGrid& g) {
    for (int r = 1; r <= g.Rows(); ++r)
        if (g.Cell(r, Sp::startnummer).isEmpty()) return r - 1;
    return g.Rows();
}

void zeilenfarbeZurücksetzen(DataGrid& g) {
    for (int r = 1; r <= g.Rows(); ++r)
        if (g.BackColor(r) != FarbeKeine) g.setBackColor(r, FarbeKeine);
}

void zeitimport(FormZarvento& f, const std::optional<QString>& editorKopie) {
    // Nothing else may start on the grid from the first question to the end.
    OperationScope vorgang(f, OperationScope::Toolbars);
    DataGrid& g = *f.Grid1;
    if (g.Rows() < 1) {
        MsgBox(QStringLiteral("Es wurde noch keine Laufveranstaltung eingerichtet! Die Laufzeiten können nicht "
                              "zugeordnet werden!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento!"));
        return;
    }
    f.sevTabStrip1->setCurrentIndex(0);
    pumpEventsNow();

    QString datei;
    if (editorKopie) {
        datei = *editorKopie;
    } else {
        datei = ZeitdateiWählen(f.CommonDialogDatei);
        if (datei.isEmpty()) return;
    }
    if (!DateiVorhanden(datei)) {
        MsgBox(QStringLiteral("Zeitdatei \"") + datei + QStringLiteral("\" nicht gefunden! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zeitdatei öffnen"));
        return;
    }
    // The options hold for the whole run, whatever the editor shows meanwhile.
    const Zeitimportoptionen o = ZeitimportOptionen();
    if (MsgBox(ZeitimportFrage(), MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
        != MsgAnswer::Yes)
        return;
    G().ZeitimportÜberschreiben = o.überschreiben();

    // The whole file is read before any runner changes: a file that cannot be read, or that is
    // no text file (UTF-16, a NUL byte, a line over the limit), changes nothing, also in the
    // modes that empty the times first.
    Importdatei gelesen;
    QString lesefehler;
    int fortschritt = -1;
    const bool lesbar = ImportzeilenAusDatei(datei, gelesen, &lesefehler, [&f, &fortschritt](qint64 bytes, qint64 größe) {
        if (const auto p = Progress::wholeTen(bytes, größe); p && *p != fortschritt) {
            fortschritt = *p;
            f.setStatusfeld(3, Progress::text(*p, QStringLiteral("eingelesen")));
        }
        pumpEvents();
    });
    if (fortschritt >= 0) f.setStatusfeld(3, QString());
    if (!lesbar) {
        MsgBox(lesefehler + QStringLiteral("\nEs wurden keine Zeiten zugeordnet. Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zeitdatei öffnen"));
        return;
    }
    const QList<Importzeile> zeilen = std::move(gelesen.zeilen);
    const qsizetype textLänge = gelesen.größe;

    if (!etwasZuzuordnen(g, zeilen)) {
        // A file that gives no runner a time (an empty capture, a wrong file) changes nothing:
        // the modes that empty the times first would otherwise wipe every time.
        problemlisteBeginnen();
        zeilenDurchgang(f, nullptr, zeilen, textLänge, 0, o, false);
        anhängen(QStringLiteral("Die Zeitdatei \"") + QFileInfo(datei).fileName()
                 + QStringLiteral("\" enthält keine Zeit, die einer Startnummer der Datenbank zugeordnet werden kann. "
                                  "Es wurde nichts geändert."));
        f.setStatusfeld(2, QStringLiteral("Datei ") + QFileInfo(datei).fileName() + QStringLiteral(" nicht zugeordnet  "));
        problemlisteZeigen(f);
        return;
    }

    // Only a file whose times are taken counts as the file loaded (the open command names it
    // after a Cancel): a missing, declined or refused one does not.
    G().GewählteDatei = datei;
    int ohneZeit = 0;
    QString sortiertNach;
    {
        zeilenfarbeZurücksetzen(g);
        BusyScope busy(f);
        f.txtStartnummerDrucken->clear();
        f.txtSucheStartnummer->clear();
        f.txtSucheName->clear();
        f.setStatusfeld(2, QStringLiteral("Bitte warten!  "));
        f.setStatusfeld(4, QString());
        f.setStatusfeld(5, QString());
        G().ZeitenEingelesen = true;
        pumpEvents();

        g.Sort(QStringLiteral("startnummer"));
        const int n = zeilenMitStartnummer(g);
        durchgang1(f, busy, n, o);

        problemlisteBeginnen();
        {
            ImportLäuft läuft;
            ohneZeit = zeilenDurchgang(f, &busy, zeilen, textLänge, n, o, true);
        }

        QString schlüssel;
        switch (o.ziel) {
        case Zeitziel::Lauf:
            G().Duathlonmodus = false;
            schlüssel = QStringLiteral("strecke,ak,zeit");
            sortiertNach = QStringLiteral("Strecke-AK-Zeit");
            break;
        case Zeitziel::Bike:
            G().Duathlonmodus = true;
            schlüssel = Bikekey;
            sortiertNach = QStringLiteral("Bike");
            break;
        case Zeitziel::Run:
            G().Duathlonmodus = true;
            schlüssel = Runkey;
            sortiertNach = QStringLiteral("Run");
            break;
        }
        G().SortiertNach = sortiertNach;
        g.Sort(schlüssel);
        if (ohneZeit < 1) {
            g.setSelForeColor(FarbeSchwarz);
            // A grid sorted by a bike or run split is no order to number age classes in.
            if (o.ziel == Zeitziel::Lauf) {
                if (platzAK())
                    platzAK()(f);
                else
                    anhängen(PlätzeNichtBerechnetText());
            }
        } else {
            g.setSelForeColor(FarbeFehler);
        }
    }

    f.setStatusfeld(2, QStringLiteral("Datei ") + QFileInfo(datei).fileName() + QStringLiteral(" geladen  "));
    f.setStatusfeld(4, QStringLiteral("sortiert nach ") + sortiertNach + QStringLiteral("  "));
    if (editorKopie && QFileInfo::exists(datei)) QFile::remove(datei);
    if (ohneZeit > 0) anhängen(QString::number(ohneZeit) + QStringLiteral(" Startnummern wurden keine Zeiten zugeordnet!"));
    problemlisteZeigen(f);
}

}  // namespace

void ZeitdateiLaden_Click(FormZarvento& f) { zeitimport(f, std::nullopt); }

void ZeitdateiÜbernehmen(FormZarvento& f, const QString& kopie) { zeitimport(f, kopie); }

PlatzAKFunktion setPlatzAKBerechnenHook(PlatzAKFunktion funktion) {
    return std::exchange(platzAK(), std::move(funktion));
}

QString PlätzeNichtBerechnetText() {
    return QStringLiteral("Alle Startnummern haben eine Zeit; die Plätze nach Altersklasse werden in dieser Version "
                          "noch nicht berechnet.");
}
