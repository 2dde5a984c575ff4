/*
 * Loads a first-name file into the grid sevGridVN. The file's text is split into rows of gender
 * letter and first name. Those rows fill a separate grid with the standard three columns, and that
 * grid is sorted and then swapped into the form's grid in one step.
 */
#include "race/Vornamen.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/Vorgaben.h"
#include "platform/ProgramFolders.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QFileInfo>

std::vector<VornamenZeile> VornamenAusText(const QString& text) {
    std::vector<VornamenZeile> zeilen;
    const QStringList gelesen = textfile::splitLines(text);
    zeilen.reserve(size_t(gelesen.size()));
    for (const QString& zeile : gelesen) {
        // The text up to the first ";" is the gender letter; a line without ";" becomes a row with
        // only that field.
        const qsizetype trenner = zeile.indexOf(QLatin1Char(';'));
        if (trenner < 0) {
            zeilen.push_back({zeile, QString()});
            continue;
        }
        // For "m;Anna;x", trenner is 1 and ende is 6, so mid(2, 4) gives "Anna". For "w;Eva", ende
        // is -1 and mid(2, -1) takes the rest, "Eva".
        const qsizetype ende = zeile.indexOf(QLatin1Char(';'), trenner + 1);
        zeilen.push_back({zeile.left(trenner),
                          zeile.mid(trenner + 1, ende < 0 ? -1 : ende - trenner - 1)});
    }
    return zeilen;
}

void VornamenSpaltenAnlegen(DataGrid& grid) {
    grid.AddColumn(QStringLiteral("Typ"), QStringLiteral("Typ"), 800);
    grid.AddColumn(QStringLiteral("Vorname"), QStringLiteral("Vorname"), 3000);
    grid.AddColumn(QStringLiteral("Fehler"), QStringLiteral("Fehler"), 4000);
}

bool VornamenLaden(FormZarvento& f, const QString& pfad) {
    const QFileInfo info(pfad);
    const QString datei = ProgramFolders::pathWithCaseVariant(info.path(), info.fileName());
    // The list is marked loaded only when nothing exists at the path. Any other case that
    // DateiVorhanden rejects returns false and leaves the mark unchanged.
    if (!DateiVorhanden(datei)) {
        if (!QFileInfo::exists(datei))
            setVornamenlisteGeladen(f, true);
        return false;
    }
    QString inhalt;
    if (!textfile::readText(datei, inhalt))
        return false;

    // Built aside and exchanged whole, so that the list is never left half filled.
    DataGrid neu;
    VornamenSpaltenAnlegen(neu);
    for (const VornamenZeile& zeile : VornamenAusText(inhalt)) {
        const int row = neu.AddRow();
        // Column 3 (Fehler) is not set, so each loaded row starts with an empty mismatch text.
        neu.setCell(row, 1, zeile.typ);
        neu.setCell(row, 2, zeile.vorname);
    }
    neu.Sort(QStringLiteral("1,2"));

    DataGrid& grid = *f.sevGridVN;
    // The lock brackets the swap, so the visible grid is redrawn by the Refresh that follows
    // rather than partway through.
    grid.LockUpdate(true);
    grid.swapContents(neu);
    grid.LockUpdate(false);
    grid.Refresh();
    grid.setCurrentRow(1);
    grid.setHighlightColor(0xC0E0FF);
    setVornamenlisteGeladen(f, true);
    return true;
}
