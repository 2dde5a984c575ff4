#include "race/GlobaleAK.h"

#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "platform/grid/DataGrid.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression& zeilenumbruch() {
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

}  // namespace

GlobaleAKTabelle tabelleAusDefinition(const QString& definition) {
    GlobaleAKTabelle tabelle;
    QString text = definition;
    text.replace(zeilenumbruch(), QStringLiteral(";"));
    const QStringList einträge = text.split(QLatin1Char(';'));
    for (const QString& roh : einträge) {
        const QString eintrag = roh.trimmed();
        if (eintrag.isEmpty())
            continue;
        const QString beschriftung =
            eintrag.contains(QLatin1Char('_')) ? Feld(eintrag, 2, QStringLiteral("_")) : eintrag;
        const QString altersteil = Feld(eintrag, 1, QStringLiteral("_"));
        const qint32 erstes = GanzzahlGerade(ZahlWert(Feld(altersteil, 1, QStringLiteral("-"))));
        const qint32 letztes = GanzzahlGerade(ZahlWert(Feld(altersteil, 2, QStringLiteral("-"))));
        const qint32 von = std::max<qint32>(erstes, 0);
        const qint32 bis = std::min<qint32>(letztes, HöchstesAlterGlobaleAK);
        for (qint32 alter = von; alter <= bis; ++alter) {
            if (tabelle.size() >= HöchsteZeilenGlobaleAK)
                return tabelle;
            tabelle.push_back({alter, beschriftung});
        }
    }
    return tabelle;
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
    if (definition != bisher)
        f.txtDefGlobalAK->setPlainText(definition);

    const GlobaleAKTabelle tabelle = tabelleAusDefinition(definition);
    DataGrid& grid = *f.sevGridGlobalAK;
    grid.LockUpdate(true);
    grid.ClearRows(false);
    for (const GlobaleAKZeile& zeile : tabelle) {
        const int row = grid.AddRow();
        grid.setCell(row, 1, QString::number(zeile.alter));
        grid.setCell(row, 2, zeile.text);
    }
    grid.LockUpdate(false);
}

QString GlobaleAKErmitteln(const FormZarvento& f, qint32 alter) {
    const DataGrid& grid = *f.sevGridGlobalAK;
    const int row = grid.FindRow(QString::number(alter), 1, 1, true);
    if (row < 1)
        return KeineGlobaleAK();
    return grid.Cell(row, QStringLiteral("Text"));
}
