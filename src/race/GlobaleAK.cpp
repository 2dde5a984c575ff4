/*
 * Turns the age-class definition text into a table of age and label rows, fills sevGridGlobalAK
 * from it, and looks up an age's label either in such a table or in that grid.
 * tabelleAusDefinition is the parser: it turns line breaks into ";", splits into entries, expands
 * each entry's age range into one row per age, and stops at the entry and row bounds. When it
 * stops, it reports the cut and the text read so far. GlobaleAKTabelleAufbauen puts the box text
 * on one line, parses it, writes a cut definition back, refills the grid with updates locked and
 * warns afterwards. Both look-ups give KeineGlobaleAK when no row matches.
 */
#include "race/GlobaleAK.h"

#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/grid/DataGrid.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <algorithm>

namespace {

const QRegularExpression& zeilenumbruch() {
    // The alternation tries "\r\n" first, so a Windows line end becomes one ";" rather than two.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// The read part of a definition without the separators and blanks after its last entry.
QString ohneEndtrenner(QString text) {
    qsizetype ende = text.size();
    // Example: "a;b; ;" drops ";", then " ", then ";" and stops at "b", leaving "a;b".
    while (ende > 0 && (text.at(ende - 1) == QLatin1Char(';') || text.at(ende - 1).isSpace()))
        --ende;
    text.truncate(ende);
    return text;
}

}  // namespace

GlobaleAKTabelle tabelleAusDefinition(const QString& definition, bool* gekürzt, QString* gelesen) {
    if (gekürzt)
        *gekürzt = false;
    GlobaleAKTabelle tabelle;
    QString text = definition;
    text.replace(zeilenumbruch(), QStringLiteral(";"));
    // Entries are taken one by one and counted, so that a definition of countless entries that
    // add no rows costs no more than one of the bounded size.
    std::size_t einträge = 0;
    // The tokenizer yields views into text, so roh.data() - text.constData() below is the entry's
    // offset in text; text must stay unchanged during the loop.
    for (const QStringView roh : QStringTokenizer(text, u';')) {
        const QStringView getrimmt = roh.trimmed();
        if (getrimmt.isEmpty())
            continue;
        // The count grows before the test, so entry 10001 is refused, and an entry is also refused
        // when the table is already full. In both cases gelesen ends before this entry.
        if (++einträge > HöchsteEinträgeGlobaleAK || tabelle.size() >= HöchsteZeilenGlobaleAK) {
            if (gekürzt)
                *gekürzt = true;
            if (gelesen)
                *gelesen = ohneEndtrenner(text.left(roh.data() - text.constData()));
            return tabelle;
        }
        const QString eintrag = getrimmt.toString();
        // Example: "06-09_06/09" gives the label "06/09" and the age part "06-09", hence ages 6 to
        // 9, which makes four rows.
        const QString beschriftung =
            eintrag.contains(QLatin1Char('_')) ? Feld(eintrag, 2, QStringLiteral("_")) : eintrag;
        const QString altersteil = Feld(eintrag, 1, QStringLiteral("_"));
        const qint32 erstes = GanzzahlGerade(ZahlWert(Feld(altersteil, 1, QStringLiteral("-"))));
        const qint32 letztes = GanzzahlGerade(ZahlWert(Feld(altersteil, 2, QStringLiteral("-"))));
        // Clamping to 0 .. HöchstesAlterGlobaleAK bounds each entry's rows. A first age above the
        // last, as in "20-10_x", leaves the loop empty.
        const qint32 von = std::max<qint32>(erstes, 0);
        const qint32 bis = std::min<qint32>(letztes, HöchstesAlterGlobaleAK);
        for (qint32 alter = von; alter <= bis; ++alter) {
            // Tested per row, so an entry can be cut partway. gelesen then includes this entry,
            // since some of its rows are in the table.
            if (tabelle.size() >= HöchsteZeilenGlobaleAK) {
                if (gekürzt)
                    *gekürzt = true;
                if (gelesen)
                    *gelesen = ohneEndtrenner(text.left(roh.data() + roh.size() - text.constData()));
                return tabelle;
            }
            tabelle.push_back({alter, beschriftung});
        }
    }
    // When nothing was cut, gelesen is the whole text with line breaks as ";".
    if (gelesen)
        *gelesen = text;
    return tabelle;
}

QString AKDefinitionZuGroßText() {
    return QStringLiteral("Die AK-Definition ist zu groß: es werden nur die ersten %1 Einträge bzw. %2 Zeilen "
                          "verwendet!   ")
        .arg(HöchsteEinträgeGlobaleAK)
        .arg(HöchsteZeilenGlobaleAK);
}

QString GlobaleAKAusTabelle(const GlobaleAKTabelle& tabelle, qint32 alter) {
    for (const GlobaleAKZeile& zeile : tabelle)
        if (zeile.alter == alter)
            return zeile.text;
    return KeineGlobaleAK();
}

void GlobaleAKSpaltenAnlegen(FormZarvento& f) {
    DataGrid& grid = *f.sevGridGlobalAK;
    grid.AddColumn(QStringLiteral("AK"), QStringLiteral("Alter"), 600, 2, true, GridColumn::Text, 2);
    grid.AddColumn(QStringLiteral("Text"), QStringLiteral("AK"), 600, 2, true, GridColumn::Text, 2);
}

void GlobaleAKTabelleAufbauen(FormZarvento& f) {
    const QString bisher = f.txtDefGlobalAK->toPlainText();
    const QString definition = GlobaleAKDefinitionEinzeilig(bisher);
    // The box is rewritten only when putting the text on one line changed it.
    if (definition != bisher)
        f.txtDefGlobalAK->setPlainText(definition);

    bool gekürzt = false;
    QString gelesen;
    const GlobaleAKTabelle tabelle = tabelleAusDefinition(definition, &gekürzt, &gelesen);
    // A cut definition keeps only what the table holds, so that the box (and the settings
    // saved from it) do not carry a text that no rebuild reads.
    if (gekürzt)
        f.txtDefGlobalAK->setPlainText(gelesen);
    DataGrid& grid = *f.sevGridGlobalAK;
    grid.LockUpdate(true);
    // Rows are emptied before refilling, so a rebuild replaces the table rather than adding to it.
    grid.ClearRows(false);
    for (const GlobaleAKZeile& zeile : tabelle) {
        const int row = grid.AddRow();
        grid.setCell(row, 1, QString::number(zeile.alter));
        grid.setCell(row, 2, zeile.text);
    }
    grid.LockUpdate(false);
    if (gekürzt)
        MsgBox(AKDefinitionZuGroßText(), MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("AK-Definition"));
}

QString GlobaleAKErmitteln(const FormZarvento& f, qint32 alter) {
    const DataGrid& grid = *f.sevGridGlobalAK;
    // The cells are written with QString::number(alter), so the age is searched for in that same
    // decimal form; a row below 1 counts as no match.
    const int row = grid.FindRow(QString::number(alter), 1, 1, true);
    if (row < 1)
        return KeineGlobaleAK();
    // The label is read by the column name "Text", not by its position.
    return grid.Cell(row, QStringLiteral("Text"));
}
