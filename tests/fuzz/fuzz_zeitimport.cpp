// The time import: a time file matched against the runner grid of the started main window, as
// the time-file editor hands its copy over ("übernehmen"), with the question answered Yes. The
// grid holds the same small database for every input: runners with and without a time, a
// walker, a duathlete with splits and a runner without a bib.
//
// The input: one byte that chooses the editor's options (how times are taken over, which
// column receives them, whether the run split includes the bike leg), then the file's bytes.
//
// Promises:
// - no runner is lost or added, and no runner's bib, name, year, club or course changes;
// - a file that gives no runner a time changes nothing at all and says so; nor does a file
//   that is no text file (UTF-16, a NUL byte, a line over the limit), which is refused with a
//   message;
// - a runner no line gives a time keeps its row, its time kept or set to "ohne" as the mode
//   says;
// - a runner that lines give a time holds, in the chosen column, the time of the first such
//   line (completing) or of the last (overwriting), in the import's form; computed splits are
//   well-formed times;
// - the problem list is written: its header, every bib the file names that no runner has, and
//   the count of runners without a time.
#include "support/FuzzUmgebung.h"

#include "database/DatenbankEinlesen.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "record/Läuferdatensatz.h"
#include "timing/Zeitimport.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <array>

namespace {

// Yes to the import's question, the careful answer to every other box (and each is counted).
class ImportDialoge : public Dialogs {
public:
    int MsgBox(const QString& text, int style, const QString&) override {
        if (text.startsWith(QLatin1String("Sollen die Laufzeiten wirklich eingelesen"))) {
            ++fragen;
            return MsgAnswer::Yes;
        }
        ++andere;
        return ScriptedDialogs::safeAnswer(style);
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int MsgBoxWithCheck(const QString&, int style, const QString&, const QString&, bool&) override {
        ++andere;
        return ScriptedDialogs::safeAnswer(style);
    }
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }

