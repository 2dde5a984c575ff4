/*
 * Maps a settings file onto the main window's controls and back. Vorgabenfelder pairs each key of
 * Vorgabendatei::Werteschlüssel with a text box or check box by position. VorgabenInhalt reads the
 * controls through that list for saving, and VorgabenLesen applies parsed lines through it. Two
 * flags, kept as dynamic properties on the window, record whether the program settings and the
 * first-name list were loaded. Until they are, VorgabenSpeichern will not replace the existing
 * files, so the program settings must be read, or found missing, before a save can overwrite them.
 */
#include "frame/Vorgaben.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/modDateifunktionen.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <array>

namespace {

// Property names on the window; a property never set reads as an invalid QVariant, so both flags
// start false.
const char* const kProgrammvorgabenGeladen = "zarventoProgrammvorgabenGeladen";
const char* const kVornamenlisteGeladen = "zarventoVornamenlisteGeladen";

// Makes a relative path absolute against the current directory, so a relative and an absolute
// spelling of one file compare equal; links are not resolved.
QString kanonisch(const QString& pfad) {
    return QFileInfo(pfad).absoluteFilePath();
}

// An empty txtOptionen matches no target, so with no program settings path no save counts as
// writing that file.
bool istProgrammvorgabendatei(const FormZarvento& f, const QString& ziel) {
    const QString optionen = f.txtOptionen->text();
    return !optionen.isEmpty() && kanonisch(optionen) == kanonisch(ziel);
}

// The file's name taken as a case variant that already exists in its folder.
QString mitVorhandenerSchreibweise(const QString& pfad) {
    const QFileInfo info(pfad);
    return ProgramFolders::pathWithCaseVariant(info.path(), info.fileName());
}

// Path boxes whose Windows paths (from settings written on Windows) count as unset.
bool istPfadfeld(const QString& schlüssel) {
    // Eight of the fourteen text keys; the race name, date, club and cup boxes are not paths and
    // take any value.
    static const QSet<QString> felder = {
        QStringLiteral("txtVorlageErgebnisliste"), QStringLiteral("txtVorlageUrkunde"),
        QStringLiteral("txtVorlageUrkundeGesamtsieger"), QStringLiteral("txtOptionen"),
        QStringLiteral("txtWinWord"), QStringLiteral("txtTextpad"),
        QStringLiteral("txtZeitnahmeDatei"), QStringLiteral("txtZeitnahmeLWSicherung"),
    };
    return felder.contains(schlüssel);
}

// These two keys are skipped when a race file is read (art Laufvorgaben), so only the program
// settings file sets them.
bool nurAusProgrammvorgaben(const QString& schlüssel) {
    return schlüssel == QLatin1String("txtOptionen") || schlüssel == QLatin1String("txtWinWord");
}

void fehlerAnhängen(QString* fehler, const QString& text) {
    if (!fehler || text.isEmpty()) return;
    if (!fehler->isEmpty()) fehler->append(QLatin1String("\r\n"));
    fehler->append(text);
}

// Without a grid there is nothing to export, which counts as success. The grid's ExportError
// handler is swapped for one that keeps the last message, and it is put back before returning, so
// the lambda capturing the local exportFehler never outlives it.
bool vornamenExportieren(FormZarvento& f, const QString& datei, QString* fehler) {
    DataGrid* grid = f.sevGridVN;
    if (!grid) return true;
    QString exportFehler;
    auto vorher = grid->ExportError;
    grid->ExportError = [&exportFehler](int, int, const QString& text) { exportFehler = text; };
    const bool ok = grid->ExportFile(datei, 1, QString(), 0, 1, 0, QString(), QStringLiteral(";"));
    grid->ExportError = std::move(vorher);
    // Without a message from the grid, the failure is reported with a general German message
    // naming the file.
    if (!ok)
        fehlerAnhängen(fehler, exportFehler.isEmpty()
                                   ? QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(datei)
                                   : exportFehler);
    return ok;
}

// Sets a check box from a value line: only 0, 1 and 2 mean something; anything else is ignored.
// 2 shows the box greyed. Only the program sets that state: the user's first click leaves it
// (to ticked) and the box takes two states again, so no click ever cycles back to greyed.
void häkchenSetzen(QCheckBox* box, const QString& wert) {
    // A non-numeric value leaves the box as it is; states 0 and 1 also drop a tristate mode that
    // an earlier 2 left, so the box clicks between two states.
    bool ok = false;
    const int zahl = wert.toInt(&ok);
    if (!ok) return;
    switch (zahl) {
    case 0: box->setCheckState(Qt::Unchecked); box->setTristate(false); break;
    case 1: box->setCheckState(Qt::Checked); box->setTristate(false); break;
    case 2:
        box->setCheckState(Qt::PartiallyChecked);
        // The user's first click leaves the third state for good. One connection per box, so
        // that reading the settings again does not pile them up.
        if (!box->property("zvDreiwertigVerbunden").toBool()) {
            box->setProperty("zvDreiwertigVerbunden", true);
            QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        }
        break;
    default: break;
    }
}

int häkchenWert(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// The steps that follow every read and a missing file.
void nachDemLesen(FormZarvento& f) {
    // The editor box is refilled after the lines were applied, so it overwrites any txtTextpad
    // value just read from the file.
    f.txtTextpad->setText(ProgrammFinden(ProgrammVornamendatei()));
    // Hauptlauf holds its lists at indices 1 to 3; a missing or empty list is skipped, since row 0
    // would not exist.
    for (int k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[size_t(k)];
        if (liste && liste->count() > 0) liste->setCurrentRow(0);
    }
}

}  // namespace

// Pairs by position: 14 text boxes, 11 check boxes and 16 race boxes give the 41 keys, with the
// check boxes at key indices 14 to 24 as IstHäkchenschlüssel expects. Adding or reordering a
// control here without the same change in Werteschlüssel shifts every later key onto the wrong
// control.
QList<Vorgabenfeld> Vorgabenfelder(const FormZarvento& f) {
    const QList<QLineEdit*> texte = {
        f.txtNameLauf, f.txtLaufAm, f.txtVerein, f.txtVereinEmail, f.txtVereinInternet, f.txtCup,
        f.txtVorlageErgebnisliste, f.txtVorlageUrkunde, f.txtVorlageUrkundeGesamtsieger, f.txtOptionen,
        f.txtWinWord, f.txtTextpad, f.txtZeitnahmeDatei, f.txtZeitnahmeLWSicherung,
    };
    const QList<QCheckBox*> häkchen = {
        f.CheckUpdateSpeichern, f.CheckAddNewSpeichern, f.CheckNoHighlight, f.CheckLöscheTextfeldSucheNamen,
        f.CheckDateiGeladenÜberschreiben, f.CheckAutomSpeichernDatenbank, f.CheckFarbeDatenzeile,
        f.CheckUrkundeDrucken, f.CheckUrkundeDruckenPrüfung, f.CheckPrüfungAK, f.CheckPrüfungMWzuordnen,
    };
    QList<QLineEdit*> hauptläufe;
    // Same nesting as the keys, box kind first and then k from 1 to 4: key 25
    // «txtHauptlauf(1).Text» meets f.txtHauptlauf[1], and key 40 meets
    // f.txtHauptlaufVonStartnummer[4].
    for (const auto* boxen : {&f.txtHauptlauf, &f.txtHauptlaufFestVonStartnummer, &f.txtHauptlaufBisStartnummer,
                              &f.txtHauptlaufVonStartnummer})
        for (int k = 1; k <= 4; ++k) hauptläufe.append((*boxen)[size_t(k)]);

    const QStringList& schlüssel = Vorgabendatei::Werteschlüssel();
    QList<Vorgabenfeld> felder;
    int i = 0;
    for (QLineEdit* t : texte) felder.append({schlüssel.at(i++), t, nullptr});
    for (QCheckBox* c : häkchen) felder.append({schlüssel.at(i++), nullptr, c});
    for (QLineEdit* t : hauptläufe) felder.append({schlüssel.at(i++), t, nullptr});
    return felder;
}

// Each field gives its box text or its check box number, and a field with neither control gives an
// empty value. The race boxes also fill strecke. Each list entry keeps its text and whether it is
// fully checked, so a greyed entry counts as unchecked.
Vorgabendatei::Inhalt VorgabenInhalt(const FormZarvento& f) {
    Vorgabendatei::Inhalt inhalt;
    for (const Vorgabenfeld& feld : Vorgabenfelder(f)) {
        QString wert;
        if (feld.text) wert = feld.text->text();
        else if (feld.häkchen) wert = QString::number(häkchenWert(feld.häkchen));
        inhalt.werte.append({feld.schlüssel, wert});
    }
    for (int k = 1; k <= 4; ++k)
        if (f.txtHauptlauf[size_t(k)]) inhalt.strecke[size_t(k)] = f.txtHauptlauf[size_t(k)]->text();
    for (int k = 1; k <= 3; ++k) {
        const QListWidget* liste = f.Hauptlauf[size_t(k)];
        if (!liste) continue;
        for (int i = 0; i < liste->count(); ++i) {
            const QListWidgetItem* item = liste->item(i);
            inhalt.listen[size_t(k)].append({item->text(), item->checkState() == Qt::Checked});
        }
    }
    if (f.txtDefGlobalAK) inhalt.definitionGlobaleAK = f.txtDefGlobalAK->toPlainText();
    return inhalt;
}

QString VorgabenMarkertext(const FormZarvento& f) {
    return ProgramFolders::programFolder() + QLatin1Char('/') + f.txtNameLauf->text() + QStringLiteral(".ini");
}

QString ProgrammVornamendatei() {
    return ProgramFolders::pathWithCaseVariant(ProgramFolders::programFolder(), QStringLiteral("Vorname.txt"));
}

// The two writes are independent: a failed settings write still lets the first-name export run,
// and ok is false if either failed.
bool VorgabenSpeichern(FormZarvento& f, const QString& ziel, const QString& markerText,
                       const QString& vornamenDatei, QString* fehler) {
    bool ok = true;
    if (!ziel.isEmpty()) {
        // Protected only when all three hold: the target is the program settings path, the program
        // settings were not loaded, and the file exists. A missing file is written even before
        // loading.
        const bool geschützt =
            istProgrammvorgabendatei(f, ziel) && !ProgrammvorgabenGeladen(f) && DateiVorhanden(ziel);
        if (!geschützt) {
            QString schreibFehler;
            if (!textfile::writeText(ziel, Vorgabendatei::Text(markerText, VorgabenInhalt(f)), &schreibFehler)) {
                ok = false;
                fehlerAnhängen(fehler, schreibFehler);
            }
        }
    }
    if (!vornamenDatei.isEmpty()) {
        // The protection check and the export both use this spelling of the name.
        const QString datei = mitVorhandenerSchreibweise(vornamenDatei);
        const bool geschützt = !VornamenlisteGeladen(f) && DateiVorhanden(datei);
        if (!geschützt && !vornamenExportieren(f, datei, fehler)) ok = false;
    }
    return ok;
}

bool ProgrammvorgabenSpeichern(FormZarvento& f, QString* fehler) {
    return VorgabenSpeichern(f, f.txtOptionen->text(), VorgabenMarkertext(f), ProgrammVornamendatei(), fehler);
}

void SpeicherfehlerMelden(const QString& fehler) {
    MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!\r\n") + fehler,
           MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
}

// A missing program settings file counts as loaded, so the first save can create it.
VorgabenLeseergebnis VorgabenLesen(FormZarvento& f, const QString& pfad, Vorgabenart art) {
    VorgabenLeseergebnis ergebnis;
    if (!DateiVorhanden(pfad)) {
        ergebnis.status = VorgabenLeseergebnis::Fehlt;
        if (art == Vorgabenart::Programmvorgaben) setProgrammvorgabenGeladen(f, true);
        nachDemLesen(f);
        return ergebnis;
    }

    // The whole file is read and checked first, so that nothing is applied of a file that
    // cannot be read or is refused.
    QString text;
    // An unreadable file returns before the flag is set and before nachDemLesen, so an existing
    // program settings file stays protected.
    if (!textfile::readText(pfad, text, &ergebnis.fehler)) {
        ergebnis.status = VorgabenLeseergebnis::Unlesbar;
        return ergebnis;
    }
    QList<Vorgabendatei::Zeile> zeilen;
    int zeilenAnzahl = 0;
    const auto gelesen = Vorgabendatei::ZeilenLesen(text, zeilen, &zeilenAnzahl);
    G().Zähler = zeilenAnzahl;
    // A refused file neither sets the flag nor applies anything. An empty file passes ZeilenLesen
    // with no lines and is taken as read.
    if (gelesen == Vorgabendatei::Leseergebnis::OhneKennung) {
        G().Zähler = 1;
        ergebnis.status = VorgabenLeseergebnis::Abgelehnt;
        MsgBox(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" ist beschädigt!   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        return ergebnis;
    }

    QHash<QString, Vorgabenfeld> felder;
    for (const Vorgabenfeld& feld : Vorgabenfelder(f)) felder.insert(feld.schlüssel, feld);
    const QString definition = Vorgabendatei::DefinitionSchlüssel();
    const std::array<Listenindex, 3> listen = {Listenindex(f.Hauptlauf[1]), Listenindex(f.Hauptlauf[2]),
                                               Listenindex(f.Hauptlauf[3])};

    for (const Vorgabendatei::Zeile& zeile : zeilen) {
        // A list line adds its entry and choice to list 1, 2 or 3. Its race text in field 2 is not
        // applied, because the race boxes take theirs from the txtHauptlauf(k).Text lines. The
        // «Hauptlauf 4» line has list 0 and no key in the hash, so it is dropped at the lookup.
        if (zeile.liste >= 1 && zeile.liste <= 3) {
            listen[size_t(zeile.liste - 1)].setzen(zeile.eintrag, zeile.auswahl);
            continue;
        }
        if (zeile.schlüssel == definition) {
            f.txtDefGlobalAK->setPlainText(zeile.wert);
            continue;
        }
        const auto gefunden = felder.constFind(zeile.schlüssel);
        if (gefunden == felder.constEnd()) continue;
        const Vorgabenfeld& feld = gefunden.value();
        // Check boxes are set from either kind of file; the rules below for the file kind and for
        // paths apply only to text boxes.
        if (feld.häkchen) {
            häkchenSetzen(feld.häkchen, zeile.wert);
            continue;
        }
        if (!feld.text) continue;
        if (art == Vorgabenart::Laufvorgaben && nurAusProgrammvorgaben(feld.schlüssel)) continue;
        if (istPfadfeld(feld.schlüssel) && ProgramFolders::isWindowsPath(zeile.wert)) continue;
        // Without a path the program settings could never be saved again.
        if (feld.schlüssel == QLatin1String("txtOptionen") && zeile.wert.isEmpty()) continue;
        feld.text->setText(zeile.wert);
    }

    ergebnis.status = VorgabenLeseergebnis::Gelesen;
    if (art == Vorgabenart::Programmvorgaben) setProgrammvorgabenGeladen(f, true);
    nachDemLesen(f);
    return ergebnis;
}

bool ProgrammvorgabenGeladen(const FormZarvento& f) {
    return f.property(kProgrammvorgabenGeladen).toBool();
}

void setProgrammvorgabenGeladen(FormZarvento& f, bool geladen) {
    f.setProperty(kProgrammvorgabenGeladen, geladen);
}

bool VornamenlisteGeladen(const FormZarvento& f) {
    return f.property(kVornamenlisteGeladen).toBool();
}

void setVornamenlisteGeladen(FormZarvento& f, bool geladen) {
    f.setProperty(kVornamenlisteGeladen, geladen);
}
