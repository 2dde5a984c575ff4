/*
 * Thins the runner database down to the rows with a course and deletes rows without a bib number.
 * DatenbankAusdünnen asks its questions, names the target through AusgedünnterDateiname and
 * collects the kept row lines with AusgedünnteZeilen. It then writes and rereads them in
 * schreibenUndZurücklesen, and only after a full reread does it replace the grid's rows and
 * G().DatenbankDatei. Each failure is reported through fehlerMelden and leaves the grid as it was.
 */
#include "database/Ausdünnen.h"

#include "database/DatenbankSpeichern.h"
#include "database/DatenEntfernen.h"
#include "record/Läuferdatensatz.h"
#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QFileInfo>

namespace {

const QString Titel = QStringLiteral("Zarvento");

// Returns MsgBox's answer code, which callers compare with MsgAnswer::Yes.
int frage(const QString& text) {
    return MsgBox(text, MsgStyle::YesNo + MsgStyle::Question, Titel);
}

void fehlerMelden(const QString& text) {
    MsgBox(text + QStringLiteral("\nDie Datenbank bleibt unverändert."), MsgStyle::OkOnly + MsgStyle::Critical, Titel);
}

// Writes the kept rows and reads them back whole; false (reported) when either fails.
bool schreibenUndZurücklesen(const QString& ziel, const QStringList& zeilen, QStringList& gelesen) {
    QString fehler;
    // A thinned file of another database is not lost: it stays in a dated copy.
    if (QFileInfo::exists(ziel) && ziel != G().DatenbankDatei) {
        const QString kopie = DatierteKopieName(ziel, Clock::instance().Now());
        if (!textfile::copyFile(ziel, kopie, &fehler)) {
            fehlerMelden(QStringLiteral("Die vorhandene Datei ") + ziel + QStringLiteral(" konnte nicht nach ") + kopie
                         + QStringLiteral(" gesichert werden: ") + fehler);
            return false;
        }
    }
    if (!textfile::writeText(ziel, textfile::joinLines(zeilen), &fehler)) {
        fehlerMelden(QStringLiteral("Die ausgedünnte Datenbank ") + ziel
                     + QStringLiteral(" konnte nicht geschrieben werden: ") + fehler);
        return false;
    }
    QString text;
    if (!textfile::readText(ziel, text, &fehler)) {
        fehlerMelden(QStringLiteral("Die ausgedünnte Datenbank ") + ziel
                     + QStringLiteral(" konnte nicht gelesen werden: ") + fehler);
        return false;
    }
    // The grid is filled from these reread lines, not from the lines in memory, so it holds
    // exactly what the file now contains.
    gelesen = textfile::splitLines(text);
    return true;
}

} // namespace

QString AusgedünnterDateiname(const QString& datenbankDatei, const QString& arbeitsordner) {
    if (datenbankDatei.isEmpty())
        return arbeitsordner + QStringLiteral("_asw.csv");
    // Without a "/", lastIndexOf gives -1, so the folder part is empty and the whole text is the
    // name: "Stadtlauf.csv" gives "Stadtlauf_asw.csv".
    const int schnitt = datenbankDatei.lastIndexOf(QLatin1Char('/'));
    const QString ordner = datenbankDatei.left(schnitt + 1);
    QString name = datenbankDatei.mid(schnitt + 1);
    name.replace(QStringLiteral("_asw."), QStringLiteral("."));
    // The cut comes at the first dot of the name: "Stadt.lauf.csv" gives "Stadt_asw.csv", and a
    // name without a dot is kept whole.
    const int punkt = name.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        name.truncate(punkt);
    return ordner + name + QStringLiteral("_asw.csv");
}

QStringList AusgedünnteZeilen(const DataGrid& grid) {
    QStringList zeilen;
    const int spalte = grid.ColumnNumber(QStringLiteral("nurstrecke"));
    // Without a nurstrecke column, the list is empty.
    if (spalte == 0)
        return zeilen;
    // Grid rows are numbered from 1 to Rows().
    for (int r = 1; r <= grid.Rows(); ++r)
        if (!grid.Cell(r, spalte).trimmed().isEmpty())
            zeilen.append(grid.RowText(r));
    return zeilen;
}

void DatenbankAusdünnen(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    // An empty grid leaves at once, with no question asked.
    if (grid.Rows() == 0)
        return;
    if (frage(QStringLiteral("Soll die vorhandene Datenbank vor dem Ausdünnen gesichert werden?   ")) == MsgAnswer::Yes)
        DatenbankSpeichernUnter(f);
    if (frage(QStringLiteral("Soll die vorhandene Datenbank wirklich ausgedünnt werden?   ")) != MsgAnswer::Yes)
        return;

    const QString ziel = AusgedünnterDateiname(G().DatenbankDatei, AktuellerArbeitsordner());
    const QStringList zeilen = AusgedünnteZeilen(grid);
    QStringList gelesen;
    bool ok = false;
    {
        // The hourglass covers only the writing, the reread and the reload; it is gone before any
        // message box opens.
        const Sanduhr sanduhr;
        ok = schreibenUndZurücklesen(ziel, zeilen, gelesen);
        if (ok) {
            // Only now, with the new rows read whole, are the old ones replaced.
            grid.LockUpdate(true);
            grid.ClearRows(false);
            for (const QString& zeile : gelesen)
                grid.AddRow(zeile);
            grid.LockUpdate(false);
            grid.Refresh();
            // The current database file changes only in the success branch, together with the
            // grid's rows.
            G().DatenbankDatei = ziel;
        }
    }
    if (!ok) {
        pumpEventsNow();
        return;
    }
    const int n = int(zeilen.size());
    // The number shown is the count of rows written; with 0 kept rows no number appears, only "
    // Zeilen für Bearbeitung neu eingelesen!".
    MsgBox(ziel + QStringLiteral(" geladen! \n") + (n > 0 ? QString::number(n) : QString())
               + QStringLiteral(" Zeilen für Bearbeitung neu eingelesen!  "),
           MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Auswertung"));
    pumpEventsNow();
}

void DatenOhneStartnummerLöschen(FormZarvento& f) {
    if (MsgBox(QStringLiteral("Alles löschen?"), MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
        != MsgAnswer::Yes) {
        pumpEvents();
        return;
    }
    DataGrid& grid = *f.Grid1;
    {
        // The busy scope ends at the closing brace, before row 1 is made current and the grid view
        // gets the focus.
        BusyScope datenrahmen(f, BusyScope::Form::Quick);
        f.setStatusfeld(4, QString());
        // All row background colours are reset first, so only the selection made next marks rows.
        for (int zeile = 1; zeile <= grid.Rows(); ++zeile)
            grid.setBackColor(zeile, FarbeKeine);
        // ZeilenOhneStartnummerWählen returns the first selected row, or 0 when there is none, so
        // a result below 1 means no row lacks a bib.
        if (ZeilenOhneStartnummerWählen(grid) < 1)
            MsgBox(QStringLiteral("Keine Daten ohne Startnummer vorgefunden!"),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        else
            grid.DeleteRows();
    }
    // Row 1 is made current only when rows are left after the deletion.
    if (grid.Rows() >= 1)
        grid.setCurrentRow(1);
    f.Grid1View->setFocus();
    pumpEvents();
}