    int fragen = 0;
    int andere = 0;
};

ImportDialoge dialoge;

// The rows as the database reader left them: each input starts from them.
struct Zeile {
    QString text;
    int vordergrund, hintergrund;
};
QList<Zeile> gelesen;

// One runner per line in the columns' creation order; names are unique, so they name a runner
// wherever the import sorts it.
const QByteArray Läuferdatei =
    "Falsch\t\t1\t10/m\tAdler, Anton\t1980\tSV Nord\t\tM45\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t\r\n"
    "Falsch\t\t2\t10/w\tBerg, Berta\t1985\tSV Nord\t0:45:00,0\tW40\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t\r\n"
    "Falsch\t\t3\t5/m\tCastor, Carl\t1990\tTV S\xfc\x64\tohne\tM35\t\t\t\t5\tFalsch\tFalsch\t\t\t\t\t\r\n"
    "Falsch\t\t12\t5/w\tDorn, Dora (Walker)\t1970\t\t\tW55\t\t\t\t5\tFalsch\tWahr\t\t\t\t\t\r\n"
    "Falsch\t\t15\tDuathlon/m\tEck, Emil\t1975\tTri Team\t\tM50\t\t\t\tDuathlon\tFalsch\tFalsch\tEck\tEck\t0:30:00,0\t0:20:00,0\t0:50:00,0\r\n"
    "Falsch\t\t40\t10/m\tFink, Franz\t2001\t\tabc\tM\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t\r\n"
    "Falsch\t\t\t10/m\tGut, Gerda\t1960\t\t\t\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t\r\n";

constexpr int Stammspalten[] = {Sp::startnummer, Sp::namevorname, Sp::jahr, Sp::vereinort, Sp::strecke};

struct Läuferstand {
    std::array<QString, LäuferSpaltenAnzahl + 1> zellen;
    int vordergrund = 0;
};

QHash<QString, Läuferstand> Stand(const DataGrid& g) {
    QHash<QString, Läuferstand> stand;
    for (int r = 1; r <= g.Rows(); ++r) {
        Läuferstand s;
        for (int c = 1; c <= LäuferSpaltenAnzahl; ++c)
            s.zellen[size_t(c)] = g.Cell(r, c);
        s.vordergrund = g.ForeColor(r);
        fuzz::Prüfen(!stand.contains(g.Cell(r, Sp::namevorname)), "jeder Name steht einmal");
        stand.insert(g.Cell(r, Sp::namevorname), s);
    }
    return stand;
}

bool enthält(std::initializer_list<int> spalten, int c) {
    for (int s : spalten)
        if (s == c)
            return true;
    return false;
}

Zeitimportoptionen OptionenAus(uint8_t b) {
    Zeitimportoptionen o;
    o.übernahme = std::array{Zeitübernahme::Ergänzen, Zeitübernahme::Überschreiben, Zeitübernahme::Löschen}[b % 3];
    o.ziel = std::array{Zeitziel::Lauf, Zeitziel::Bike, Zeitziel::Run}[(b / 3) % 3];
    o.runGleichRunMinusBike = (b / 9) % 2 == 0;
    return o;
}

int Zielspalte(Zeitziel ziel) {
    return ziel == Zeitziel::Bike ? Sp::bike_time : ziel == Zeitziel::Run ? Sp::run_time : Sp::zeit;
}

// The import's own time form ("0:23:45", "12:03:10,5") and the form of a computed split
// (a "-" before each part of a negative one).
const QRegularExpression Importform(QStringLiteral("^(0|[1-9][0-9]*):[0-9]{2,}:[0-9]+([.,][0-9]+)?$"));
// The time a line's time field gives, worked out here without the import's own conversion:
// hours, minutes and seconds of digits (seconds with one optional "," or "." and more digits);
// the hours lose their leading zeros, the minutes keep two digits, the seconds stay as written.
// Anything else gives no time (the empty text).
QString ErwarteteZeit(const QString& feld) {
    static const QRegularExpression form(QStringLiteral("^([0-9]+):([0-9]+):([0-9]+(?:[.,][0-9]+)?)$"));
    const QRegularExpressionMatch m = form.match(feld);
    if (!m.hasMatch())
        return QString();
    QString stunden = m.captured(1), minuten = m.captured(2);
    while (stunden.size() > 1 && stunden.startsWith(QLatin1Char('0')))
        stunden.remove(0, 1);
    while (minuten.size() > 2 && minuten.startsWith(QLatin1Char('0')))
        minuten.remove(0, 1);
    if (minuten.size() < 2)
        minuten.prepend(QLatin1Char('0'));
    return stunden + QLatin1Char(':') + minuten + QLatin1Char(':') + m.captured(3);
}

const QRegularExpression Rechenform(QStringLiteral("^-?[0-9]+:-?[0-9]{2,}:-?[0-9]{2,},[0-9]$"));

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    Dialogs::install(&dialoge);
    FormZarvento& f = fuzz::Fenster();
    G().GewählteDatei = fuzz::DateiSchreiben(QStringLiteral("Läufer.csv"), Läuferdatei);
    fuzz::Prüfen(DatenbankEinlesen(f), "die Datenbank wird gelesen");
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        gelesen.append({f.Grid1->RowText(r), f.Grid1->ForeColor(r), f.Grid1->BackColor(r)});
    fuzz::Prüfen(gelesen.size() == 7, "sieben Läufer");
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The error window an earlier input opened would show this input's problem list as shown.
    if (FormZeitError* fenster = FehlerfensterGeladen(fuzz::Fenster()))
        fenster->close();
    fuzz::Ruhe();
    if (size == 0)
        return 0;
    FormZarvento& f = fuzz::Fenster();
    DataGrid& g = *f.Grid1;
    // Rebuilt from the rows read at the start rather than read again: the same rows, quicker.
    g.ClearRows();
    for (const Zeile& z : gelesen) {
        const int r = g.AddRow(z.text);
        g.setForeColor(r, z.vordergrund);
        g.setBackColor(r, z.hintergrund);
    }
    G().Duathlonmodus = false;
    G().SortiertNach.clear();
    const QHash<QString, Läuferstand> vorher = Stand(g);

