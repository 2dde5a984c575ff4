/*
 * Builds the HTML results page from Grid1. It sets the race name as the page title, a dated
 * heading and the export options, then writes the page into the report folder under the work
 * folder and shows it. In duathlon mode the course column is hidden for the export. A scope guard
 * shows the column again on every exit, including the early return when writing fails.
 */
#include "output/HtmlReport.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

QString HtmlReportPfad() {
    return AktuellerArbeitsordner() + QStringLiteral("report/report.htm");
}

QString HtmlReportÜberschrift(const QString& nameLauf) {
    return nameLauf + QStringLiteral(", Ergebnisliste vom ")
         + Clock::instance().Date().toString(QStringLiteral("dd.MM.yyyy"));
}

bool HtmlReportErzeugen(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const QString name = f.txtNameLauf->text();
    grid.HtmlPrepare();
    grid.setHtmlTitle(name);
    grid.setHtmlHeading(HtmlReportÜberschrift(name));
    grid.setHtmlOptions(150, false, true);
    const bool duathlon = G().Duathlonmodus;
    const int strecke = int(Sp::strecke);
    // The course column is touched only when its number lies within the grid's column count;
    // otherwise the grid is exported as it stands.
    const bool streckeDa = strecke <= grid.Cols();
    // The course column is hidden while the page is written, and shown afterwards whatever
    // happens.
    struct StreckeZeigen {
        DataGrid& g;
        bool aktiv;
        int spalte;
        ~StreckeZeigen() {
            if (aktiv)
                g.setColumnVisible(spalte, true);
        }
    } zeigen{grid, duathlon && streckeDa, strecke};
    if (zeigen.aktiv)
        grid.setColumnVisible(strecke, false);

    const QString pfad = HtmlReportPfad();
    // mkpath creates the report folder and any missing parents. The page is shown only after
    // HtmlExport succeeded.
    QDir().mkpath(QFileInfo(pfad).path());
    if (!grid.HtmlExport(pfad))
        return false;
    return grid.HtmlShow(1, true, true);
}