    const Zeitimportoptionen o = OptionenAus(data[0]);
    setZeitimportOptionenAbfrage([o] { return o; });
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const QString kopie = fuzz::DateiSchreiben(QStringLiteral("lauf.erg_15.03.2031_09.30.05.erg"), bytes);
    G().Fehlermeldungen.clear();
    dialoge.fragen = dialoge.andere = 0;

    ZeitdateiÜbernehmen(f, kopie);
    setZeitimportOptionenAbfrage({});

    fuzz::Prüfen(dialoge.fragen == 1, "die Frage wird einmal gestellt");
    fuzz::Prüfen(!G().ZeitimportLäuft, "der Import ist zu Ende");
    const QHash<QString, Läuferstand> nachher = Stand(g);
    fuzz::Prüfen(nachher.size() == vorher.size(), "kein Läufer geht verloren oder kommt hinzu");

    // A file that is no text file (UTF-16, a NUL byte, a line over the limit): refused with a
    // message, nothing changes.
    if (fuzz::ErsterTextfehler(bytes, textfile::MaxLineBytes).art != fuzz::Textfehler::Keiner) {
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
            const Läuferstand& n = nachher[it.key()];
            fuzz::Prüfen(n.zellen == it->zellen && n.vordergrund == it->vordergrund, "eine Datei, die kein Text ist, ändert nichts");
        }
        fuzz::Prüfen(dialoge.andere == 1 && G().Fehlermeldungen.isEmpty(), "und wird mit einer Meldung abgelehnt");
        return 0;
    }

    // What the file gives, read by the import's own line rules.
    const QList<Importzeile> zeilen = ImportzeilenAusText(textfile::decode(bytes));
    QHash<QString, QString> vorherNachStartnummer;  // bib → name
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
        if (!it->zellen[Sp::startnummer].isEmpty())
            vorherNachStartnummer.insert(it->zellen[Sp::startnummer], it.key());
    QHash<QString, QString> ersteZeit, letzteZeit;  // name → time of the first and the last line
    QStringList fehlendeStartnummern;                // lines whose bib no runner has
    for (const Importzeile& z : zeilen) {
        const QString name = vorherNachStartnummer.value(z.felder.StartNr);
        const QString t = ErwarteteZeit(z.felder.Zeit);
        if (name.isEmpty()) {
            if (ZahlWert(z.felder.StartNr) > 0)
                fehlendeStartnummern << EinlaufKennung(z.felder) + QStringLiteral(", Zeit: ") + HinweisFeld(z.felder.Zeit)
                                            + QStringLiteral(" fehlt in der Anmeldung!");
            continue;
        }
        if (t.isEmpty())
            continue;
        if (!ersteZeit.contains(name))
            ersteZeit.insert(name, t);
        letzteZeit.insert(name, t);
    }

    const QStringList liste = G().Fehlermeldungen.split(QStringLiteral("\r\n"));
    fuzz::Prüfen(liste.first() == QStringLiteral("--- Fehler/Hinweise von 09:30:05---"), "die Problemliste hat ihren Kopf");
    for (const QString& zeile : fehlendeStartnummern)
        fuzz::Prüfen(liste.contains(zeile), "jede fremde Startnummer steht in der Problemliste");

    if (ersteZeit.isEmpty()) {
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
            const Läuferstand& n = nachher[it.key()];
            fuzz::Prüfen(n.zellen == it->zellen && n.vordergrund == it->vordergrund,
                         "eine Datei ohne zuordenbare Zeit ändert nichts");
        }
        fuzz::Prüfen(liste.last().endsWith(QStringLiteral("Es wurde nichts geändert.")), "und sagt es");
        fuzz::Prüfen(QFileInfo::exists(kopie), "die nicht übernommene Kopie bleibt");
        return 0;
    }
    fuzz::Prüfen(!QFileInfo::exists(kopie), "die übernommene Kopie wird gelöscht");

    const int ziel = Zielspalte(o.ziel);
    int ohneZeit = 0;
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        const Läuferstand& v = *it;
        const Läuferstand& n = nachher[it.key()];
        for (int c : Stammspalten)
            fuzz::Prüfen(n.zellen[size_t(c)] == v.zellen[size_t(c)], "Startnummer, Name, Jahr, Verein und Strecke bleiben");
        if (v.zellen[Sp::startnummer].isEmpty()) {
            for (int c = 1; c <= LäuferSpaltenAnzahl; ++c)
                if (!enthält({Sp::platz, Sp::platzmw, Sp::platztotal}, c))
                    fuzz::Prüfen(n.zellen[size_t(c)] == v.zellen[size_t(c)], "ein Läufer ohne Startnummer bleibt");
            continue;
        }
        if (!ersteZeit.contains(it.key())) {
            ++ohneZeit;
            // Untouched but for its time, its error mark and its places.
            for (int c = 1; c <= LäuferSpaltenAnzahl; ++c)
                if (!enthält({Sp::zeit, Sp::bike_time, Sp::run_time, Sp::fehler, Sp::platz, Sp::platzmw, Sp::platztotal}, c))
                    fuzz::Prüfen(n.zellen[size_t(c)] == v.zellen[size_t(c)], "ein Läufer ohne neue Zeit bleibt");
            for (int c : {int(Sp::zeit), int(Sp::bike_time), int(Sp::run_time)}) {
                const QString& alt = v.zellen[size_t(c)];
                QString erwartet = alt;
                if (o.übernahme == Zeitübernahme::Löschen || (c == ziel && o.überschreiben()))
                    erwartet = QStringLiteral("ohne");
                else if (c == ziel && (alt.isEmpty() || alt == QLatin1String("ohne")))
                    erwartet = QStringLiteral("ohne");
                fuzz::Prüfen(n.zellen[size_t(c)] == erwartet, "die Zeit eines Läufers ohne neue Zeit bleibt oder wird \"ohne\"");
            }
            continue;
        }
        // A runner the file gives a time: completing keeps a time it has.
        const QString& alt = v.zellen[size_t(ziel)];
        const QString& neu = n.zellen[size_t(ziel)];
        if (!o.überschreiben() && alt.contains(QLatin1Char(':'))) {
            fuzz::Prüfen(neu == alt, "ergänzen behält eine vorhandene Zeit");
            continue;
        }
        if (o.ziel == Zeitziel::Run && o.runGleichRunMinusBike) {
            fuzz::Prüfen(Rechenform.match(neu).hasMatch(), "die errechnete Laufzeit ist eine Zeit");
        } else {
            const QString erwartet = o.überschreiben() ? letzteZeit[it.key()] : ersteZeit[it.key()];
            if (neu != erwartet)
                std::fprintf(stderr, "%s: %s statt %s\n", qPrintable(it.key()), qPrintable(neu), qPrintable(erwartet));
            fuzz::Prüfen(neu == erwartet, "die Zeit der ersten (ergänzen) oder letzten (überschreiben) Zeile");
            fuzz::Prüfen(Importform.match(neu).hasMatch(), "eine geschriebene Zeit hat die Form des Imports");
        }
        if (o.ziel != Zeitziel::Lauf)
            fuzz::Prüfen(Rechenform.match(n.zellen[Sp::end_time]).hasMatch(), "die errechnete Endzeit ist eine Zeit");
    }
    const QString anzahl = QString::number(ohneZeit) + QStringLiteral(" Startnummern wurden keine Zeiten zugeordnet!");
    fuzz::Prüfen(ohneZeit == 0 ? !liste.contains(anzahl) : liste.last() == anzahl,
                 "die Problemliste nennt die Läufer ohne Zeit");
    FormZeitError* fenster = FehlerfensterGeladen(f);
    fuzz::Prüfen(liste.size() < 2 || (fenster && fenster->isVisible()), "das Fehlerfenster zeigt die Problemliste");
    return 0;
}
